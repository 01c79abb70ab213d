/*
 * A panel with up to two bevels and a centred caption. The setters store a value in TPanel and ask
 * the widget to repaint; the widget keeps no copy and reads the panel each time it paints. The
 * bevels also decide ClientRect, so their setters call Realign too, and the insets there must
 * match what paintEvent draws.
 */
#include "Panel.h"

#include <QPainter>
#include <QWidget>

#include "Bevel.h"
#include "QtBridge.h"

class TPanelWidget : public QWidget {
public:
    explicit TPanelWidget(TPanel* panel) : panel_(panel) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), ToQColor(panel_->Color()));
        TRect r{0, 0, width(), height()};
        if (panel_->BevelOuter() != bvNone) {
            DrawBevel(painter, r, panel_->BevelOuter(), panel_->BevelWidth());
            // The inner bevel goes inside the outer one: with width 2 on a 185 by 41 panel, the
            // outer is drawn in 0,0,185,41 and the inner in 2,2,183,39.
            r = TRect{r.Left + panel_->BevelWidth(), r.Top + panel_->BevelWidth(),
                      r.Right - panel_->BevelWidth(), r.Bottom - panel_->BevelWidth()};
        }
        if (panel_->BevelInner() != bvNone)
            DrawBevel(painter, r, panel_->BevelInner(), panel_->BevelWidth());
        if (!panel_->Caption().empty())
            painter.drawText(rect(), Qt::AlignCenter, QString::fromStdString(panel_->Caption()));
    }

private:
    TPanel* panel_;
};

TPanel::TPanel(TComponent* Owner) : TControl(Owner) {
    auto* widget = new TPanelWidget(this);
    widget->setGeometry(0, 0, 185, 41);
    AttachNative(*this, widget);
}

void TPanel::SetBevelOuter(TBevelCut value) {
    bevelOuter_ = value;
    NativeWidget(*this)->update();
    Realign();
}

void TPanel::SetBevelInner(TBevelCut value) {
    bevelInner_ = value;
    NativeWidget(*this)->update();
    Realign();
}

void TPanel::SetBevelWidth(int value) {
    bevelWidth_ = value;
    NativeWidget(*this)->update();
    Realign();
}

void TPanel::SetCaption(const std::string& value) {
    caption_ = value;
    // The caption doesn't change ClientRect, so no Realign is needed.
    AccessibleNameChanged();
    NativeWidget(*this)->update();
}

TRect TPanel::ClientRect() const {
    const int inset =
        (bevelOuter_ != bvNone ? bevelWidth_ : 0) + (bevelInner_ != bvNone ? bevelWidth_ : 0);
    // Two bevels of width 2 give an inset of 4. On a panel 6 wide the right edge would be 2, left
    // of the left edge, so max holds it at 4 and the area is empty, not negative.
    return TRect{inset, inset, std::max(inset, Width() - inset), std::max(inset, Height() - inset)};
}

namespace {

constexpr std::pair<const char*, TBevelCut> kBevelNames[] = {
    {"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised}};

}  // namespace

// A name not handled here goes to TControl, and its false becomes the builder's "has no property"
// error.
bool TPanel::SetProperty(std::string_view name, const TLayoutValue& value) {
    if (name == "BevelOuter")
        SetBevelOuter(value.AsEnum(kBevelNames, "bevel"));
    else if (name == "BevelInner")
        SetBevelInner(value.AsEnum(kBevelNames, "bevel"));
    else if (name == "BevelWidth")
        SetBevelWidth(value.AsInt(1, 20));
    else if (name == "Caption")
        SetCaption(value.AsString());
    else
        return TControl::SetProperty(name, value);
    return true;
}
