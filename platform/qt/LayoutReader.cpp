#include "LayoutReader.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "BitBtn.h"
#include "ColorBox.h"
#include "DrawGrid.h"
#include "Form.h"
#include "GroupBox.h"
#include "Label.h"
#include "Panel.h"
#include "Published.h"
#include "SpinEdit.h"
#include "Splitter.h"
#include "StatusBar.h"
#include "Timer.h"
#include "TrackBar.h"

namespace {

struct TProperty {
    std::string Name;
    TLayoutValue Value;
    int Line = 0;
};

struct TObjectText {
    std::string Name;
    std::string Kind;
    int Line = 0;
    std::vector<TProperty> Properties;
    std::vector<TObjectText> Children;
};

class TParser {
public:
    TParser(std::string_view text, const std::string& source) : text_(text), source_(source) {}

    TObjectText Parse() {
        NextLine();
        SkipBlank();
        if (atEnd_) {
            line_ = std::max(line_, 1);  // an empty text still has its first line
            Fail("the layout is empty");
        }
        TObjectText root = ParseObject();
        SkipBlank();
        if (!atEnd_) Fail("text after the last 'end'");
        return root;
    }

private:
    [[noreturn]] void Fail(const std::string& message) const {
        throw ELayoutError(source_ + ":" + std::to_string(line_) + ": " + message);
    }

    // Moves to the next line that holds something; sets atEnd_ past the last one.
    void SkipBlank() {
        while (!atEnd_ && Trimmed().empty())
            NextLine();
    }
    void NextLine() {
        if (pos_ >= text_.size()) {
            atEnd_ = true;
            current_ = {};
            return;
        }
        const size_t end = text_.find('\n', pos_);
        const size_t stop = end == std::string_view::npos ? text_.size() : end;
        current_ = text_.substr(pos_, stop - pos_);
        pos_ = stop + 1;
        ++line_;
    }
    std::string_view Trimmed() const {
        std::string_view s = current_;
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
            s.remove_prefix(1);
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
            s.remove_suffix(1);
        if (s.substr(0, 2) == "//") return {};
        return s;
    }

    static bool IsIdentChar(char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    }

    // Each object is read by a call of its own; the limit keeps any text off the end of the
    // stack. A window nests a handful deep.
    static constexpr int kMaxDepth = 64;

    TObjectText ParseObject(int depth = 1) {
        SkipBlank();
        std::string_view s = Trimmed();
        if (s.substr(0, 7) != "object ") Fail("expected 'object Name: TKind'");
        if (depth > kMaxDepth)
            Fail("objects nested more than " + std::to_string(kMaxDepth) + " deep");
        s.remove_prefix(7);
        const size_t colon = s.find(':');
        if (colon == std::string_view::npos) Fail("expected 'object Name: TKind'");
        TObjectText object;
        object.Line = line_;
        object.Name = Ident(s.substr(0, colon), "a component name");
        object.Kind = Ident(s.substr(colon + 1), "a component kind");
        NextLine();
        for (;;) {
            SkipBlank();
            if (atEnd_) Fail("'end' missing for object " + object.Name);
            std::string_view line = Trimmed();
            if (line == "end") {
                NextLine();
                return object;
            }
            if (line.substr(0, 7) == "object ") {
                object.Children.push_back(ParseObject(depth + 1));
                continue;
            }
            object.Properties.push_back(ParseProperty(line));
            NextLine();
        }
    }

    std::string Ident(std::string_view s, const char* what) const {
        while (!s.empty() && s.front() == ' ')
            s.remove_prefix(1);
        while (!s.empty() && s.back() == ' ')
            s.remove_suffix(1);
        if (s.empty() || std::isdigit(static_cast<unsigned char>(s.front())))
            Fail(std::string("expected ") + what);
        for (char c : s)
            if (!IsIdentChar(c)) Fail(std::string("expected ") + what);
        return std::string(s);
    }

    TProperty ParseProperty(std::string_view line) {
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) Fail("expected 'Property = value'");
        TProperty property;
        property.Line = line_;
        std::string_view name = line.substr(0, equals);
        while (!name.empty() && name.back() == ' ')
            name.remove_suffix(1);
        if (name.empty()) Fail("expected a property name");
        for (char c : name)
            if (!IsIdentChar(c) && c != '.') Fail("bad property name '" + std::string(name) + "'");
        property.Name = std::string(name);
        std::string_view value = line.substr(equals + 1);
        while (!value.empty() && value.front() == ' ')
            value.remove_prefix(1);
        property.Value = ParseValue(value);
        return property;
    }

