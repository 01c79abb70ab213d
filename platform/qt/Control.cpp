#include "Control.h"

#include <QAccessible>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>

#include "Accessible.h"
#include "Fonts.h"
#include "Notice.h"
#include "QtBridge.h"

struct TControlPrivate {
    QPointer<QWidget> widget;
    TControl* parent = nullptr;
    std::vector<TControl*> children;
    TRect bounds;
    TAlign align = alNone;
    TAnchors anchors{akLeft, akTop};
    int tabOrder = -1;
    bool enabled = true;
    bool visible = true;
    TColor color = clBtnFace;
    std::string fontName;
    std::string accessibleName;
    TControl* label = nullptr;  // the label whose FocusControl this is
    int fontHeight = 0;
    // Where the control stood, and how big its parent was, when it was last placed on
    // purpose; anchors keep its edges at those distances.
    TRect originBounds;
    int originParentWidth = 0;
    int originParentHeight = 0;
};

QWidget* NativeWidget(const TControl& control) {
    return control.d_->widget;
}

// Every kind creates its Qt widget in its constructor and hands it over here.
void AttachNative(TControl& control, QWidget* widget) {
    InstallAccessibility();
    control.d_->widget = widget;
    control.d_->bounds = FromQRect(widget->geometry());
    widget->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(&control)));
    ForgetAccessible(widget);
}

TControl* ControlOf(const QObject* object) {
    return object ? static_cast<TControl*>(object->property(kControlProperty).value<void*>())
                  : nullptr;
}

TControl::TControl(TComponent* Owner)
    : TComponent(Owner), d_(std::make_unique<TControlPrivate>()) {}

TControl::~TControl() {
    ReleaseNative();
}

void TControl::ReleaseNative() {
    if (d_->label) d_->label->LabelledControlGone();
    for (TControl* child : d_->children)
        child->d_->parent = nullptr;
    d_->children.clear();
    if (d_->parent) {
        auto& siblings = d_->parent->d_->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        d_->parent = nullptr;
    }
    if (d_->widget) d_->widget->setProperty(kControlProperty, QVariant());
    delete d_->widget.data();
}

TControl* TControl::Parent() const {
    return d_->parent;
}

const std::vector<TControl*>& TControl::Controls() const {
    return d_->children;
}

