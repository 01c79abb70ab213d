#include "DisplayMessages.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "StartupMemory.h"

extern QtMessageHandler qtHandler;

namespace {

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
    if (error || path.empty()) path = "quellar";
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

}  // namespace

QtMessageHandler qtHandler = nullptr;  // Qt's own, which says more

void EndUnlessADisplayIsNamed() {
    if (HasDisplay()) return;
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

void SayWhyNoDisplayOpens() {
    qtHandler = qInstallMessageHandler(DisplayMessageHandler);
}

void EndOnALostDisplay() {
    qInstallMessageHandler(EndOnLostDisplay);
}

void KeepQtMessages() {
    qInstallMessageHandler(qtHandler);
}