    TLayoutValue ParseValue(std::string_view s) const {
        TLayoutValue value;
        if (s.empty()) Fail("a value is missing");
        if (s.front() == '\'') {
            // 'It''s' holds one quote; nothing may follow the closing quote.
            value.Kind = TLayoutValue::TKind::String;
            size_t i = 1;
            for (;;) {
                if (i >= s.size()) Fail("unterminated string");
                if (s[i] == '\'') {
                    if (i + 1 < s.size() && s[i + 1] == '\'') {
                        value.Text += '\'';
                        i += 2;
                        continue;
                    }
                    break;
                }
                value.Text += s[i++];
            }
            if (i + 1 != s.size()) Fail("text after the closing quote");
        } else if (s.front() == '[') {
            value.Kind = TLayoutValue::TKind::Set;
            if (s.back() != ']') Fail("a set must end with ']'");
            std::string_view inner = s.substr(1, s.size() - 2);
            while (!inner.empty()) {
                const size_t comma = inner.find(',');
                const std::string_view item = inner.substr(0, comma);
                value.Items.push_back(Ident(item, "a set member"));
                if (comma == std::string_view::npos) break;
                inner.remove_prefix(comma + 1);
                if (inner.find_first_not_of(' ') == std::string_view::npos)
                    Fail("a set member is missing");
            }
        } else if (s.front() == '-' || s.front() == '+' ||
                   std::isdigit(static_cast<unsigned char>(s.front()))) {
            value.Kind = TLayoutValue::TKind::Integer;
            size_t i = (s.front() == '-' || s.front() == '+') ? 1 : 0;
            if (i == s.size()) Fail("bad number '" + std::string(s) + "'");
            long long magnitude = 0;
            for (; i < s.size(); ++i) {
                if (!std::isdigit(static_cast<unsigned char>(s[i])))
                    Fail("bad number '" + std::string(s) + "'");
                magnitude = magnitude * 10 + (s[i] - '0');
                if (magnitude > 1'000'000'000) Fail("number too large '" + std::string(s) + "'");
            }
            value.Integer = s.front() == '-' ? -magnitude : magnitude;
        } else {
            value.Kind = TLayoutValue::TKind::Identifier;
            value.Text = Ident(s, "a value");
        }
        return value;
    }

    std::string_view text_;
    const std::string& source_;
    size_t pos_ = 0;
    int line_ = 0;
    bool atEnd_ = false;
    std::string_view current_;
};

using TCreator = std::function<TComponent*(TComponent* owner)>;

template <class T>
std::pair<std::string, TCreator> Kind() {
    return {T::KindName, [](TComponent* owner) -> TComponent* { return new T(owner); }};
}

const std::vector<std::pair<std::string, TCreator>>& Kinds() {
    static const std::vector<std::pair<std::string, TCreator>> kinds = {
        Kind<TPanel>(),    Kind<TSplitter>(),  Kind<TGroupBox>(), Kind<TLabel>(),
        Kind<TBitBtn>(),   Kind<TStatusBar>(), Kind<TTimer>(),    Kind<TSpinEdit>(),
        Kind<TColorBox>(), Kind<TTrackBar>(),  Kind<TDrawGrid>(),
    };
    return kinds;
}

}  // namespace

class TLayoutReader::TBuilder {
public:
    TBuilder(TForm& form, const TPublishTable& table, const std::string& source)
        : form_(form), table_(table), source_(source) {}

    void Build(const TObjectText& root) {
        if (root.Kind != form_.ClassName())
            Fail(root.Line, "the layout describes a " + root.Kind + ", not a " + form_.ClassName());
        form_.SetName(root.Name);
        built_.push_back(&form_);
        lines_.push_back(root.Line);
        form_.loading_ = true;
        try {
            Fill(form_, root);
            for (const TPublishTable::TMember& member : table_.Members())
                if (!assigned_.count(member.Name))
                    Fail(root.Line, "member '" + member.Name + "' has no object in the layout");
        } catch (...) {
            // What was built stays with the form; left loading, its events would stay silent.
            EndLoading();
            throw;
        }
        EndLoading();
        for (size_t i = 0; i < built_.size(); ++i) {
            try {
                built_[i]->Loaded();
            } catch (const ELayoutError& error) {
                Fail(lines_[i], error.what());
            }
        }
    }

private:
    void EndLoading() {
        for (TComponent* component : built_)
            component->loading_ = false;
    }

