#include "BitBtn.h"

#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "QtBridge.h"

namespace {

// Qt keeps a button "under the mouse" from the last pointer event it saw; when the window
// moves under a pointer that stays put (as a window placed after it is mapped does), the
// button goes on being drawn hovered. So the hover shade is drawn only while the pointer
// really is over the button, and the window's moves are watched to paint it again.
class TButton : public QPushButton {
public:
    TButton() {
        setFocusPolicy(Qt::StrongFocus);
        setAutoDefault(false);
    }

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::Show) WatchWindow();
        return QPushButton::event(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == watched_ && event->type() == QEvent::Move && PointerOver() != paintedHover_)
            update();
        return QPushButton::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        if (!PointerOver()) option.state &= ~QStyle::State_MouseOver;
        paintedHover_ = option.state.testFlag(QStyle::State_MouseOver);
        painter.drawControl(QStyle::CE_PushButton, option);
    }

    // Enter clicks a focused button as Space does. A disabled button gets no keys at all.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }

private:
    bool PointerOver() const { return rect().contains(mapFromGlobal(QCursor::pos())); }

    void WatchWindow() {
        QWidget* top = window();
        if (top == watched_ || top == this) return;
        if (watched_) watched_->removeEventFilter(this);
        watched_ = top;
        watched_->installEventFilter(this);
    }

    QPointer<QWidget> watched_;
    bool paintedHover_ = false;
};

QPushButton* Button(const TControl& control) {
    return static_cast<QPushButton*>(NativeWidget(control));
}

}  // namespace

TBitBtn::TBitBtn(TComponent* Owner) : TControl(Owner) {
    auto* button = new TButton();
    button->setGeometry(0, 0, 75, 25);
    QObject::connect(button, &QPushButton::clicked, button, [this] {
        Raise(onBeforeClick_, this);
        Raise(onClick_, this);
    });
    AttachNative(*this, button);
}

std::string TBitBtn::Caption() const {
    return Button(*this)->text().toStdString();
}

void TBitBtn::SetCaption(const std::string& value) {
    Button(*this)->setText(QString::fromStdString(value));
}

bool TBitBtn::SetProperty(std::string_view name, const TLayoutValue& value) {
    if (name == "Caption") {
        SetCaption(value.AsString());
        return true;
    }
    return TControl::SetProperty(name, value);
}

bool TBitBtn::SetEvent(std::string_view name, const THandler& handler) {
    return BindEvent(name, "OnClick", onClick_, handler) ||
           BindEvent(name, "OnBeforeClick", onBeforeClick_, handler) ||
           TControl::SetEvent(name, handler);
}
