#include "Unit1.h"

int main() {
    Application->Initialize();
    Application->SetTitle("Quellar");
    Application->CreateForm(MainForm);
    return Application->Run();
}
