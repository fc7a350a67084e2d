#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "description/text_place.hpp"
#include "model/class_description.hpp"

namespace quorvex {

// Where the values of a description stand in its text, kept as the loader
// reads them, so that a message about a field can name its line and
// column. The members of the two lists are kept small: a long list costs
// little.
class DescriptionPlaces {
public:
    enum class List : std::uint8_t { Methods, Variables };

    void Top(TextPlace object) { top_ = object; }
    // A member of the top-level object, or a value inside a member, by its path.
    void Named(std::string path, MemberPlace place);
    void Element(List list, TextPlace object);
    // A member of the last element; only the keys an element may have are kept.
    void Member(std::string_view key, TextPlace value);

    // The place of the field, such as "methods[2].name"; for a field that
    // the text lacks, the place of the object that lacks it.
    TextPlace Find(std::string_view where) const;
    // The place of the key of a member named by its path; of its value, or
    // of what Find gives, where that is not kept.
    TextPlace FindKey(std::string_view where) const;

private:
    struct Entry {
        std::uint32_t line;
        std::uint32_t column;
        std::uint8_t key;  // 0: the element's object; otherwise one more than the key's index
    };
    struct Located {
        List list;
        std::size_t index;
        std::string_view rest;  // after "methods[2]", without its "."
    };

    struct NamedPlace {
        std::string path;
        std::uint32_t line, column, keyLine, keyColumn;
    };

    static Entry EntryOf(TextPlace place, std::uint8_t key);
    TextPlace FindNamed(std::string_view path) const;
    TextPlace FindInElement(const Located& element) const;

    TextPlace top_;
    std::vector<NamedPlace> named_;
    std::vector<Entry> entries_;
    std::vector<std::size_t> firstEntry_[2];  // of each element of each list
};

}  // namespace quorvex