void TControl::SetParent(TControl* parent) {
    if (parent == d_->parent) return;
    if (d_->parent) {
        auto& siblings = d_->parent->d_->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    d_->parent = parent;
    if (!d_->widget) return;
    if (parent) {
        parent->d_->children.push_back(this);
        d_->widget->setParent(parent->d_->widget);
        d_->widget->setGeometry(ToQRect(d_->bounds));
        d_->widget->setVisible(d_->visible);
        if (!Loading()) {
            RememberAnchorOrigin();
            parent->Realign();
        }
    } else {
        d_->widget->setParent(nullptr);
    }
}

int TControl::Left() const {
    return d_->bounds.Left;
}
int TControl::Top() const {
    return d_->bounds.Top;
}
int TControl::Width() const {
    return d_->bounds.Width();
}
int TControl::Height() const {
    return d_->bounds.Height();
}
TRect TControl::BoundsRect() const {
    return d_->bounds;
}

void TControl::SetLeft(int value) {
    SetBounds(value, Top(), Width(), Height());
}
void TControl::SetTop(int value) {
    SetBounds(Left(), value, Width(), Height());
}
void TControl::SetWidth(int value) {
    SetBounds(Left(), Top(), value, Height());
}
void TControl::SetHeight(int value) {
    SetBounds(Left(), Top(), Width(), value);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    SetBoundsInternal(TRect{left, top, left + std::max(width, 0), top + std::max(height, 0)},
                      false);
    if (!Loading()) {
        RememberAnchorOrigin();
        if (d_->parent && d_->align != alNone) d_->parent->Realign();
    }
}

void TControl::PlaceBy(const TRect& bounds) {
    SetBoundsInternal(bounds, true);
}

void TControl::SetBoundsInternal(const TRect& bounds, bool fromAlignment) {
    const bool resized =
        bounds.Width() != d_->bounds.Width() || bounds.Height() != d_->bounds.Height();
    const bool moved = bounds.Left != d_->bounds.Left || bounds.Top != d_->bounds.Top;
    d_->bounds = bounds;
    if (QWidget* widget = d_->widget) {
        // A window is placed by the window system: move it only when asked to.
        if (!widget->isWindow())
            widget->setGeometry(ToQRect(bounds));
        else if (widget->size() != QSize(bounds.Width(), bounds.Height()) || moved)
            widget->setGeometry(ToQRect(bounds));
    }
    if (resized && (fromAlignment || !Loading())) Realign();
}

void TControl::RememberAnchorOrigin() {
    d_->originBounds = d_->bounds;
    if (d_->parent) {
        d_->originParentWidth = d_->parent->Width();
        d_->originParentHeight = d_->parent->Height();
    }
}

TRect TControl::ClientRect() const {
    return TRect{0, 0, Width(), Height()};
}

TAlign TControl::Align() const {
    return d_->align;
}

void TControl::SetAlign(TAlign value) {
    d_->align = value;
    if (d_->parent && !Loading()) d_->parent->Realign();
}

TAnchors TControl::Anchors() const {
    return d_->anchors;
}

void TControl::SetAnchors(const TAnchors& value) {
    d_->anchors = value;
    if (!Loading()) RememberAnchorOrigin();
}

namespace {

// The visible children aligned so, in the order they stand in: top to bottom, left to right.
std::vector<TControl*> AlignedAs(const std::vector<TControl*>& children, TAlign align) {
    std::vector<TControl*> list;
    for (TControl* child : children)
        if (child->Align() == align && child->Visible()) list.push_back(child);
    std::stable_sort(list.begin(), list.end(), [align](TControl* a, TControl* b) {
        switch (align) {
            case alTop:
                return a->Top() < b->Top();
            case alBottom:
                return a->BoundsRect().Bottom > b->BoundsRect().Bottom;
            case alLeft:
                return a->Left() < b->Left();
            case alRight:
                return a->BoundsRect().Right > b->BoundsRect().Right;
            default:
                return false;
        }
    });
    return list;
}

// An aligned control's height (vertical) or width in a parent of this size: an anchored pair
// of opposite edges lets it grow with its parent.
int AlignedExtent(const TControlPrivate& c, int parentWidth, int parentHeight, bool vertical) {
    int extent = 0;
    if (vertical)
        extent = c.anchors.count(akTop) && c.anchors.count(akBottom)
                     ? c.originBounds.Height() + parentHeight - c.originParentHeight
                     : c.bounds.Height();
    else
        extent = c.anchors.count(akLeft) && c.anchors.count(akRight)
                     ? c.originBounds.Width() + parentWidth - c.originParentWidth
                     : c.bounds.Width();
    return std::max(0, extent);
}

// Where an unaligned control's anchors put it in a parent of this size: an anchored edge keeps
// its distance to the parent's, a pair of opposite ones stretches the control, and with
// neither of a pair it keeps its place relative to the parent's middle.
TRect AnchoredBounds(const TControlPrivate& c, int parentWidth, int parentHeight) {
    const int dw = parentWidth - c.originParentWidth;
    const int dh = parentHeight - c.originParentHeight;
    TRect r = c.originBounds;
    const bool left = c.anchors.count(akLeft), right = c.anchors.count(akRight);
    const bool top = c.anchors.count(akTop), bottom = c.anchors.count(akBottom);
    if (left && right)
        r.Right += dw;
    else if (right)
        r.Left += dw, r.Right += dw;
    else if (!left)
        r.Left += dw / 2, r.Right += dw / 2;
    if (top && bottom)
        r.Bottom += dh;
    else if (bottom)
        r.Top += dh, r.Bottom += dh;
    else if (!top)
        r.Top += dh / 2, r.Bottom += dh / 2;
    r.Right = std::max(r.Left, r.Right);
    r.Bottom = std::max(r.Top, r.Bottom);
    return r;
}

}  // namespace

void TControl::Realign() {
    PlaceAligned();
    PlaceAnchored();
}

// Each side in turn takes its aligned children from what is left of the client area, which
// the client-aligned ones then fill.
void TControl::PlaceAligned() {
    TRect free = ClientRect();
    auto extent = [this](const TControl* child, bool vertical) {
        return AlignedExtent(*child->d_, Width(), Height(), vertical);
    };
    for (TControl* child : AlignedAs(d_->children, alTop)) {
        const int h = extent(child, true);
        child->PlaceBy(TRect{free.Left, free.Top, free.Right, free.Top + h});
        free.Top += h;
    }
    for (TControl* child : AlignedAs(d_->children, alBottom)) {
        const int h = extent(child, true);
        child->PlaceBy(TRect{free.Left, free.Bottom - h, free.Right, free.Bottom});
        free.Bottom -= h;
    }
    for (TControl* child : AlignedAs(d_->children, alLeft)) {
        const int w = extent(child, false);
        child->PlaceBy(TRect{free.Left, free.Top, free.Left + w, std::max(free.Top, free.Bottom)});
        free.Left += w;
    }
    for (TControl* child : AlignedAs(d_->children, alRight)) {
        const int w = extent(child, false);
        child->PlaceBy(
            TRect{free.Right - w, free.Top, free.Right, std::max(free.Top, free.Bottom)});
        free.Right -= w;
    }
    for (TControl* child : AlignedAs(d_->children, alClient))
        child->PlaceBy(TRect{free.Left, free.Top, std::max(free.Left, free.Right),
                             std::max(free.Top, free.Bottom)});
}

void TControl::PlaceAnchored() {
    for (TControl* child : d_->children)
        if (child->d_->align == alNone)
            child->PlaceBy(AnchoredBounds(*child->d_, Width(), Height()));
}

int TControl::TabOrder() const {
    return d_->tabOrder;
}
void TControl::SetTabOrder(int value) {
    d_->tabOrder = value;
}

bool TControl::Enabled() const {
    return d_->enabled;
}

void TControl::SetEnabled(bool value) {
    d_->enabled = value;
    if (d_->widget) d_->widget->setEnabled(value);
}

bool TControl::Visible() const {
    return d_->visible;
}

void TControl::SetVisible(bool value) {
    d_->visible = value;
    if (d_->widget && (d_->parent || !value)) d_->widget->setVisible(value);
    if (d_->parent && !Loading()) d_->parent->Realign();
}

bool TControl::Focused() const {
    return d_->widget && d_->widget->hasFocus();
}

void TControl::SetFocus() {
    if (d_->widget) d_->widget->setFocus(Qt::OtherFocusReason);
}

std::string TControl::AccessibleName() const {
    if (!d_->accessibleName.empty()) return d_->accessibleName;
    if (d_->label) return d_->label->AccessibleText();
    return AccessibleText();
}

void TControl::SetAccessibleName(const std::string& value) {
    d_->accessibleName = value;
    AccessibleNameChanged();
}

void TControl::SetLabel(TControl* label) {
    d_->label = label;
    AccessibleNameChanged();
}

void TControl::AccessibleNameChanged() {
    if (d_->widget) d_->widget->setAccessibleName(QString::fromStdString(AccessibleName()));
}

namespace {

// Runs a call once, when the window it watches is first shown and laid out: a note asked for
// before that has no place to stand yet. Not at all once the widget it is for has ended.
class TOnFirstShow : public QObject {
public:
    TOnFirstShow(QWidget* widget, std::function<void()> call)
        : QObject(widget->window()), widget_(widget), call_(std::move(call)) {
        widget->window()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent()) {
            // After the show's own events, the window's first layout among them.
            if (widget_) QTimer::singleShot(0, widget_.data(), std::move(call_));
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> widget_;
    std::function<void()> call_;
};

}  // namespace

void TControl::ShowNotice(const std::string& text) {
    QWidget* widget = d_->widget;
    if (!widget || text.empty()) return;
    if (!widget->window()->isVisible()) {
        new TOnFirstShow(widget, [this, text] { ShowNotice(text); });
        return;
    }
    constexpr int kNoticeMs = 5000;
    const QString note = QString::fromStdString(text);
    // Just below the part it is about, where the pointer that did it is least in the way.
    const TRect area = NoticeArea();
    TNotice::Show(widget, ToQRect(area), note, kNoticeMs);
    // Qt has no announcement to send. On Linux the accessibility bridge passes a description
    // change on (an alert it drops), so the note becomes the control's description; the same
    // note again is told again.
    widget->setAccessibleDescription(note);
    QAccessibleEvent event(widget, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void TControl::HideNotice() {
    QWidget* widget = d_->widget;
    if (TNotice* note = TNotice::Visible(); note && widget && note->Owner() == widget)
        note->close();
}

TRect TControl::NoticeArea() const {
    return ClientRect();
}

TColor TControl::Color() const {
    return d_->color;
}

void TControl::SetColor(TColor value) {
    d_->color = value;
    ApplyColor(value);
}

void TControl::ApplyColor(TColor value) {
    if (!d_->widget) return;
    QPalette palette = d_->widget->palette();
    palette.setColor(QPalette::Window, ToQColor(value));
    d_->widget->setPalette(palette);
    d_->widget->setAutoFillBackground(true);
}

bool TControl::SetProperty(std::string_view name, const TLayoutValue& value) {
    constexpr int kMaxCoordinate = 100000;
    if (name == "Left") {
        SetLeft(value.AsInt(-kMaxCoordinate, kMaxCoordinate));
    } else if (name == "Top") {
        SetTop(value.AsInt(-kMaxCoordinate, kMaxCoordinate));
    } else if (name == "Width") {
        SetWidth(value.AsInt(0, kMaxCoordinate));
    } else if (name == "Height") {
        SetHeight(value.AsInt(0, kMaxCoordinate));
    } else if (name == "Align") {
        SetAlign(value.AsAlign());
    } else if (name == "Anchors") {
        SetAnchors(value.AsAnchors());
    } else if (name == "TabOrder") {
        SetTabOrder(value.AsInt(0, 1000));
    } else if (name == "Enabled") {
        SetEnabled(value.AsBool());
    } else if (name == "Visible") {
        SetVisible(value.AsBool());
    } else if (name == "AccessibleName") {
        SetAccessibleName(value.AsString());
    } else if (name == "Color") {
        SetColor(value.AsColor());
    } else if (name == "Font.Name") {
        d_->fontName = value.AsString();
        if (d_->widget)
            d_->widget->setFont(MakeFont(QString::fromStdString(d_->fontName), d_->fontHeight));
    } else if (name == "Font.Height") {
        // Negative heights give the character height without internal leading, in pixels.
        d_->fontHeight = -value.AsInt(-200, -1);
        if (d_->widget) {
            QFont font = d_->widget->font();
            font.setPixelSize(d_->fontHeight);
            d_->widget->setFont(font);
        }
    } else {
        return TComponent::SetProperty(name, value);
    }
    return true;
}
