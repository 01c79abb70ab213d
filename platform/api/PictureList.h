#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Control.h"

// One entry of a picture list: a picture drawn from cells, a caption and a line under it.
struct TPictureItem {
    std::string Caption;      // the name, read first by assistive technology
    std::string Description;  // the line under it, its accessible description
    int Width = 0, Height = 0;
    std::vector<std::uint8_t> Cells;  // Height rows of Width cells, row first; 0 dead
    bool Enabled = true;              // greyed when not: it can be reached and read, not chosen
};

// A list of items under group headings, each item with a picture drawn from its cells in
// CellColor. The arrows, Page Up, Page Down, Home and End move between the items and pass the
// headings by; Enter, Return or a double click on an enabled item raise OnChoose.
class TPictureList : public TControl {
public:
    static constexpr const char* KindName = "TPictureList";
    explicit TPictureList(TComponent* Owner);
    const char* ClassName() const override { return KindName; }

    void Clear();
    void AddGroup(const std::string& caption);
    void AddItem(const TPictureItem& item);
    int Count() const { return static_cast<int>(items_.size()); }  // items, not headings
    const TPictureItem& Items(int index) const { return items_.at(index); }
    // The current item, 0-based among the items; -1 when the list has none.
    int ItemIndex() const;
    void SetItemIndex(int index);

    TColor CellColor() const { return cellColor_; }
    void SetCellColor(TColor value);

    bool TabStop() const override { return true; }

    TNotifyEvent OnChoose() const { return onChoose_; }
    void SetOnChoose(TNotifyEvent handler) { onChoose_ = std::move(handler); }

protected:
    ~TPictureList() override = default;  // ended with Free()
    bool SetProperty(std::string_view name, const TLayoutValue& value) override;
    bool SetEvent(std::string_view name, const THandler& handler) override;

private:
    friend class TPictureListWidget;
    void Chosen(int row);  // a row of the widget, heading or item

    std::vector<TPictureItem> items_;
    std::vector<int> rows_;  // each item's row in the widget
    TColor cellColor_ = clBlack;
    TNotifyEvent onChoose_;
};
