/*
 * Fills a dialog from two folders of pattern files and hands the one chosen to a callback. Open
 * reads and orders Files, Fill turns those that pass the search into rows, and PatternListChoose
 * goes back from a row to its file. Shown holds indices into Files, so a change to Files needs a
 * Fill before a row can be chosen.
 */
#include "LibraryForm.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <utility>

#include "Application.h"
#include "Published.h"

extern const char LibraryFormLayoutText[];

namespace {

// The order the groups are listed in.
constexpr TPatternKind kKindOrder[] = {TPatternKind::StillLife,  TPatternKind::Oscillator,
                                       TPatternKind::Spaceship,  TPatternKind::Gun,
                                       TPatternKind::Methuselah, TPatternKind::Other};

// A kind absent from the table gets 6, one past the last rank, and so sorts after the rest.
int KindRank(TPatternKind kind) {
    return static_cast<int>(std::find(std::begin(kKindOrder), std::end(kKindOrder), kind) -
                            std::begin(kKindOrder));
}

TLibraryPlaces Places() {
    return {ProgramFolder(), QUELLAR_BUILD_DIR, QUELLAR_SOURCE_LIBRARY, QUELLAR_INSTALLED_LIBRARY};
}

// «Глайдер (Glider)», or the one name there is.
std::string Caption(const TLibraryPattern& pattern) {
    if (pattern.Russian.empty()) return pattern.English;
    if (pattern.English.empty()) return pattern.Russian;
    return pattern.Russian + " (" + pattern.English + ")";
}

TPictureItem Item(const TLibraryFile& file) {
    TPictureItem item;
    // Only the user's files come this way, since Open drops the library's broken ones; the row
    // stays, disabled, with the reason.
    if (!file.Pattern) {
        item.Caption = file.Path.filename().string();
        item.Description = "не читается: " + file.Reason;
        item.Enabled = false;
        return item;
    }
    item.Caption = Caption(*file.Pattern);
    item.Description = DescribePattern(*file.Pattern);
    item.Width = file.Pattern->Pattern.Width;
    item.Height = file.Pattern->Pattern.Height;
    item.Cells = file.Pattern->Pattern.Cells;
    return item;
}

}  // namespace

TLibraryForm::TLibraryForm(TComponent* Owner) : TForm(Owner) {}

std::string_view TLibraryForm::LayoutText() const {
    return LibraryFormLayoutText;
}

void TLibraryForm::Publish(TPublishTable& table) {
    table.Member("Label1", Label1);
    table.Member("SearchEdit", SearchEdit);
    table.Member("PatternList", PatternList);
    table.Handler("FormCreate", this, &TLibraryForm::FormCreate);
    table.Handler("SearchEditChange", this, &TLibraryForm::SearchEditChange);
    table.Handler("PatternListChoose", this, &TLibraryForm::PatternListChoose);
}

void TLibraryForm::FormCreate(TObject*) {
    Files.clear();
    Shown.clear();
}

void TLibraryForm::Open(TColor CellColor, TPicked OnPicked) {
    Picked = std::move(OnPicked);
    Files.clear();
    // With no library folder found, Files stays empty and the dialog still opens on the user's own
    // patterns.
    if (const std::optional<std::filesystem::path> folder = LibraryFolder(Places()))
        Files = ReadPatternFolder(*folder);
    // A broken file of the library's own is a fault of the package, not the user's to see.
    std::erase_if(Files, [](const TLibraryFile& file) { return !file.Pattern; });
    // By kind, then by Russian name: the keys are taken first, the files moved once.
    std::vector<std::pair<std::pair<int, std::string>, size_t>> order;
    // Pattern is dereferenced unchecked, which holds only because the files without one were
    // erased above.
    for (size_t i = 0; i < Files.size(); ++i)
        order.push_back({{KindRank(Files[i].Pattern->Kind), Files[i].Pattern->Russian}, i});
    // The index ends each key, so patterns equal in kind and name keep the order they were read
    // in.
    std::stable_sort(order.begin(), order.end());
    std::vector<TLibraryFile> sorted;
    for (const auto& [key, i] : order)
        sorted.push_back(std::move(Files[i]));
    Files = std::move(sorted);
    // Taken before the user's files are appended: after 40 library patterns OwnFrom is 40, and
    // Files[40] is the user's first.
    OwnFrom = Files.size();
    std::vector<TLibraryFile> own =
        ReadPatternFolder(UserPatternFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
    std::move(own.begin(), own.end(), std::back_inserter(Files));
    PatternList->SetCellColor(CellColor);
    SearchEdit->SetText({});
    Fill();
    ShowModal();
}

void TLibraryForm::SearchEditChange(TObject*) {
    Fill();
}

void TLibraryForm::Fill() {
    PatternList->Clear();
    Shown.clear();
    const std::string query = SearchEdit->Text();
    std::string group;
    for (size_t i = 0; i < Files.size(); ++i) {
        const TLibraryFile& file = Files[i];
        // A broken file has no name but its file's.
        TLibraryPattern named;
        if (!file.Pattern) named.English = file.Path.filename().string();
        const bool matches = NameMatches(file.Pattern ? *file.Pattern : named, query);
        if (!matches) continue;
        // The position is tested first, so the kind of a broken file, which only the user's part
        // can hold, is never read.
        const std::string heading =
            i >= OwnFrom ? "Мои образцы" : KindGroupName(file.Pattern->Kind);
        // Comparing with the previous heading is enough because Files is already grouped; a group
        // with no match gets no heading.
        if (heading != group) PatternList->AddGroup(group = heading);
        PatternList->AddItem(Item(file));
        // Grows in step with AddItem: if files 0, 3 and 7 match, item 1 leads to Files[3].
        Shown.push_back(i);
    }
    PatternList->SetItemIndex(Shown.empty() ? -1 : 0);
}

// The pattern is placed once the dialog is gone, so that a refusal is said in the window.
void TLibraryForm::PatternListChoose(TObject*) {
    const int index = PatternList->ItemIndex();
    if (index < 0) return;
    // A copy, so the callback's pattern does not depend on Files, which the next Open clears.
    const TPattern pattern = Files[Shown[static_cast<size_t>(index)]].Pattern->Pattern;
    Close();
    if (Picked) Picked(pattern);
}
