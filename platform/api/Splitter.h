#pragma once

#include "Control.h"

// A bar between aligned controls; dragging it resizes the control aligned just before it.
// No side may become smaller than MinSize; with AutoSnap, dragging the control below
// MinSize closes it altogether, and dragging on past MinSize opens it again.
class TSplitter : public TControl {
public:
    static constexpr const char* KindName = "TSplitter";
    explicit TSplitter(TComponent* Owner);
    const char* ClassName() const override { return KindName; }

    int MinSize() const { return minSize_; }
    void SetMinSize(int value) { minSize_ = value; }
    bool AutoSnap() const { return autoSnap_; }
    void SetAutoSnap(bool value) { autoSnap_ = value; }

protected:
    ~TSplitter() override = default;  // ended with Free()
    bool SetProperty(std::string_view name, const TLayoutValue& value) override;

private:
    friend class TSplitterWidget;
    TControl* ResizedControl() const;
    TControl* ClientControl() const;
    void BeginDrag();
    void DragBy(int delta);

    int minSize_ = 30;
    bool autoSnap_ = true;
    int startSize_ = 0;
    int room_ = 0;
};
