/*
 * Settles the command line first, so that help, version and mistakes end before Application is
 * initialised; otherwise it creates the main form and hands it the file before Run starts.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Unit1.h"

int main(int argc, char** argv) {
    const TTextLanguage language = MessageLanguage();
    const TCommandLine line =
        ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc), QUELLAR_VERSION, language);
    if (line.Exit) {
        // The text that does not apply is empty and writes nothing.
        std::fputs(line.Out.c_str(), stdout);
        std::fputs(line.Err.c_str(), stderr);
        return *line.Exit;
    }
    Application->Initialize();
    Application->SetTitle("Quellar");
    Application->CreateForm(MainForm);
    if (line.File)
        MainForm->OpenAtStart(*line.File,
                              language == TTextLanguage::Russian ? lnRussian : lnEnglish);
    return Application->Run();
}
