#pragma once

#include "Control.h"

enum TBevelCut { bvNone, bvLowered, bvRaised };

// A container with up to two bevels drawn inside its edge; the bevels narrow the space its
// aligned children share.
class TPanel : public TControl {
public:
    static constexpr const char* KindName = "TPanel";
    explicit TPanel(TComponent* Owner);
    const char* ClassName() const override { return KindName; }

    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut value);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut value);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int value);
    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& value);

    TRect ClientRect() const override;

protected:
    ~TPanel() override = default;  // ended with Free()
    std::string AccessibleText() const override { return caption_; }
    bool SetProperty(std::string_view name, const TLayoutValue& value) override;

private:
    friend class TPanelWidget;
    TBevelCut bevelOuter_ = bvRaised;
    TBevelCut bevelInner_ = bvNone;
    int bevelWidth_ = 1;
    std::string caption_;
};
