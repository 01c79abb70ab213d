#include "SpinEdit.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>

#include "Bell.h"
#include "Bevel.h"
#include "QtBridge.h"
#include "SpinText.h"

namespace {

constexpr int kButtonWidth = 15;
constexpr int kRepeatDelayMs = 400;     // a held arrow starts repeating after this
constexpr int kRepeatIntervalMs = 100;  // and then steps this often

// One of the two arrow buttons at the right end of the edit. It steps when released over
// it and, while held over it, repeats.
class TArrowButton : public QWidget {
public:
    TArrowButton(QWidget* parent, bool up) : QWidget(parent), up_(up) {
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::ArrowCursor);
        // A coarse timer may fire early; the repeat delay is a promise.
        repeat_.setTimerType(Qt::PreciseTimer);
        repeat_.setSingleShot(true);
        QObject::connect(&repeat_, &QTimer::timeout, this, [this] {
            repeat_.start(kRepeatIntervalMs);
            if (over_ && Stepped) Stepped();
        });
    }
    std::function<void()> Pressed;
    std::function<void()> Stepped;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        pressed_ = over_ = true;
        repeat_.start(kRepeatDelayMs);
        update();
        if (Pressed) Pressed();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!pressed_) return;
        const bool over = rect().contains(event->position().toPoint());
        if (over == over_) return;
        over_ = over;
        update();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton || !pressed_) return;
        Release();
        if (rect().contains(event->position().toPoint()) && Stepped) Stepped();
    }
    void hideEvent(QHideEvent*) override { Release(); }
    void paintEvent(QPaintEvent*) override {
        const bool down = pressed_ && over_;
        QPainter painter(this);
        painter.fillRect(rect(), ToQColor(clBtnFace));
        DrawBevel(painter, TRect{0, 0, width(), height()}, down ? bvLowered : bvRaised, 1);
        // A small solid triangle in the middle.
        const int cx = width() / 2 + (down ? 1 : 0);
        const int cy = height() / 2 + (down ? 1 : 0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ToQColor(isEnabled() ? clBtnText : clGrayText));
        const QPoint tip = up_ ? QPoint(cx, cy - 2) : QPoint(cx, cy + 2);
        const int base = up_ ? cy + 1 : cy - 1;
        const QPoint points[3] = {tip, QPoint(cx - 3, base), QPoint(cx + 3, base)};
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.drawPolygon(points, 3);
    }

private:
    void Release() {
        pressed_ = false;
        repeat_.stop();
        update();
    }

    bool up_;
    bool pressed_ = false;
    bool over_ = false;
    QTimer repeat_;
};

}  // namespace

class TSpinEditWidget : public QLineEdit {
public:
    explicit TSpinEditWidget(TSpinEdit* edit)
        : edit_(edit), up_(new TArrowButton(this, true)), down_(new TArrowButton(this, false)) {
        setTextMargins(0, 0, kButtonWidth, 0);
        setFocusPolicy(Qt::StrongFocus);
        for (TArrowButton* arrow : {up_, down_})
            arrow->Pressed = [this] { setFocus(Qt::MouseFocusReason); };
        up_->Stepped = [this] { edit_->Step(+1); };
        down_->Stepped = [this] { edit_->Step(-1); };
        QObject::connect(this, &QLineEdit::textChanged, this, [this] { edit_->TextChanged(); });
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLineEdit::resizeEvent(event);
        QStyleOptionFrame option;
        initStyleOption(&option);
        const QRect inner = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
        const int frame = std::max(1, (height() - inner.height()) / 2);
        const int h = height() - 2 * frame;
        const int x = width() - frame - kButtonWidth;
        up_->setGeometry(x, frame, kButtonWidth, h / 2);
        down_->setGeometry(x, frame + h / 2, kButtonWidth, h - h / 2);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Up) {
            edit_->Step(+1);
        } else if (event->key() == Qt::Key_Down) {
            edit_->Step(-1);
        } else if (!Accepted(TypedBy(*event))) {
            TBell::Ring();
            event->accept();  // dropped, Enter included: it goes no further
        } else {
            QLineEdit::keyPressEvent(event);
        }
    }
    // Characters composed by an input method are typed characters too.
    void inputMethodEvent(QInputMethodEvent* event) override {
        if (!Accepted(event->commitString())) {
            TBell::Ring();
            event->setCommitString(QString());
        }
        QLineEdit::inputMethodEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        // Another application or a menu taking the focus leaves the text as the user left it.
        const Qt::FocusReason reason = event->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            edit_->Leaving();
    }

private:
    // What a key types. Enter is a character the edit refuses; with Ctrl (and perhaps Shift)
    // held a key is a command such as paste or undo, as the line edit itself takes it.
    static QString TypedBy(const QKeyEvent& event) {
        if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
            return QString(QChar(u'\r'));
        const Qt::KeyboardModifiers held = event.modifiers() & ~Qt::KeypadModifier;
        if (held == Qt::ControlModifier || held == (Qt::ControlModifier | Qt::ShiftModifier))
            return QString();
        return event.text();
    }
    bool Accepted(const QString& typed) const {
        const QList<uint> separator = locale().decimalPoint().toUcs4();
        const char32_t point = separator.isEmpty() ? U'.' : separator.front();
        const QList<uint> characters = typed.toUcs4();
        return std::all_of(characters.begin(), characters.end(),
                           [&](uint c) { return SpinAcceptsTyped(c, point); });
    }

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

TSpinRange TSpinEdit::Range() const {
    return TSpinRange{minValue_, maxValue_};
}

int TSpinEdit::Value() const {
    return SpinValue(Text(), Range());
}

void TSpinEdit::SetValue(int value) {
    SetText(std::to_string(Range().Limit(value)));
}

std::string TSpinEdit::Text() const {
    return static_cast<QLineEdit*>(NativeWidget(*this))->text().toStdString();
}

void TSpinEdit::SetText(const std::string& value) {
    // Qt reports nothing for the same text, but setText would still drop the selection, move
    // the cursor to the end and clear the undo history; the same text again keeps them.
    if (value != Text())
        static_cast<QLineEdit*>(NativeWidget(*this))->setText(QString::fromStdString(value));
}

void TSpinEdit::SelectAll() {
    static_cast<QLineEdit*>(NativeWidget(*this))->selectAll();
}

void TSpinEdit::Step(int direction) {
    SetText(SpinSteppedText(Text(), Range(), static_cast<long long>(direction) * increment_));
    SelectAll();
}

void TSpinEdit::Leaving() {
    SetText(SpinLeftText(Text(), Range()));
}

void TSpinEdit::TextChanged() {
    // Assistive technology hears the new value as it would from any spin box.
    if (QWidget* widget = NativeWidget(*this)) {
        QAccessibleValueChangeEvent event(widget, Value());
        QAccessible::updateAccessibility(&event);
    }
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
