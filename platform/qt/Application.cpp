#include "Application.h"

#include <langinfo.h>
#include <malloc.h>
#include <QAccessible>
#include <QApplication>
#include <QDirIterator>
#include <QIcon>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Bell.h"
#include "Fonts.h"
#include "QtTexts.h"
#include "StartupMemory.h"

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

// A variable as a message shows it: its value, or that it is not set.
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(name) + "=" + value : std::string(name) + " is not set";
}

// The Qt platforms that failed to start, in the order Qt tried them, each with whether it is
// installed at all: Qt names each in a warning before it gives up.
struct TPlatformTried {
    std::string Name;
    bool Installed = true;
};
std::vector<TPlatformTried> platformsTried;

void NotePlatformTried(const QMessageLogContext& context, const QString& message) {
    if (!context.category || std::string_view(context.category) != "qt.qpa.plugin") return;
    const qsizetype open = message.indexOf(u'"');
    const qsizetype close = open < 0 ? -1 : message.indexOf(u'"', open + 1);
    if (close < 0) return;
    platformsTried.push_back({message.mid(open + 1, close - open - 1).toStdString(),
                              !message.startsWith(QLatin1String("Could not find"))});
}

// Why a platform Qt tried could not start, in a line.
std::string WhyNot(const TPlatformTried& platform) {
    if (!platform.Installed)
        return "there is no Qt platform \"" + platform.Name + "\" (" + Variable("QT_QPA_PLATFORM") +
               ")";
    if (platform.Name == "xcb") return "cannot open the X11 display (" + Variable("DISPLAY") + ")";
    if (platform.Name == "wayland")
        return "cannot open the Wayland display (" + Variable("WAYLAND_DISPLAY") + ")";
    return "the Qt platform \"" + platform.Name + "\" could not start";
}

// Qt ends the program with abort() when it cannot reach the display it was told to use. Here
// that is no crash but a display that is not there: say which, for each platform Qt tried, and
// end with status 1. Qt's own warnings, which say more, go out as usual before.
QtMessageHandler qtHandler = nullptr;
void DisplayMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if (type != QtFatalMsg) {
        NotePlatformTried(context, message);
        if (qtHandler) qtHandler(type, context, message);
        return;
    }
    if (platformsTried.empty())
        std::fprintf(stderr, "quellar: cannot open the display (%s, %s, %s)%s.\n",
                     Variable("QT_QPA_PLATFORM").c_str(), Variable("WAYLAND_DISPLAY").c_str(),
                     Variable("DISPLAY").c_str(), AddressSpaceNote().c_str());
    for (const TPlatformTried& platform : platformsTried)
        std::fprintf(stderr, "quellar: %s.\n", WhyNot(platform).c_str());
    // Qt cannot load a platform for want of memory either, and says no more than for a display.
    if (const std::string note = AddressSpaceNote(); !note.empty() && !platformsTried.empty())
        std::fprintf(stderr, "quellar: or there was too little memory%s.\n", note.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

// When the display goes away under the window, Qt's platform plugin says so and ends the
// program: with status 1 from X11's, and from Wayland's with -1 (status 255) from Qt 6.8 on,
// through _exit, which runs nothing of the program's. Its last words are the sign: the program
// ends with status 1 right after them, on Wayland as on X11.
void EndOnLostDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (qtHandler) qtHandler(type, context, message);
    if (type == QtWarningMsg &&
        (message.startsWith(QLatin1String("The Wayland connection broke")) ||
         message.startsWith(QLatin1String("The Wayland connection experienced a fatal error")))) {
        std::fflush(nullptr);
        std::_Exit(1);
    }
}

// Qt reads text, file names and the clipboard as UTF-8 and, in a locale whose characters are not
// UTF-8 (the C locale of a bare system or a service), switches its character handling to
// C.UTF-8 itself, with a warning of several lines from Qt 6.8 on. The program makes that switch
// before Qt starts, through the environment Qt reads, and says nothing: nothing of what it shows
// depends on the locale.
void UseUtf8Characters() {
    std::setlocale(LC_ALL, "");
    const char* codeset = nl_langinfo(CODESET);
    if (codeset && std::string_view(codeset) == "UTF-8") return;
    const char* all = std::getenv("LC_ALL");
    ::setenv(all && *all ? "LC_ALL" : "LC_CTYPE", "C.UTF-8", 1);
    std::setlocale(LC_ALL, "");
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
    UseUtf8Characters();
    // Qt's few threads of their own share the GUI thread's heap: one of its own for each would
    // take 64 MB of address space, and where that is limited, some allocation fails at random.
    ::mallopt(M_ARENA_MAX, 1);
    BoundThreadStacks();
    EnsureRoomToStartQt();
    qtHandler = qInstallMessageHandler(DisplayMessageHandler);
    qtApplication = new QApplication(qtArgc, qtArgv);
    qInstallMessageHandler(qtHandler);
    EnsureRoomToBuildWindow();
    QAccessible::isActive();  // makes the bridge, and with it the D-Bus thread, now
    // Lets a Wayland compositor match the window to the installed desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUELLAR_DESKTOP_FILE));
    RegisterWindowFont();
    QApplication::setWindowIcon(ProgramIcon());
    // Qt's own texts (the edit's context menu) in Russian, as the rest of the window.
    InstallQtTranslations();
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
        qInstallMessageHandler(EndOnLostDisplay);
        status = QApplication::exec();
        qInstallMessageHandler(qtHandler);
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
