#pragma once

#include <string>
#include <string_view>

class TForm;
class TPublishTable;

// Builds a form's components from its layout text:
//
//   object MainForm: TMainForm
//     Caption = 'Title'
//     object Panel1: TPanel
//       Align = alTop
//       Anchors = [akLeft, akTop]
//     end
//   end
//
// Each object becomes a component owned by the form, stored in the member of its name; each
// On... property binds the handler of that name. Any mistake throws ELayoutError naming
// the source and line.
class TLayoutReader {
public:
    TLayoutReader(std::string_view text, std::string sourceName);
    void Build(TForm& form, const TPublishTable& table);

private:
    class TBuilder;
    std::string_view text_;
    std::string sourceName_;
};
