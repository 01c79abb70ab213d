/*
 * Reads layout text into a tree of objects by recursive descent, one line at a time. NextLine
 * loads a line into current_, Trimmed gives it without outer blanks, and ParseObject takes it as a
 * child object, an 'end' or a property. The methods share that one position, so each has to leave
 * current_ where its caller expects it. The first mistake throws with the source and line_, and no
 * partial tree is returned.
 */
#include "LayoutParser.h"

#include <algorithm>
#include <cctype>

namespace {

class TParser {
public:
    TParser(std::string_view text, const std::string& source) : text_(text), source_(source) {}

    TObjectText Parse() {
        // current_ starts out empty and line_ at 0, so the first line has to be loaded before
        // anything looks at it.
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
    // For "a\nb" the first call gives "a" and sets pos_ to 2, the second gives "b" and sets it to
    // 4, and the third sets atEnd_. line_ then stays at 2, so an error at the end of the text
    // names the last line.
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
    // Isspace also covers '\r', so text with Windows line ends reads the same. A line that starts
    // with // comes back empty and is skipped as blank; after a value, // is not a comment and is
    // read as part of the value.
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
        // The cast matters: isalnum is undefined for negative values, which plain char can give
        // for bytes above 127.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    }

    // Each object is read by a call of its own; the limit keeps any text off the end of the
    // stack. A window nests a handful deep.
    static constexpr int kMaxDepth = 64;

    // Starts on the 'object' line, or on blank lines before it, and returns with current_ on the
    // line after the matching 'end'. The root has depth 1, so the 65th level is refused.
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
            // The space is part of the test, so a line such as objectCount = 1 is still a
            // property.
            if (line.substr(0, 7) == "object ") {
                // No NextLine here: the child's call has already moved past its own 'end', and
                // another step would lose a line.
                object.Children.push_back(ParseObject(depth + 1));
                continue;
            }
            object.Properties.push_back(ParseProperty(line));
            NextLine();
        }
    }

    // Strips spaces only, then wants a non-empty run of letters, digits and underscores that
    // doesn't start with a digit: " Panel1 " gives "Panel1", while "1Panel" and "Panel 1" fail.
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
        // Only the first '=' splits the line, so a quoted value may hold more of them, as in
        // Caption = 'a=b'.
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

    // A value is a quoted string, a set, a whole number or an identifier, told by its first
    // character.
    TLayoutValue ParseValue(std::string_view s) const {
        if (s.empty()) Fail("a value is missing");
        if (s.front() == '\'') return ParseString(s);
        if (s.front() == '[') return ParseSet(s);
        if (s.front() == '-' || s.front() == '+' ||
            std::isdigit(static_cast<unsigned char>(s.front())))
            return ParseInteger(s);
        TLayoutValue value;
        value.Kind = TLayoutValue::TKind::Identifier;
        // Words such as True or alTop are not checked for meaning here; the As... methods of the
        // value do that when a component reads it.
        value.Text = Ident(s, "a value");
        return value;
    }

    // 'It''s' holds one quote; nothing may follow the closing quote.
    TLayoutValue ParseString(std::string_view s) const {
        TLayoutValue value;
        value.Kind = TLayoutValue::TKind::String;
        size_t i = 1;
        for (;;) {
            if (i >= s.size()) Fail("unterminated string");
            if (s[i] == '\'') {
                // In 'It''s' the quote at index 3 is followed by another, so one quote is added
                // and i moves to 5; the quote at 6 has nothing after it and closes the string. A
                // bare '' gives an empty string.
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
        return value;
    }

    TLayoutValue ParseSet(std::string_view s) const {
        TLayoutValue value;
        value.Kind = TLayoutValue::TKind::Set;
        // This also refuses a lone "[", so at least two characters remain and s.size() - 2 below
        // can't wrap round. "[]" is an empty set.
        if (s.back() != ']') Fail("a set must end with ']'");
        std::string_view inner = s.substr(1, s.size() - 2);
        while (!inner.empty()) {
            const size_t comma = inner.find(',');
            const std::string_view item = inner.substr(0, comma);
            value.Items.push_back(Ident(item, "a set member"));
            if (comma == std::string_view::npos) break;
            inner.remove_prefix(comma + 1);
            // Without this check "[akLeft,]" would leave inner empty and end the loop as if the
            // set were complete.
            if (inner.find_first_not_of(' ') == std::string_view::npos)
                Fail("a set member is missing");
        }
        return value;
    }

    TLayoutValue ParseInteger(std::string_view s) const {
        TLayoutValue value;
        value.Kind = TLayoutValue::TKind::Integer;
        size_t i = (s.front() == '-' || s.front() == '+') ? 1 : 0;
        if (i == s.size()) Fail("bad number '" + std::string(s) + "'");
        long long magnitude = 0;
        for (; i < s.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(s[i])))
                Fail("bad number '" + std::string(s) + "'");
            magnitude = magnitude * 10 + (s[i] - '0');
            // Checked after each digit, so magnitude is at most 1,000,000,000 before the next
            // multiplication and can't overflow, however many digits follow. The limit itself is
            // accepted, with either sign.
            if (magnitude > 1'000'000'000) Fail("number too large '" + std::string(s) + "'");
        }
        value.Integer = s.front() == '-' ? -magnitude : magnitude;
        return value;
    }

    std::string_view text_;
    // A reference, so the name must outlive the parser; ParseLayout uses the parser only within
    // one expression.
    const std::string& source_;
    size_t pos_ = 0;
    int line_ = 0;
    bool atEnd_ = false;
    std::string_view current_;
};

}  // namespace

TObjectText ParseLayout(std::string_view text, const std::string& source) {
    return TParser(text, source).Parse();
}
