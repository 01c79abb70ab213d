/*
 * Backs a one-line text control with a Qt line edit, which holds the text itself, so reads and
 * writes go straight to the widget. Its text changes are reported to the control, and its
 * list-moving keys can be handed to another control. That target is set in two steps: SetProperty
 * only keeps its name, and Loaded looks the name up among the owner's components.
 */
#include "Edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "QtBridge.h"

class TEditWidget : public QLineEdit {
public:
    explicit TEditWidget(TEdit* edit) : edit_(edit) {
        // textChanged, not textEdited: a text set in code is a change the form hears of too.
        QObject::connect(this, &QLineEdit::textChanged, this, [this] { edit_->TextChanged(); });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (TControl* target = edit_->ArrowsTo(); target && Handed(event->key())) {
            // A handed key goes no further here: Enter, for one, never reaches QLineEdit, so
            // returnPressed is not emitted. Without a target it does.
            QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text());
            QApplication::sendEvent(NativeWidget(*target), &copy);
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

private:
    static bool Handed(int key) {
        return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
               key == Qt::Key_PageDown || key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    TEdit* edit_;
};

TEdit::TEdit(TComponent* Owner) : TControl(Owner) {
    auto* widget = new TEditWidget(this);
    widget->setGeometry(0, 0, 121, 21);
    AttachNative(*this, widget);
}

std::string TEdit::Text() const {
    return static_cast<QLineEdit*>(NativeWidget(*this))->text().toStdString();
}

void TEdit::SetText(const std::string& value) {
    static_cast<QLineEdit*>(NativeWidget(*this))->setText(QString::fromStdString(value));
}

void TEdit::SelectOnEntry() {
    static_cast<QLineEdit*>(NativeWidget(*this))->selectAll();
}

// The first component of that name decides: if it is no control, the search ends in an error.
// Without an owner the loop never runs, and a name that was set ends in the second error.
void TEdit::Loaded() {
    if (arrowsToName_.empty()) return;
    TComponent* owner = Owner();
    for (int i = 0; owner && i < owner->ComponentCount(); ++i) {
        if (owner->Components(i)->Name() != arrowsToName_) continue;
        auto* control = dynamic_cast<TControl*>(owner->Components(i));
        if (!control) throw ELayoutError("ArrowsTo: '" + arrowsToName_ + "' is no control");
        SetArrowsTo(control);
        return;
    }
    throw ELayoutError("ArrowsTo: there is no component named '" + arrowsToName_ + "'");
}

bool TEdit::SetProperty(std::string_view name, const TLayoutValue& value) {
    if (name == "Text")
        SetText(value.AsString());
    else if (name == "ArrowsTo")
        arrowsToName_ = value.AsIdentifier();
    else
        return TControl::SetProperty(name, value);
    return true;
}

bool TEdit::SetEvent(std::string_view name, const THandler& handler) {
    // The base class is asked only when the name was not bound here.
    return BindEvent(name, "OnChange", onChange_, handler) || TControl::SetEvent(name, handler);
}
