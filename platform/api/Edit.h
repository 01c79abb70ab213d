#pragma once

#include <string>

#include "Control.h"

// A one-line text edit. OnChange reports every change of the text, typed or set. With ArrowsTo
// naming a control, Up, Down, Page Up, Page Down, Enter and Return typed in the edit go to that
// control instead, as a search box hands them to the list it filters.
class TEdit : public TControl {
public:
    static constexpr const char* KindName = "TEdit";
    explicit TEdit(TComponent* Owner);
    const char* ClassName() const override { return KindName; }

    std::string Text() const;
    void SetText(const std::string& value);
    TControl* ArrowsTo() const { return arrowsTo_; }
    void SetArrowsTo(TControl* control) { arrowsTo_ = control; }

    bool TabStop() const override { return true; }
    void SelectOnEntry() override;

    TNotifyEvent OnChange() const { return onChange_; }
    void SetOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }

protected:
    ~TEdit() override = default;  // ended with Free()
    bool SetProperty(std::string_view name, const TLayoutValue& value) override;
    bool SetEvent(std::string_view name, const THandler& handler) override;
    void Loaded() override;

private:
    friend class TEditWidget;
    void TextChanged() { Raise(onChange_, this); }

    std::string arrowsToName_;  // from the layout, found once every component exists
    TControl* arrowsTo_ = nullptr;
    TNotifyEvent onChange_;
};
