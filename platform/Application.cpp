#include "Application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>

namespace {

// The program takes nothing from its command line; Qt still wants an argument vector.
int qtArgc = 1;
char qtProgramName[] = "quellar";
char* qtArgv[] = {qtProgramName, nullptr};

std::unique_ptr<QApplication> qtApplication;

bool HasDisplay() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform) return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

TApplication applicationObject;
TApplication* Application = &applicationObject;

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() {
    // Forms go before the Qt application they live in.
    DestroyComponents();
    qtApplication.reset();
}

void TApplication::Initialize() {
    if (QApplication::instance()) return;
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "quellar: no graphical display found (neither DISPLAY nor WAYLAND_DISPLAY "
                     "is set).\n"
                     "Run it inside a desktop session, or without a screen with\n"
                     "  xvfb-run -a quellar\n"
                     "or  QT_QPA_PLATFORM=offscreen quellar\n");
        std::exit(1);
    }
    qtApplication = std::make_unique<QApplication>(qtArgc, qtArgv);
    // Qt's own texts (the edit's context menu) in Russian, as the rest of the window.
    auto* translator = new QTranslator(qtApplication.get());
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
    if (failed_ || !mainForm_ || !QApplication::instance()) return 1;
    mainForm_->Show();
    const int status = QApplication::exec();
    DestroyComponents();
    mainForm_ = nullptr;
    qtApplication.reset();
    return status;
}

void TApplication::Terminate() {
    QApplication::quit();
}
