#include "Form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <functional>

#include "LayoutReader.h"
#include "Published.h"
#include "QtBridge.h"

class TFormWidget : public QWidget {
public:
    explicit TFormWidget(TForm* form) : form_(form) {}
    void ReturnTo(QWidget* window) { returnTo_ = window; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        form_->WindowResized(event->size().width(), event->size().height());
    }
    // Painted from the colour each time, so a system colour follows the palette.
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), ToQColor(form_->Color()));
    }
    // A dialog gives the window it was opened over its activity back, which without a window
    // manager nothing else would: the window's keys would reach nothing.
    void closeEvent(QCloseEvent* event) override {
        QWidget::closeEvent(event);
        if (!event->isAccepted()) return;
        if (returnTo_) returnTo_->activateWindow();
        returnTo_.clear();
        form_->Closed();
    }
    // Escape reaches the form when the focused control has no use for it.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && isModal()) {
            close();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    TForm* form_;
    QPointer<QWidget> returnTo_;
};

TForm::TForm(TComponent* Owner) : TControl(Owner) {
    auto* widget = new TFormWidget(this);
    widget->setAttribute(Qt::WA_DeleteOnClose, false);
    widget->resize(320, 240);
    AttachNative(*this, widget);
    AddHistoryKeys();
    AddWindowKeys();
}

TForm::~TForm() = default;

namespace {

// A text edit keeps the history keys for its own text; Ctrl+Y, which Qt gives it only where the
// platform redoes with it, redoes its text as well.
QLineEdit* FocusedTextEdit() {
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

QList<QKeySequence> Unique(QList<QKeySequence> keys) {
    QList<QKeySequence> unique;
    for (const QKeySequence& key : keys)
        if (!unique.contains(key)) unique.append(key);
    return unique;
}

}  // namespace

// Undo and redo keys anywhere in the window, through the shortcut map: a focused line edit
// claims the platform's undo and redo keys before they get here, and a Cyrillic layout's keys
// are matched by their Latin letters, as for paste.
void TForm::AddHistoryKeys() {
    QWidget* widget = NativeWidget(*this);
    auto add = [this, widget](QList<QKeySequence> keys, void (QLineEdit::*inEdit)(),
                              TNotifyEvent TForm::*event) {
        auto* action = new QAction(widget);
        action->setShortcuts(Unique(std::move(keys)));
        action->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(action, &QAction::triggered, widget, [this, inEdit, event] {
            if (QLineEdit* edit = FocusedTextEdit())
                (edit->*inEdit)();
            else
                Raise(this->*event, this);
        });
        widget->addAction(action);
    };
    add(QKeySequence::keyBindings(QKeySequence::Undo) << QKeySequence(Qt::CTRL | Qt::Key_Z),
        &QLineEdit::undo, &TForm::onUndo_);
    add(QKeySequence::keyBindings(QKeySequence::Redo)
            << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z) << QKeySequence(Qt::CTRL | Qt::Key_Y),
        &QLineEdit::redo, &TForm::onRedo_);
}

// The keys a text edit has no use for, anywhere in the window: the platform's open and save
// keys, and the zoom keys. Plus is Shift+= on many keyboards, so Ctrl+= zooms in as well as
// Ctrl++.
void TForm::AddWindowKeys() {
    QWidget* widget = NativeWidget(*this);
    auto add = [this, widget](QList<QKeySequence> keys, TNotifyEvent TForm::*event) {
        auto* action = new QAction(widget);
        action->setShortcuts(Unique(std::move(keys)));
        action->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(action, &QAction::triggered, widget,
                         [this, event] { Raise(this->*event, this); });
        widget->addAction(action);
    };
    add(QKeySequence::keyBindings(QKeySequence::Open) << QKeySequence(Qt::CTRL | Qt::Key_O),
        &TForm::onOpen_);
    add(QKeySequence::keyBindings(QKeySequence::Save) << QKeySequence(Qt::CTRL | Qt::Key_S),
        &TForm::onSave_);
    add({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}, &TForm::onSaveAnimation_);
    add(QKeySequence::keyBindings(QKeySequence::ZoomIn)
            << QKeySequence(Qt::CTRL | Qt::Key_Plus) << QKeySequence(Qt::CTRL | Qt::Key_Equal),
        &TForm::onZoomIn_);
    add(QKeySequence::keyBindings(QKeySequence::ZoomOut) << QKeySequence(Qt::CTRL | Qt::Key_Minus),
        &TForm::onZoomOut_);
    add({QKeySequence(Qt::CTRL | Qt::Key_0)}, &TForm::onZoomReset_);
    add({QKeySequence(Qt::CTRL | Qt::Key_L)}, &TForm::onLibrary_);
}

