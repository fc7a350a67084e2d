#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvex {

// A place in a text: line and column (in bytes) counted from 1; line 0 is
// no place.
struct TextPlace {
    std::size_t line = 0;
    std::size_t column = 0;

    bool Known() const { return line != 0; }
    bool operator==(const TextPlace&) const = default;
};

// A field of a description as data, so that each front end names it in its
// own words: a key of an entry of one of the two lists (key "name" of the
// methods' entry 2), or a key of the description's top ("class"). With
// neither list nor key it is no field.
struct Subject {
    enum class List : std::uint8_t { None, Methods, Variables };
    List list = List::None;
    std::size_t entry = 0;
    std::string key{};  // inside an entry, a path such as "doc.params.A"

    static Subject Method(std::size_t entry, std::string key) { return {List::Methods, entry, std::move(key)}; }
    static Subject Variable(std::size_t entry, std::string key) { return {List::Variables, entry, std::move(key)}; }
    static Subject Top(std::string key) { return {List::None, 0, std::move(key)}; }

    bool IsField() const { return list != List::None || !key.empty(); }

    // The field as the description's text names it: "methods[2].name", "class".
    std::string Path() const {
        if (list == List::None) return key;
        std::string path = list == List::Methods ? "methods[" : "variables[";
        path += std::to_string(entry) + "]";
        return key.empty() ? path : path + "." + key;
    }

    bool operator==(const Subject&) const = default;
};

// A field that a message names by its path, which starts at byte `at`.
struct Mention {
    std::size_t at;
    Subject field;
};

// Where in a description something is wrong and what: `where` is a field
// such as "methods[1].name", which `subject` holds as data; or a line and
// column for a JSON syntax error, a procedure of a class file, or empty when
// the whole description is meant. `place` is where that stands in the
// description's text, once known. `code` names the kind of problem, such as
// "reserved-word"; `mentions` are the fields the message names, in order.
struct Problem {
    std::string where;
    std::string message;
    std::string code{};
    TextPlace place{};
    Subject subject{};
    std::vector<Mention> mentions{};
};

// A problem about a field; its `where` is the field's path.
inline Problem ProblemAbout(Subject subject, std::string message, std::string_view code) {
    std::string where = subject.Path();
    return {std::move(where), std::move(message), std::string(code), {}, std::move(subject)};
}

// Ends the problem's message with the path of a field it names.
inline void AppendField(Problem& problem, Subject field) {
    std::string path = field.Path();
    problem.mentions.push_back({problem.message.size(), std::move(field)});
    problem.message += path;
}

// "line 3, column 7", as a syntax error's `where` gives its place.
inline std::string PlaceText(const TextPlace& place) {
    return "line " + std::to_string(place.line) + ", column " + std::to_string(place.column);
}

}  // namespace quorvex
