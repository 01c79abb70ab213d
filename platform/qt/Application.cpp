#include "Application.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "Bell.h"
#include "Fonts.h"

namespace {

// The program takes nothing from its command line; Qt still wants an argument vector.
int qtArgc = 1;
char qtProgramName[] = "quellar";
char* qtArgv[] = {qtProgramName, nullptr};

QApplication* qtApplication = nullptr;  // ended by Run, or never: see Application below

bool HasDisplay() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform) return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// This program as a shell word, so the commands below work when pasted as printed.
std::string ShellWordForThisProgram() {
    std::error_code error;
    std::string path = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (error || path.empty()) path = qtProgramName;
    if (path.find_first_not_of(
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+") ==
        std::string::npos)
        return path;
    std::string quoted = "'";
    for (char c : path)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Qt ends the program with abort() when it cannot reach the display it was told to use. Here
// that is no crash but a display that is not there: say so and end with status 1. Qt's own
// warnings, which say why, go out as usual before.
QtMessageHandler qtHandler = nullptr;
void DisplayMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if (type != QtFatalMsg) {
        if (qtHandler) qtHandler(type, context, message);
        return;
    }
    std::string names;
    for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"})
        if (const char* value = std::getenv(variable); value && *value)
            names += std::string(names.empty() ? "" : " or ") + variable + "=" + value;
    std::fprintf(stderr, "quellar: cannot open the display %s.\n", names.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

// Every size of the program's icon that is built in, so each place the desktop shows it (title
// bar, task switcher) gets a drawn one rather than a scaled one.
QIcon ProgramIcon() {
    QIcon icon;
    QDirIterator files(QStringLiteral(":/icons"), {QStringLiteral("quellar-*.png")});
    while (files.hasNext())
        icon.addFile(files.next());
    return icon;
}

}  // namespace

// Never destroyed. Run ends the forms and then Qt; a process that ends any other way (Qt's X11
// plugin calls exit() from inside the event loop when the display goes away) runs static
// destructors after Qt has torn down its own globals, and ending a widget then crashes. So the
// forms and Qt are left to the system; they stay reachable from Application and qtApplication,
// so the leak checker does not count them.
TApplication* Application = new TApplication;

TApplication::TApplication() : TComponent(nullptr) {}

void TApplication::Initialize() {
    if (QApplication::instance()) return;
    if (!HasDisplay()) {
        const std::string self = ShellWordForThisProgram();
        std::fprintf(stderr,
                     "quellar: no graphical display found (neither DISPLAY nor WAYLAND_DISPLAY "
                     "is set).\n"
                     "Run it inside a desktop session, or without a screen with\n"
                     "  xvfb-run -a %s\n"
                     "or\n"
                     "  QT_QPA_PLATFORM=offscreen %s\n",
                     self.c_str(), self.c_str());
        std::exit(1);
    }
    qtHandler = qInstallMessageHandler(DisplayMessageHandler);
    qtApplication = new QApplication(qtArgc, qtArgv);
    qInstallMessageHandler(qtHandler);
    // Lets a Wayland compositor match the window to the installed desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUELLAR_DESKTOP_FILE));
    RegisterWindowFont();
    QApplication::setWindowIcon(ProgramIcon());
    // Qt's own texts (the edit's context menu) in Russian, as the rest of the window.
    auto* translator = new QTranslator(qtApplication);
    if (translator->load(QLocale(QLocale::Russian), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

void TApplication::SetTitle(const std::string& value) {
    title_ = value;
    // The name, not the display name: Qt would append a display name to every caption.
    QApplication::setApplicationName(QString::fromStdString(value));
}

void TApplication::AddForm(TForm* form) {
    if (!mainForm_) mainForm_ = form;
    try {
        form->Load();
    } catch (const ELayoutError& error) {
        std::fprintf(stderr, "quellar: %s\n", error.what());
        failed_ = true;
    }
}

int TApplication::Run() {
    int status = 1;
    if (!failed_ && mainForm_ && QApplication::instance()) {
        mainForm_->Show();
        status = QApplication::exec();
    }
    // The forms, then Qt, end here and nowhere else (see Application above).
    DestroyComponents();
    mainForm_ = nullptr;
    for (const auto& forget : forgetForms_)
        forget();
    forgetForms_.clear();
    delete qtApplication;
    qtApplication = nullptr;
    return status;
}

void TApplication::Terminate() {
    QApplication::quit();
}

void Beep() {
    TBell::Ring();
}
