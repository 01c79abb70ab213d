#include "Application.h"

#include <malloc.h>
#include <QAccessible>
#include <QApplication>

#include <cstdio>
#include <string>

#include "Bell.h"
#include "DisplayMessages.h"
#include "Fonts.h"
#include "ProgramIcon.h"
#include "QtTexts.h"
#include "StartupMemory.h"
#include "Utf8Locale.h"

namespace {

// Qt takes options of its own from the argument vector it is given (-platform, -display,
// -style and more). The command line is the program's alone, read before Qt starts, so Qt gets
// the program's name and nothing else.
int qtArgc = 1;
char qtProgramName[] = "quellar";
char* qtArgv[] = {qtProgramName, nullptr};

QApplication* qtApplication = nullptr;  // ended by Run, or never: see Application below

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
    EndUnlessADisplayIsNamed();
    UseUtf8Characters();
    // Qt's few threads of their own share the GUI thread's heap: one of its own for each would
    // take 64 MB of address space, and where that is limited, some allocation fails at random.
    ::mallopt(M_ARENA_MAX, 1);
    BoundThreadStacks();
    EnsureRoomToStartQt();
    SayWhyNoDisplayOpens();
    qtApplication = new QApplication(qtArgc, qtArgv);
    KeepQtMessages();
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
        EndOnALostDisplay();
        status = QApplication::exec();
        KeepQtMessages();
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

std::string ProgramFolder() {
    return QCoreApplication::applicationDirPath().toStdString();
}
