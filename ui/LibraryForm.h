#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Edit.h"
#include "Form.h"
#include "Label.h"
#include "Library.h"
#include "PictureList.h"

// «Библиотека образцов», an extension: the library's patterns by kind and the user's own, a
// search over their names, and the one chosen handed to the window to place.
class TLibraryForm : public TForm {
public:
    static constexpr const char* KindName = "TLibraryForm";
    explicit TLibraryForm(TComponent* Owner);
    const char* ClassName() const override { return KindName; }

    TLabel* Label1 = nullptr;
    TEdit* SearchEdit = nullptr;
    TPictureList* PatternList = nullptr;

    void FormCreate(TObject* Sender);
    void SearchEditChange(TObject* Sender);
    void PatternListChoose(TObject* Sender);

    // Reads the folders afresh and shows the dialog over the window, the pictures in the
    // colour of live cells. Picked hears of the pattern chosen once the dialog has closed;
    // Escape closes it without a word.
    using TPicked = std::function<void(const TPattern& Pattern)>;
    void Open(TColor CellColor, TPicked Picked);

protected:
    ~TLibraryForm() override = default;  // ended with Free()
    void Publish(TPublishTable& table) override;
    std::string_view LayoutText() const override;
    std::string LayoutSourceName() const override { return "LibraryForm.layout"; }

private:
    friend struct TMainFormProbe;  // lets tests and benchmarks name the folders read

    void Fill();  // the list as the search has it, the first item current

    std::vector<TLibraryFile> Files;  // the library's, by kind and Russian name, then the user's
    size_t OwnFrom = 0;               // where the user's own begin in Files
    std::vector<size_t> Shown;        // Files' index of each item in the list
    TPicked Picked;
};
