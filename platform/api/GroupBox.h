/*
 * Keeps one caption string, which is also the text reported through AccessibleText, and overrides
 * ClientRect so that the box itself decides the area it reports; the protected destructor means
 * outside code cannot delete a box directly.
 */
#pragma once

#include <string>

#include "Control.h"

// A captioned, etched frame around a group of controls.
class TGroupBox : public TControl {
public:
    static constexpr const char* KindName = "TGroupBox";
    explicit TGroupBox(TComponent* Owner);
    const char* ClassName() const override { return KindName; }

    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& value);

    TRect ClientRect() const override;

protected:
    ~TGroupBox() override = default;  // ended with Free()
    std::string AccessibleText() const override { return caption_; }
    bool SetProperty(std::string_view name, const TLayoutValue& value) override;

private:
    std::string caption_;
};
