/*
 * Wraps a QPushButton as a control: the constructor creates the widget and attaches it, and the
 * caption is kept only in that widget. Layout names other than Caption and OnClick are passed on
 * to TControl.
 */
#include "BitBtn.h"

#include <QPushButton>
#include "QtBridge.h"

TBitBtn::TBitBtn(TComponent* Owner) : TControl(Owner) {
    auto* button = new QPushButton();
    button->setGeometry(0, 0, 75, 25);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAutoDefault(false);
    // onClick_ is read at the click, so a handler bound after construction is still the one
    // raised.
    QObject::connect(button, &QPushButton::clicked, [this] { Raise(onClick_, this); });
    AttachNative(*this, button);
}

std::string TBitBtn::Caption() const {
    return static_cast<QPushButton*>(NativeWidget(*this))->text().toStdString();
}

void TBitBtn::SetCaption(const std::string& value) {
    static_cast<QPushButton*>(NativeWidget(*this))->setText(QString::fromStdString(value));
}

bool TBitBtn::SetProperty(std::string_view name, const TLayoutValue& value) {
    if (name == "Caption") {
        SetCaption(value.AsString());
        return true;
    }
    return TControl::SetProperty(name, value);
}

bool TBitBtn::SetEvent(std::string_view name, const THandler& handler) {
    return BindEvent(name, "OnClick", onClick_, handler) || TControl::SetEvent(name, handler);
}
