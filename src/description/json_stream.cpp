#include "description/json_stream.hpp"

#include "common/message_codes.hpp"
#include "common/message_text.hpp"
#include "description/text_place.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace quorvex {
namespace {

using nlohmann::json;

// The top object, a list, its element, the element's doc and its params.
constexpr std::size_t kDescriptionNesting = 5;
// A little deeper still, so that a value of the wrong type is named as such.
constexpr std::size_t kMostNesting = kDescriptionNesting + 3;


// nlohmann quotes the whole last token read, raw bytes and all, which can be
// megabytes; this keeps an excerpt of it.
std::string ExcerptLastRead(const std::string& detail) {
    constexpr std::string_view kLead = "; last read: '";
    const std::size_t start = detail.find(kLead);
    if (start == std::string::npos) return detail;
    const std::size_t token = start + kLead.size();
    const std::size_t expected = detail.rfind("'; expected ");
    const std::size_t end = expected != std::string::npos && expected >= token ? expected : detail.rfind('\'');
    if (end == std::string::npos || end < token) return detail;
    return detail.substr(0, token) + Excerpt(std::string_view(detail).substr(token, end - token)) + detail.substr(end);
}

// nlohmann's message without its "[json.exception...] parse error at line
// L, column C: " lead, which the caller's own position replaces.
std::string SyntaxDetail(const std::string& what) {
    const std::size_t column = what.find("column ");
    const std::size_t colon = column == std::string::npos ? column : what.find(": ", column);
    return ExcerptLastRead(colon == std::string::npos ? what : what.substr(colon + 2));
}

// The error's byte counts from 1 and is the last one read.
Problem SyntaxProblem(const json::parse_error& error, std::string_view text) {
    const TextPlace place = PlaceAt(text, error.byte == 0 ? 0 : error.byte - 1);
    return {PlaceText(place), "invalid JSON: " + SyntaxDetail(error.what()), std::string(kInvalidJson), place};
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool BetweenTokens(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r' || byte == ',' || byte == ':';
}

bool InNumber(char byte) {
    return (byte >= '0' && byte <= '9') || byte == '-' || byte == '+' || byte == '.' || byte == 'e' || byte == 'E';
}

// The end of the string that starts at `start`, a '"': past the first '"'
// that no odd run of backslashes escapes.
std::size_t StringEnd(std::string_view text, std::size_t start) {
    for (std::size_t quote = text.find('"', start + 1); quote != std::string_view::npos;
         quote = text.find('"', quote + 1)) {
        std::size_t backslashes = 0;
        while (text[quote - 1 - backslashes] == '\\') ++backslashes;
        if (backslashes % 2 == 0) return quote + 1;
    }
    return text.size();
}

// The end of the token that the parser has read from `start`, which it has
// found valid: a string, a literal, a number or a bracket.
std::size_t TokenEnd(std::string_view text, std::size_t start) {
    if (start >= text.size()) return start;
    switch (text[start]) {
        case '"': return StringEnd(text, start);
        case 't':
        case 'n': return start + 4;
        case 'f': return start + 5;
        case '{':
        case '}':
        case '[':
        case ']': return start + 1;
        default: break;
    }
    std::size_t end = start;
    while (end < text.size() && InNumber(text[end])) ++end;
    return end;
}

// The parser's own document builders keep the last of two equal keys and
// say nothing, which would hide a pasted-over "get" or a second "name", so
// this reader stops at the first key that its object already has. (The
// parser's callback form finds them too, but at a cost that grows with the
// square of the document.)
class Reader final : public nlohmann::json_sax<json> {
public:
    Reader(std::string_view text, std::initializer_list<std::string_view> lists, JsonMembers& members)
        : text_(text), lists_(lists), members_(members), lines_(text), scanFrom_(text.starts_with(kBom) ? 3 : 0) {}

    const std::optional<Problem>& Error() const { return error_; }

    bool null() override { return Value(nullptr); }
    bool boolean(bool value) override { return Value(value); }
    bool number_integer(number_integer_t value) override { return Value(value); }
    bool number_unsigned(number_unsigned_t value) override { return Value(value); }
    bool number_float(number_float_t value, const string_t&) override { return Value(value); }
    bool string(string_t& value) override { return Value(std::move(value)); }
    bool binary(binary_t& value) override { return Value(json::binary(std::move(value))); }
    bool start_object(std::size_t) override { return Open(json::object()); }
    bool start_array(std::size_t) override { return Open(json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& key) override {
        const TextPlace place = TokenPlace();
        if (!nested_.empty()) return NestedKey(key, place);
        keyPlace_ = place;
        Level& level = levels_.back();
        if (std::find(level.keys.begin(), level.keys.end(), key) != level.keys.end()) {
            error_ = Problem{MemberPath(PathOf(levels_.size() - 1), key), "key given twice", std::string(kKeyTwice),
                             place};
            return false;
        }
        level.keys.push_back(key);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        if (const auto* syntax = dynamic_cast<const json::parse_error*>(&error)) {
            error_ = SyntaxProblem(*syntax, text_);
        } else {
            // Such as a number too large for a double: the token is known.
            const std::string what = error.what();
            const std::size_t lead = what.find("] ");
            error_ = Problem{"", "invalid JSON: " + what.substr(lead == std::string::npos ? 0 : lead + 2),
                             std::string(kInvalidJson), TokenPlace()};
        }
        return false;
    }

private:
    // The top object, a streamed list or one of its elements.
    enum class Kind { Top, List, Element };
    struct Level {
        Kind kind;
        std::string name{};               // of a list
        std::size_t index = 0;            // of an element in its list
        std::vector<std::string> keys{};  // of an object, in order; the last is the current one
        std::size_t count = 0;            // of a list's elements so far
    };

    // "", "methods" or "methods[3]"; formed only for a message.
    std::string PathOf(std::size_t level) const {
        switch (levels_[level].kind) {
            case Kind::Top: return {};
            case Kind::List: return levels_[level].name;
            case Kind::Element: break;
        }
        return ElementPath(levels_[level - 1].name, levels_[level].index);
    }

    // A container inside a member, built whole.
    struct Nested {
        json* value;
        std::size_t index;  // in a parent array
        std::string key;    // in a parent object
        std::size_t count = 0;
    };

    const std::string& CurrentKey() const { return levels_.back().keys.back(); }

    // Where the token that the parser has just read starts: at the first
    // byte since the last token that is no blank, "," or ":".
    TextPlace TokenPlace() {
        std::size_t start = scanFrom_;
        while (start < text_.size() && BetweenTokens(text_[start])) ++start;
        scanFrom_ = TokenEnd(text_, start);
        return lines_.At(start);
    }

    bool Value(json value) {
        const TextPlace place = TokenPlace();
        if (!nested_.empty()) {
            Place(std::move(value), place);
            return true;
        }
        Hand(std::move(value), place);
        return true;
    }

    // A complete value at one of the streamed levels.
    void Hand(json value, TextPlace place) {
        if (levels_.empty()) {
            top_ = std::move(value);  // not an object: the caller finds it
            topPlace_ = place;
            return;
        }
        Level& level = levels_.back();
        switch (level.kind) {
            case Kind::Top: members_.TopMember(CurrentKey(), std::move(value), {keyPlace_, place}); break;
            case Kind::Element: members_.ElementMember(CurrentKey(), std::move(value), {keyPlace_, place}); break;
            case Kind::List: members_.OtherElement(Name(level), level.count++, std::move(value), place); break;
        }
    }

    static std::string_view Name(const Level& list) { return list.name; }

    bool Open(json container) {
        const TextPlace place = TokenPlace();
        if (levels_.size() + nested_.size() >= kMostNesting) return TooDeep(place);
        if (!nested_.empty()) return OpenNested(std::move(container), place);
        const bool object = container.is_object();
        if (levels_.empty()) {
            if (!object) return OpenNested(std::move(container), place);
            topIsObject_ = true;
            members_.TopStart(place);
            levels_.push_back(Level{Kind::Top});
            return true;
        }
        Level& level = levels_.back();
        if (level.kind == Kind::Top && !object &&
            std::find(lists_.begin(), lists_.end(), CurrentKey()) != lists_.end()) {
            members_.ValuePlace(CurrentKey(), {keyPlace_, place});
            levels_.push_back(Level{Kind::List, CurrentKey()});
            return true;
        }
        if (level.kind == Kind::List && object) {
            const std::size_t index = level.count++;
            members_.ElementStart(Name(level), index, place);
            // The keys of one element at a time, in storage that is kept.
            Level element{Kind::Element, {}, index, std::move(spareKeys_)};
            element.keys.clear();
            levels_.push_back(std::move(element));
            return true;
        }
        return OpenNested(std::move(container), place);
    }

    bool Close() {
        TokenPlace();
        if (!nested_.empty()) {
            nested_.pop_back();
            if (nested_.empty()) Hand(std::move(nestedRoot_), nestedPlace_);
            return true;
        }
        const Kind closed = levels_.back().kind;
        if (closed == Kind::Element) spareKeys_ = std::move(levels_.back().keys);
        levels_.pop_back();
        if (closed == Kind::Element) members_.ElementEnd();
        return true;
    }

    // Refused before it is built, so that a deep nest costs neither time nor memory.
    bool TooDeep(TextPlace place) {
        error_ = Problem{NestedPath(),
                         "arrays and objects nested more than " + std::to_string(kMostNesting) +
                             " deep; a description nests " + std::to_string(kDescriptionNesting) + " deep at most",
                         std::string(kInvalidJson), place};
        return false;
    }

    // Containers inside a member are built as the parser's builders would.
    bool OpenNested(json container, TextPlace place) {
        json* value = Place(std::move(container), place);
        const bool inArray = nested_.size() > 0 && nested_.back().value->is_array();
        const std::size_t index = inArray ? nested_.back().count - 1 : 0;
        std::string key = nested_.empty() || inArray ? std::string() : nestedKey_;
        nested_.push_back(Nested{value, index, std::move(key)});
        return true;
    }

    json* Place(json value, TextPlace place) {
        if (nested_.empty()) {
            nestedRoot_ = std::move(value);
            nestedPlace_ = place;
            return &nestedRoot_;
        }
        Nested& parent = nested_.back();
        if (parent.value->is_array()) {
            ++parent.count;
            parent.value->push_back(std::move(value));
            return &parent.value->back();
        }
        members_.ValuePlace(MemberPath(NestedPath(), nestedKey_), {nestedKeyPlace_, place});
        *member_ = std::move(value);
        return member_;
    }

    // The member is made here, null until its value comes, so that one
    // lookup both finds a key given twice and places the value.
    bool NestedKey(std::string& key, TextPlace place) {
        const auto [member, added] = nested_.back().value->get_ref<json::object_t&>().try_emplace(key);
        if (!added) {
            error_ = Problem{MemberPath(NestedPath(), key), "key given twice", std::string(kKeyTwice), place};
            return false;
        }
        member_ = &member->second;
        nestedKey_ = std::move(key);
        nestedKeyPlace_ = place;
        return true;
    }

    std::string NestedPath() const {
        std::string path = levels_.empty() ? std::string() : PathOf(levels_.size() - 1);
        if (!levels_.empty() && levels_.back().kind != Kind::List) path = MemberPath(path, CurrentKey());
        if (!levels_.empty() && levels_.back().kind == Kind::List) path = ElementPath(path, levels_.back().count);
        for (std::size_t i = 1; i < nested_.size(); ++i)
            path = nested_[i - 1].value->is_array() ? ElementPath(path, nested_[i].index)
                                                    : MemberPath(path, nested_[i].key);
        return path;
    }

    std::string_view text_;
    std::initializer_list<std::string_view> lists_;
    JsonMembers& members_;
    LineCounter lines_;
    std::size_t scanFrom_;  // the end of the last token handed on
    TextPlace keyPlace_;  // of the member of a streamed level being read
    TextPlace nestedPlace_;
    TextPlace nestedKeyPlace_;
    TextPlace topPlace_;
    std::vector<Level> levels_;
    std::vector<std::string> spareKeys_;
    std::vector<Nested> nested_;
    json nestedRoot_;
    std::string nestedKey_;
    json* member_ = nullptr;  // made by the last nested key, waiting for its value
    json top_;  // the whole document when its top is not an object
    bool topIsObject_ = false;
    std::optional<Problem> error_;

public:
    // Nothing when the top of the document was an object.
    std::optional<std::string_view> OtherTop() const {
        if (topIsObject_) return std::nullopt;
        return JsonKind(top_);
    }

    TextPlace TopPlace() const { return topPlace_; }
};

}  // namespace

std::string MemberPath(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string ElementPath(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

std::string_view JsonKind(const json& value) {
    switch (value.type()) {
        case json::value_t::object: return "an object";
        case json::value_t::array: return "an array";
        case json::value_t::string: return "a string";
        case json::value_t::boolean: return "true or false";
        case json::value_t::null: return "null";
        default: return "a number";
    }
}

std::optional<Problem> StreamJson(std::string_view text, std::initializer_list<std::string_view> lists,
                                  JsonMembers& members) {
    Reader reader(text, lists, members);
    if (!json::sax_parse(text.data(), text.data() + text.size(), &reader))
        return reader.Error() ? *reader.Error() : Problem{"", "invalid JSON", std::string(kInvalidJson)};
    if (const auto other = reader.OtherTop())
        return Problem{"", "expected an object at the top, found " + std::string(*other), std::string(kInvalidJson),
                       reader.TopPlace()};
    return std::nullopt;
}

}  // namespace quorvex
