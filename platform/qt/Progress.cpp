#include "Progress.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QProgressDialog>
#include <algorithm>
#include <limits>

#include "Clock.h"
#include "Form.h"
#include "QtBridge.h"

// Qt's progress dialog, shown when the layer's clock says, not by its own timing.
struct TProgress::TDialog {
    QProgressDialog Dialog;
    TMilliseconds Start = TClock::Current().Now();
    bool Cancelled = false;

    explicit TDialog(QWidget* owner) : Dialog(owner) {}
};

TProgress::TProgress(TForm& Owner, const std::string& Title, const std::string& Text, int Total)
    : dialog_(std::make_unique<TDialog>(NativeWidget(Owner))) {
    QProgressDialog& dialog = dialog_->Dialog;
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(std::numeric_limits<int>::max());
    dialog.setAutoReset(false);
    dialog.setAutoClose(false);
    dialog.setWindowTitle(QString::fromStdString(Title));
    dialog.setLabelText(QString::fromStdString(Text));
    dialog.setCancelButtonText(QStringLiteral("Отмена"));
    auto* bar = new QProgressBar(&dialog);
    bar->setFormat(QStringLiteral("%v из %m"));
    dialog.setBar(bar);
    dialog.setRange(0, std::max(Total, 1));
    dialog.setValue(0);
    // Its «Отмена» and Escape, while its window is the active one, cancel; Escape before that
    // rejects the dialog, which is to cancel too.
    const auto cancel = [this] { dialog_->Cancelled = true; };
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, cancel);
    QObject::connect(&dialog, &QDialog::rejected, &dialog, cancel);
}

TProgress::~TProgress() = default;

bool TProgress::Step(int Done) {
    TDialog& d = *dialog_;
    if (d.Cancelled) return false;
    if (!d.Dialog.isVisible() && TClock::Current().Now() - d.Start >= ShowAfterMs) d.Dialog.show();
    d.Dialog.setValue(std::clamp(Done, 0, d.Dialog.maximum()));
    QCoreApplication::processEvents(d.Dialog.isVisible() ? QEventLoop::AllEvents
                                                         : QEventLoop::ExcludeUserInputEvents);
    return !d.Cancelled;
}
