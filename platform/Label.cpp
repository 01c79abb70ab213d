/*
 * Shows one line of text and, when autoSize_ is set, fits the control to it. The widget keeps no
 * copy of the text but asks the label for its caption at each paint, so a change needs just an
 * update().
 */
#include "Label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "QtBridge.h"

namespace {

class TLabelWidget : public QWidget {
public:
    explicit TLabelWidget(TLabel* label) : label_(label) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The colour group follows the enabled state, so a disabled label is drawn in the
        // palette's disabled text colour.
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                       QPalette::WindowText));
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         QString::fromStdString(label_->Caption()));
    }

private:
    TLabel* label_;
};

}  // namespace

TLabel::TLabel(TComponent* Owner) : TControl(Owner) {
    auto* widget = new TLabelWidget(this);
    widget->setGeometry(0, 0, 65, 13);
    AttachNative(*this, widget);
}

void TLabel::SetCaption(const std::string& value) {
    caption_ = value;
    // While a layout loads, the size is left alone, so measuring the text does not override the
    // bounds given there.
    if (!Loading()) AdjustSize();
    NativeWidget(*this)->update();
}

void TLabel::SetAutoSize(bool value) {
    autoSize_ = value;
    if (!Loading()) AdjustSize();
}

// Does nothing without autoSize_, so switching it off keeps the last size.
void TLabel::AdjustSize() {
    if (!autoSize_) return;
    const QFontMetrics metrics(NativeWidget(*this)->font());
    // Never lower than the text, but a taller label keeps its height.
    SetBounds(Left(), Top(), metrics.horizontalAdvance(QString::fromStdString(caption_)),
              std::max(Height(), metrics.height()));
}

bool TLabel::SetProperty(std::string_view name, const TLayoutValue& value) {
    if (name == "Caption")
        SetCaption(value.AsString());
    else if (name == "AutoSize")
        SetAutoSize(value.AsBool());
    else
        return TControl::SetProperty(name, value);
    return true;
}
