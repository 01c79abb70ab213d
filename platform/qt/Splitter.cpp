/*
 * Lets the user drag a bar to resize the sibling it touches. The Qt widget turns a left-button
 * drag into a distance from the press point, and the control turns that distance into a width or
 * height. BeginDrag has to come before DragBy, since it stores the starting size and the spare
 * room that later moves are measured against.
 */
#include "Splitter.h"

#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include "QtBridge.h"

namespace {

// A bar aligned to the top or bottom lies across the parent and is dragged up and down.
bool Vertical(const TSplitter& splitter) {
    return splitter.Align() == alTop || splitter.Align() == alBottom;
}

}  // namespace

class TSplitterWidget : public QWidget {
public:
    explicit TSplitterWidget(TSplitter* splitter) : splitter_(splitter) {}

    void UpdateCursor() { setCursor(Vertical(*splitter_) ? Qt::SplitVCursor : Qt::SplitHCursor); }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        dragging_ = true;
        // Global coordinates, since the bar itself can move under the pointer as its neighbour
        // changes size.
        start_ = event->globalPosition().toPoint();
        splitter_->BeginDrag();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!dragging_) return;
        const QPoint delta = event->globalPosition().toPoint() - start_;
        splitter_->DragBy(Vertical(*splitter_) ? delta.y() : delta.x());
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) dragging_ = false;
    }

private:
    TSplitter* splitter_;
    bool dragging_ = false;
    QPoint start_;
};

TSplitter::TSplitter(TComponent* Owner) : TControl(Owner) {
    auto* widget = new TSplitterWidget(this);
    widget->setGeometry(0, 0, 3, 100);
    AttachNative(*this, widget);
    SetAlign(alLeft);
    // Follows SetAlign, because the cursor is chosen from the alignment.
    widget->UpdateCursor();
}

TControl* TSplitter::ResizedControl() const {
    if (!Parent()) return nullptr;
    for (TControl* sibling : Parent()->Controls()) {
        if (sibling == this || sibling->Align() != Align() || !sibling->Visible()) continue;
        const TRect r = sibling->BoundsRect();
        const TRect me = BoundsRect();
        // The neighbour has the bar's own alignment and an edge that meets the bar exactly: for
        // alLeft, a sibling whose Right is 100 matches a bar whose Left is 100.
        if ((Align() == alLeft && r.Right == me.Left) ||
            (Align() == alRight && r.Left == me.Right) ||
            (Align() == alTop && r.Bottom == me.Top) || (Align() == alBottom && r.Top == me.Bottom))
            return sibling;
    }
    return nullptr;
}

TControl* TSplitter::ClientControl() const {
    if (!Parent()) return nullptr;
    for (TControl* sibling : Parent()->Controls())
        if (sibling->Align() == alClient && sibling->Visible()) return sibling;
    return nullptr;
}

void TSplitter::BeginDrag() {
    const bool vertical = Vertical(*this);
    TControl* control = ResizedControl();
    startSize_ = control ? (vertical ? control->Height() : control->Width()) : 0;
    TControl* client = ClientControl();
    // The space the drag may take from the control that fills the rest.
    room_ = client ? std::max(0, (vertical ? client->Height() : client->Width()) - minSize_) : 0;
}

// delta counts from the press, not from the last move, so dragging past a limit and back gives the
// same sizes again. With a start of 100 and room for 270, an alLeft bar dragged by 400 asks for
// 500 and gets 370.
void TSplitter::DragBy(int delta) {
    TControl* control = ResizedControl();
    if (!control) return;
    const bool growsWithDelta = Align() == alLeft || Align() == alTop;
    int size = startSize_ + (growsWithDelta ? delta : -delta);
    size = std::min(size, startSize_ + room_);
    // Narrower than MinSize it closes (AutoSnap) or stops at MinSize; dragged out again, it
    // comes back.
    if (size < minSize_) size = autoSnap_ ? 0 : minSize_;
    if (Vertical(*this))
        control->SetHeight(size);
    else
        control->SetWidth(size);
}

bool TSplitter::SetProperty(std::string_view name, const TLayoutValue& value) {
    if (name == "MinSize")
        SetMinSize(value.AsInt(0, 10000));
    else if (name == "AutoSnap")
        SetAutoSnap(value.AsBool());
    else if (!TControl::SetProperty(name, value))
        return false;
    // The base class has stored the new alignment by now, so the cursor matches it.
    if (name == "Align") static_cast<TSplitterWidget*>(NativeWidget(*this))->UpdateCursor();
    return true;
}
