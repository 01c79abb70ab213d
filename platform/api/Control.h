#pragma once

#include <memory>
#include <vector>

#include "Component.h"

class QWidget;
class TLabel;
struct TControlPrivate;

// A visible component placed inside a parent control. Bounds are in the parent's client
// pixels; Align and Anchors place the control again whenever its parent changes size.
class TControl : public TComponent {
public:
    explicit TControl(TComponent* Owner);

    TControl* Parent() const;
    void SetParent(TControl* parent);
    const std::vector<TControl*>& Controls() const;

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    TRect BoundsRect() const;
    void SetLeft(int value);
    void SetTop(int value);
    void SetWidth(int value);
    void SetHeight(int value);
    void SetBounds(int left, int top, int width, int height);

    // The part of the control its aligned children share.
    virtual TRect ClientRect() const;

    TAlign Align() const;
    void SetAlign(TAlign value);
    TAnchors Anchors() const;
    void SetAnchors(const TAnchors& value);

    int TabOrder() const;  // -1 until set
    void SetTabOrder(int value);
    // Whether Tab stops at the control; containers and labels are passed over.
    virtual bool TabStop() const { return false; }
    // What the control does when the form hands it the focus: edits select their text.
    virtual void SelectOnEntry() {}

    bool Enabled() const;
    void SetEnabled(bool value);
    bool Visible() const;
    void SetVisible(bool value);
    bool Focused() const;
    void SetFocus();

    // The name assistive technology announces: the one set, else the caption of the label
    // whose FocusControl this is, else the control's own text (a caption, a status line).
    std::string AccessibleName() const;
    void SetAccessibleName(const std::string& value);

    // A short note shown by the control for a few seconds, and told to assistive technology:
    // why something the user did was refused.
    void ShowNotice(const std::string& text);
    // Takes the control's note down, as once what it refused has been done another way.
    void HideNotice();

    // The colour painted behind the control's content.
    TColor Color() const;
    void SetColor(TColor value);

    // Places the children again by Align and Anchors.
    void Realign();

protected:
    ~TControl() override;
    void ReleaseNative() override;
    virtual void ApplyColor(TColor value);
    // The control's own text, for its accessible name; none by default.
    virtual std::string AccessibleText() const { return {}; }
    // Told by the control a label names that it is going; only a label has anything to drop.
    virtual void LabelledControlGone() {}
    // The part of the control a notice is about, in its own pixels: it is shown below it.
    virtual TRect NoticeArea() const;
    // Tells Qt the accessible name again; kinds call it when their text changes.
    void AccessibleNameChanged();

    bool SetProperty(std::string_view name, const TLayoutValue& value) override;

private:
    // The layer's own way to the Qt side (QtBridge.h); nothing outside the layer reaches it.
    friend QWidget* NativeWidget(const TControl& control);
    friend void AttachNative(TControl& control, QWidget* widget);
    friend class TForm;
    friend class TLabel;                // names the control it labels
    void SetLabel(TControl* label);     // the label whose FocusControl this is, or none
    void PlaceBy(const TRect& bounds);  // by alignment: the anchor origin stays
    void PlaceAligned();
    void PlaceAnchored();
    void SetBoundsInternal(const TRect& bounds, bool fromAlignment);
    void RememberAnchorOrigin();

    std::unique_ptr<TControlPrivate> d_;
};
