#include "Accessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include "ColorBox.h"
#include "DrawGrid.h"
#include "GroupBox.h"
#include "Label.h"
#include "Panel.h"
#include "QtBridge.h"
#include "SpinEdit.h"
#include "Splitter.h"
#include "StatusBar.h"

namespace {

// A spin edit tells its number and range, as Qt's own spin boxes do.
class TSpinEditAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    TSpinEditAccessible(QWidget* widget, TSpinEdit* edit)
        : QAccessibleWidget(widget, QAccessible::SpinBox), edit_(edit) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return QString::fromStdString(edit_->Text());
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return edit_->Value(); }
    void setCurrentValue(const QVariant& value) override { edit_->SetValue(value.toInt()); }
    QVariant maximumValue() const override { return edit_->MaxValue(); }
    QVariant minimumValue() const override { return edit_->MinValue(); }
    QVariant minimumStepSize() const override { return edit_->Increment(); }

private:
    TSpinEdit* edit_;
};

// A colour box is named by its label, as the spin edits are (Qt names a combo box by its
// current entry on this desktop), and tells the chosen colour as its value.
class TColorBoxAccessible : public QAccessibleWidget {
public:
    explicit TColorBoxAccessible(QComboBox* combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox), combo_(combo) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return combo_->currentText();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(combo_->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == combo_->view() ? 0 : -1;
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = combo_->view()->isVisible();
        s.collapsed = !s.expanded;
        return s;
    }
    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << showMenuAction();
    }
    void doAction(const QString& name) override {
        if (name == showMenuAction())
            combo_->showPopup();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    QComboBox* combo_;
};

// The layer's own widgets say what they are; Qt's widgets keep Qt's interfaces.
QAccessibleInterface* CreateAccessible(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    TControl* control = ControlOf(object);
    if (!widget || !control || NativeWidget(*control) != widget) return nullptr;
    // A widget being destroyed is only a QWidget by now; Qt's plain interface does for it.
    if (auto* edit = dynamic_cast<TSpinEdit*>(control))
        return qobject_cast<QLineEdit*>(widget) ? new TSpinEditAccessible(widget, edit) : nullptr;
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && dynamic_cast<TColorBox*>(control))
        return new TColorBoxAccessible(combo);
    if (dynamic_cast<TDrawGrid*>(control))
        return new QAccessibleWidget(widget, QAccessible::Canvas);
    if (dynamic_cast<TGroupBox*>(control))
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    if (dynamic_cast<TStatusBar*>(control))
        return new QAccessibleWidget(widget, QAccessible::StatusBar);
    if (dynamic_cast<TLabel*>(control))
        return new QAccessibleWidget(widget, QAccessible::StaticText);
    if (dynamic_cast<TPanel*>(control)) return new QAccessibleWidget(widget, QAccessible::Pane);
    if (dynamic_cast<TSplitter*>(control))
        return new QAccessibleWidget(widget, QAccessible::Splitter);
    return nullptr;
}

}  // namespace

void ForgetAccessible(QWidget* widget) {
    // Setting a widget up (a line edit's first text) may already have made Qt's interface for
    // it, before the widget was known as the layer's; the next query makes the layer's own.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(CreateAccessible);
        return true;
    }();
    (void)installed;
}
