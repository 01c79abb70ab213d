#include "LayoutReader.h"

#include "LayoutBuilder.h"
#include "LayoutParser.h"

TLayoutReader::TLayoutReader(std::string_view text, std::string sourceName)
    : text_(text), sourceName_(std::move(sourceName)) {}

// The whole text is read before the first component is made: a slip of its syntax anywhere
// builds nothing.
void TLayoutReader::Build(TForm& form, const TPublishTable& table) {
    const TObjectText root = ParseLayout(text_, sourceName_);
    TBuilder(form, table, sourceName_).Build(root);
}