    [[noreturn]] void Fail(int line, const std::string& message) const {
        throw ELayoutError(source_ + ":" + std::to_string(line) + ": " + message);
    }

    void Fill(TComponent& component, const TObjectText& object) {
        // Looked up, not compared pairwise: an object may have any number of lines.
        std::map<std::string_view, int> firstLines;
        for (const TProperty& property : object.Properties) {
            const auto [first, isNew] = firstLines.emplace(property.Name, property.Line);
            if (!isNew)
                Fail(property.Line, property.Name + " is set twice (first on line " +
                                        std::to_string(first->second) + ")");
        }
        // A setting that is read against others (a value against its range) comes after
        // them, whatever the order of the lines.
        for (const TProperty& property : object.Properties)
            if (!component.DependsOnOthers(property.Name)) Apply(component, property);
        for (const TProperty& property : object.Properties)
            if (component.DependsOnOthers(property.Name)) Apply(component, property);
        for (const TObjectText& child : object.Children)
            Create(component, child);
    }

    void Create(TComponent& parent, const TObjectText& object) {
        const TCreator* creator = nullptr;
        for (const auto& [kind, create] : Kinds())
            if (kind == object.Kind) creator = &create;
        if (!creator) Fail(object.Line, "unknown component kind '" + object.Kind + "'");
        const TPublishTable::TMember* member = table_.FindMember(object.Name);
        if (!member) Fail(object.Line, "the form has no member named '" + object.Name + "'");
        if (assigned_.count(object.Name))
            Fail(object.Line, "a second object named '" + object.Name + "'");
        if (member->Kind != object.Kind)
            Fail(object.Line,
                 "member '" + object.Name + "' is a " + member->Kind + ", not a " + object.Kind);

        TComponent* component = (*creator)(&form_);
        component->loading_ = true;
        component->SetName(object.Name);
        built_.push_back(component);
        lines_.push_back(object.Line);
        assigned_.insert(object.Name);
        member->Assign(component);
        if (auto* control = dynamic_cast<TControl*>(component)) {
            auto* parentControl = dynamic_cast<TControl*>(&parent);
            if (!parentControl) Fail(object.Line, "'" + object.Name + "' needs a visible parent");
            control->SetParent(parentControl);
        }
        Fill(*component, object);
    }

    void Apply(TComponent& component, const TProperty& property) {
        if (property.Name.size() > 2 && property.Name.compare(0, 2, "On") == 0 &&
            property.Name.find('.') == std::string::npos) {
            if (property.Value.Kind != TLayoutValue::TKind::Identifier)
                Fail(property.Line, property.Name + " takes the name of a handler");
            const std::string& handlerName = property.Value.Text;
            const TPublishTable::THandlerEntry* entry = table_.FindHandler(handlerName);
            if (!entry) Fail(property.Line, "the form has no handler named '" + handlerName + "'");
            bool known = false;
            try {
                known = component.SetEvent(property.Name, entry->Handler);
            } catch (const ELayoutError& error) {
                Fail(property.Line, "'" + handlerName + "': " + error.what());
            }
            if (!known)
                Fail(property.Line,
                     std::string(component.ClassName()) + " has no event '" + property.Name + "'");
            component.bindings_.emplace_back(property.Name, handlerName);
            return;
        }
        bool known = false;
        try {
            known = component.SetProperty(property.Name, property.Value);
        } catch (const ELayoutError& error) {
            Fail(property.Line, property.Name + ": " + error.what());
        }
        if (!known)
            Fail(property.Line,
                 std::string(component.ClassName()) + " has no property '" + property.Name + "'");
    }

    TForm& form_;
    const TPublishTable& table_;
    const std::string& source_;
    std::vector<TComponent*> built_;
    std::vector<int> lines_;  // where each built component's object starts
    std::set<std::string> assigned_;
};

TLayoutReader::TLayoutReader(std::string_view text, std::string sourceName)
    : text_(text), sourceName_(std::move(sourceName)) {}

void TLayoutReader::Build(TForm& form, const TPublishTable& table) {
    TParser parser(text_, sourceName_);
    const TObjectText root = parser.Parse();
    TBuilder(form, table, sourceName_).Build(root);
}