std::string TForm::Caption() const {
    return NativeWidget(*this)->windowTitle().toStdString();
}

void TForm::SetCaption(const std::string& value) {
    NativeWidget(*this)->setWindowTitle(QString::fromStdString(value));
}

void TForm::Publish(TPublishTable&) {}

void TForm::Load() {
    TPublishTable table;
    Publish(table);
    TLayoutReader(LayoutText(), LayoutSourceName()).Build(*this, table);
    FinishLayout();
    Raise(onCreate_, this);
}

void TForm::FinishLayout() {
    // Anchors count from the sizes the layout gave; then everything is placed once.
    std::function<void(TControl*)> remember = [&](TControl* control) {
        for (TControl* child : control->Controls()) {
            child->RememberAnchorOrigin();
            remember(child);
        }
    };
    remember(this);
    std::function<void(TControl*)> align = [&](TControl* control) {
        control->Realign();
        for (TControl* child : control->Controls())
            align(child);
    };
    align(this);

    const std::vector<TControl*> order = TabOrderList();
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(NativeWidget(*order[i - 1]), NativeWidget(*order[i]));
}

std::vector<TControl*> TForm::TabOrderList() const {
    std::vector<TControl*> list;
    std::function<void(const TControl*)> visit = [&](const TControl* control) {
        std::vector<TControl*> children = control->Controls();
        // Controls without a tab order of their own follow the numbered ones.
        std::stable_sort(children.begin(), children.end(), [](TControl* a, TControl* b) {
            const unsigned ta = static_cast<unsigned>(a->TabOrder());
            const unsigned tb = static_cast<unsigned>(b->TabOrder());
            return ta < tb;
        });
        for (TControl* child : children) {
            if (!child->Visible()) continue;
            if (child->TabStop()) list.push_back(child);
            visit(child);
        }
    };
    visit(this);
    return list;
}

TControl* TForm::ActiveControl() const {
    for (TControl* control : TabOrderList())
        if (control->Focused()) return control;
    return nullptr;
}

void TForm::WindowResized(int width, int height) {
    if (width == Width() && height == Height()) return;
    const QPoint at = NativeWidget(*this)->geometry().topLeft();
    PlaceBy(TRect{at.x(), at.y(), at.x() + width, at.y() + height});
}

namespace {

// Where a window of the given outer size goes to stand in the middle of the screen's free
// area. One larger than the area keeps its top left corner on it, so the title bar can still
// be grabbed.
QPoint CentredOn(const QRect& area, const QSize& outer) {
    QRect frame(QPoint(0, 0), outer);
    frame.moveCenter(area.center());
    QPoint at = frame.topLeft();
    if (outer.width() > area.width()) at.setX(area.left());
    if (outer.height() > area.height()) at.setY(area.top());
    return at;
}

}  // namespace

