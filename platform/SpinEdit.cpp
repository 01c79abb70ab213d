/*
 * An edit field for whole numbers with two arrow buttons. The text in the QLineEdit is the only
 * store of the value: Value() parses it and SetValue() writes it. Arrow buttons and the Up and
 * Down keys both go through Step, and each change of the text, typed or set by code, comes back
 * through TextChanged to raise OnChange. Limits apply to stepping and SetValue, not to typed text.
 */
#include "SpinEdit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>
#include <charconv>
#include <climits>

#include "Panel.h"
#include "QtBridge.h"

namespace {

// Also the right text margin, so the text does not run under the buttons.
constexpr int kButtonWidth = 15;

// One of the two arrow buttons at the right end of the edit.
class TArrowButton : public QWidget {
public:
    TArrowButton(QWidget* parent, bool up) : QWidget(parent), up_(up) {
        // Clicking an arrow must not take the keyboard focus from the edit.
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::ArrowCursor);
    }
    std::function<void()> Clicked;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        pressed_ = true;
        update();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton || !pressed_) return;
        pressed_ = false;
        update();
        // Qt sends the release to the widget that was pressed, even with the pointer outside it.
        // Releasing away from the button therefore cancels the click.
        if (rect().contains(event->position().toPoint()) && Clicked) Clicked();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), ToQColor(clBtnFace));
        DrawBevel(painter, TRect{0, 0, width(), height()}, pressed_ ? bvLowered : bvRaised, 1);
        // A small solid triangle in the middle.
        const int cx = width() / 2 + (pressed_ ? 1 : 0);
        const int cy = height() / 2 + (pressed_ ? 1 : 0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ToQColor(isEnabled() ? clBtnText : clGrayText));
        const QPoint tip = up_ ? QPoint(cx, cy - 2) : QPoint(cx, cy + 2);
        const int base = up_ ? cy + 1 : cy - 1;
        const QPoint points[3] = {tip, QPoint(cx - 3, base), QPoint(cx + 3, base)};
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.drawPolygon(points, 3);
    }

private:
    bool up_;
    bool pressed_ = false;
};

}  // namespace

class TSpinEditWidget : public QLineEdit {
public:
    explicit TSpinEditWidget(TSpinEdit* edit)
        : edit_(edit), up_(new TArrowButton(this, true)), down_(new TArrowButton(this, false)) {
        setTextMargins(0, 0, kButtonWidth, 0);
        setFocusPolicy(Qt::StrongFocus);
        up_->Clicked = [this] { edit_->Step(+1); };
        down_->Clicked = [this] { edit_->Step(-1); };
        // textChanged also fires for setText, unlike textEdited, so changes made by code raise
        // OnChange too.
        QObject::connect(this, &QLineEdit::textChanged, [this] { edit_->TextChanged(); });
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLineEdit::resizeEvent(event);
        QStyleOptionFrame option;
        initStyleOption(&option);
        const QRect inner = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
        // Half the height the style leaves around the contents: a height of 22 with an inner
        // height of 16 gives a frame of 3.
        const int frame = std::max(1, (height() - inner.height()) / 2);
        const int h = height() - 2 * frame;
        const int x = width() - frame - kButtonWidth;
        up_->setGeometry(x, frame, kButtonWidth, h / 2);
        // The lower button takes the odd pixel: 17 pixels are split into 8 and 9.
        down_->setGeometry(x, frame + h / 2, kButtonWidth, h - h / 2);
    }
    void keyPressEvent(QKeyEvent* event) override {
        // These keys are not passed on to QLineEdit; all others are.
        if (event->key() == Qt::Key_Up) {
            edit_->Step(+1);
        } else if (event->key() == Qt::Key_Down) {
            edit_->Step(-1);
        } else {
            QLineEdit::keyPressEvent(event);
        }
    }

private:
    TSpinEdit* edit_;
    TArrowButton* up_;
    TArrowButton* down_;
};

TSpinEdit::TSpinEdit(TComponent* Owner) : TControl(Owner) {
    auto* widget = new TSpinEditWidget(this);
    widget->setGeometry(0, 0, 121, 22);
    widget->setText("0");
    AttachNative(*this, widget);
}

// Limits count only when maxValue_ is above minValue_; otherwise the range of int applies. The
// long long parameter lets a caller pass a sum beyond int and have it clamped.
int TSpinEdit::Limited(long long value) const {
    if (maxValue_ <= minValue_)
        return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
    return static_cast<int>(std::clamp<long long>(value, minValue_, maxValue_));
}

// Text that is not wholly a number, such as an empty field, "-" or "12a", or one too large for
// int, gives minValue_. A typed number outside the limits is returned as it is.
int TSpinEdit::Value() const {
    const std::string text = Text();
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars accepts a minus sign but no plus sign.
    if (first != last && *first == '+') ++first;
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || first == last) return minValue_;
    return value;
}

void TSpinEdit::SetValue(int value) {
    SetText(std::to_string(Limited(value)));
}

std::string TSpinEdit::Text() const {
    return static_cast<QLineEdit*>(NativeWidget(*this))->text().toStdString();
}

void TSpinEdit::SetText(const std::string& value) {
    static_cast<QLineEdit*>(NativeWidget(*this))->setText(QString::fromStdString(value));
}

void TSpinEdit::SelectAll() {
    static_cast<QLineEdit*>(NativeWidget(*this))->selectAll();
}

// With limits 0 to 100 and an increment of 5, stepping up from 98 gives 103, limited to 100.
void TSpinEdit::Step(int direction) {
    const long long next = static_cast<long long>(Value()) + direction * increment_;
    const int limited = Limited(next);
    // Compares text, not numbers, so "007" is rewritten in plain form even when the number stays
    // the same. The text is selected afterwards in either case.
    if (std::to_string(limited) != Text()) SetText(std::to_string(limited));
    SelectAll();
}

void TSpinEdit::TextChanged() {
    Raise(onChange_, this);
}

bool TSpinEdit::SetProperty(std::string_view name, const TLayoutValue& value) {
    constexpr int kLimit = 1'000'000'000;
    if (name == "MinValue")
        SetMinValue(value.AsInt(-kLimit, kLimit));
    else if (name == "MaxValue")
        SetMaxValue(value.AsInt(-kLimit, kLimit));
    else if (name == "Increment")
        SetIncrement(value.AsInt(1, kLimit));
    else if (name == "Value" && maxValue_ > minValue_)
        SetValue(value.AsInt(minValue_, maxValue_));
    else if (name == "Value")
        SetValue(value.AsInt(-kLimit, kLimit));
    else
        return TControl::SetProperty(name, value);
    return true;
}

bool TSpinEdit::SetEvent(std::string_view name, const THandler& handler) {
    return BindEvent(name, "OnChange", onChange_, handler) || TControl::SetEvent(name, handler);
}
