#pragma once

#include <string>

#include "Control.h"

// A bar along the bottom of the window. In simple-panel mode it shows one text, in the
// system's status-bar font, with a size grip at its right end.
class TStatusBar : public TControl {
public:
    static constexpr const char* KindName = "TStatusBar";
    explicit TStatusBar(TComponent* Owner);
    const char* ClassName() const override { return KindName; }

    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool value);
    std::string SimpleText() const { return simpleText_; }
    void SetSimpleText(const std::string& value);
    bool SizeGrip() const { return sizeGrip_; }
    void SetSizeGrip(bool value);

protected:
    ~TStatusBar() override = default;  // ended with Free()
    std::string AccessibleText() const override { return simpleText_; }
    bool SetProperty(std::string_view name, const TLayoutValue& value) override;

private:
    friend class TStatusBarWidget;
    bool simplePanel_ = false;
    bool sizeGrip_ = true;
    std::string simpleText_;
};