void TForm::Show() {
    QWidget* widget = NativeWidget(*this);
    // A Wayland client cannot place its window or take the focus: the compositor does both.
    const bool placesItself = QGuiApplication::platformName() != "wayland";
    if (position_ == poScreenCenter && placesItself) {
        // Placed before it is first mapped, so it never appears elsewhere first. A window
        // manager's frame is often not known until then; without it the client area is
        // centred, which differs by half a title bar at most.
        widget->winId();
        const QMargins frame = widget->windowHandle()->frameMargins();
        const QSize outer = widget->size().grownBy(frame);
        if (QScreen* screen = widget->screen())
            widget->move(CentredOn(screen->availableGeometry(), outer));
    }
    widget->show();
    if (placesItself) widget->activateWindow();
    for (TControl* control : TabOrderList()) {
        if (control->Enabled()) {
            NativeWidget(*control)->setFocus(Qt::TabFocusReason);
            control->SelectOnEntry();
            break;
        }
    }
}

void TForm::ShowModal() {
    QWidget* widget = NativeWidget(*this);
    QWidget* over = QApplication::activeWindow();
    widget->setWindowFlag(Qt::Dialog);
    widget->setWindowModality(Qt::ApplicationModal);
    // The window manager keeps it above the window it was opened over.
    widget->winId();
    if (over && over != widget && over->windowHandle()) {
        widget->windowHandle()->setTransientParent(over->windowHandle());
        static_cast<TFormWidget*>(widget)->ReturnTo(over);
    }
    Show();
}

bool TForm::Showing() const {
    return NativeWidget(*this)->isVisible();
}

int TForm::MinClientWidth() const {
    return NativeWidget(*this)->minimumWidth();
}

int TForm::MinClientHeight() const {
    return NativeWidget(*this)->minimumHeight();
}

void TForm::SetMinClientWidth(int value) {
    NativeWidget(*this)->setMinimumWidth(value);
}

void TForm::SetMinClientHeight(int value) {
    NativeWidget(*this)->setMinimumHeight(value);
}

void TForm::Close() {
    NativeWidget(*this)->close();
}

void TForm::ApplyColor(TColor) {
    NativeWidget(*this)->update();
}

bool TForm::SetProperty(std::string_view name, const TLayoutValue& value) {
    if (name == "Caption") {
        SetCaption(value.AsString());
    } else if (name == "ClientWidth") {
        SetClientWidth(value.AsInt(1, 10000));
    } else if (name == "ClientHeight") {
        SetClientHeight(value.AsInt(1, 10000));
    } else if (name == "MinClientWidth") {
        SetMinClientWidth(value.AsInt(0, 10000));
    } else if (name == "MinClientHeight") {
        SetMinClientHeight(value.AsInt(0, 10000));
    } else if (name == "Position") {
        static constexpr std::pair<const char*, TPosition> kPositionNames[] = {
            {"poDesigned", poDesigned}, {"poScreenCenter", poScreenCenter}};
        SetPosition(value.AsEnum(kPositionNames, "position"));
    } else if (name == "Width" || name == "Height") {
        // A form is sized by its client area.
        return false;
    } else {
        return TControl::SetProperty(name, value);
    }
    return true;
}

bool TForm::SetEvent(std::string_view name, const THandler& handler) {
    return BindEvent(name, "OnCreate", onCreate_, handler) ||
           BindEvent(name, "OnUndo", onUndo_, handler) ||
           BindEvent(name, "OnRedo", onRedo_, handler) ||
           BindEvent(name, "OnOpen", onOpen_, handler) ||
           BindEvent(name, "OnSave", onSave_, handler) ||
           BindEvent(name, "OnSaveAnimation", onSaveAnimation_, handler) ||
           BindEvent(name, "OnZoomIn", onZoomIn_, handler) ||
           BindEvent(name, "OnZoomOut", onZoomOut_, handler) ||
           BindEvent(name, "OnZoomReset", onZoomReset_, handler) ||
           BindEvent(name, "OnLibrary", onLibrary_, handler) ||
           BindEvent(name, "OnClose", onClose_, handler) || TControl::SetEvent(name, handler);
}
