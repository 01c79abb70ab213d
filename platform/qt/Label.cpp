/*
 * Shows one line of text and can serve as the label of another control. While a layout loads,
 * setters only store the caption, the auto-size flag and the other control's name; Loaded then
 * sizes the label and resolves the name. Later caption changes resize and repaint at once, and
 * tell the linked control that its accessible name changed.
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
    if (!Loading()) AdjustSize();
    NativeWidget(*this)->update();
    AccessibleNameChanged();
    if (focusControl_) focusControl_->AccessibleNameChanged();
}

// The old control is unlinked before the new one is linked, so at most one holds this label
// through here; null just unlinks.
void TLabel::SetFocusControl(TControl* control) {
    if (focusControl_) focusControl_->SetLabel(nullptr);
    focusControl_ = control;
    if (focusControl_) focusControl_->SetLabel(this);
}

void TLabel::ReleaseNative() {
    // Unlinks first, so the other control does not keep a pointer to this label.
    SetFocusControl(nullptr);
    TControl::ReleaseNative();
}

void TLabel::Loaded() {
    AdjustSize();
    if (focusControlName_.empty()) return;
    TComponent* owner = Owner();
    // The first component of that name decides: if it is no control, loading fails rather than
    // searching on.
    for (int i = 0; owner && i < owner->ComponentCount(); ++i) {
        if (owner->Components(i)->Name() != focusControlName_) continue;
        auto* control = dynamic_cast<TControl*>(owner->Components(i));
        if (!control) throw ELayoutError("FocusControl: '" + focusControlName_ + "' is no control");
        SetFocusControl(control);
        return;
    }
    throw ELayoutError("FocusControl: there is no component named '" + focusControlName_ + "'");
}

void TLabel::SetAutoSize(bool value) {
    autoSize_ = value;
    if (!Loading()) AdjustSize();
}

// The width follows the text both ways, while the height only grows: at height 13, a font 16 high
// makes it 16, and a smaller font later leaves it so.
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
    else if (name == "FocusControl")
        focusControlName_ = value.AsIdentifier();
    else
        return TControl::SetProperty(name, value);
    return true;
}
