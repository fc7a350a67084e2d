/*
 * Records where the values of a description stand in its text, then turns a field path such as
 * "methods[2].name" back into a line and column. The elements of both lists share one flat run of
 * entries: an element's own entry comes first, its members follow, and a per-list index tells
 * where each element starts. An element must therefore be recorded before its members, and its
 * members before the next element. A lookup that misses falls back outward, to an enclosing value
 * and at last to the top object.
 */
#include "description/description_places.hpp"

#include <algorithm>
#include <array>
#include <charconv>

namespace quorvex {
namespace {

// A key's position plus one is its number in the entries: "name" is 1, "set" is 9. More than 255
// keys would not fit the byte.
constexpr std::array<std::string_view, 9> kElementKeys = {"name", "proto", "description", "doc",     "override",
                                                          "type", "value", "get",         "set"};

std::uint8_t KeyNumber(std::string_view key) {
    const auto found = std::find(kElementKeys.begin(), kElementKeys.end(), key);
    return found == kElementKeys.end() ? 0 : static_cast<std::uint8_t>(found - kElementKeys.begin() + 1);
}

// The path without its last member: "doc.params.A" gives "doc.params".
std::string_view Enclosing(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : path.substr(0, dot);
}

std::string_view ListName(DescriptionPlaces::List list) {
    return list == DescriptionPlaces::List::Methods ? "methods" : "variables";
}

}  // namespace

DescriptionPlaces::Entry DescriptionPlaces::EntryOf(TextPlace place, std::uint8_t key) {
    return {static_cast<std::uint32_t>(place.line), static_cast<std::uint32_t>(place.column), key};
}

void DescriptionPlaces::Named(std::string path, MemberPlace place) {
    named_.push_back({std::move(path), static_cast<std::uint32_t>(place.value.line),
                      static_cast<std::uint32_t>(place.value.column), static_cast<std::uint32_t>(place.key.line),
                      static_cast<std::uint32_t>(place.key.column)});
}

void DescriptionPlaces::Element(List list, TextPlace object) {
    // Taken before the push, so the index is that of the object's own entry.
    firstEntry_[static_cast<int>(list)].push_back(entries_.size());
    entries_.push_back(EntryOf(object, 0));
}

void DescriptionPlaces::Member(std::string_view key, TextPlace value) {
    // An unlisted key must not be stored: its number 0 would read as the start of another element
    // and cut the search short.
    if (const std::uint8_t number = KeyNumber(key)) entries_.push_back(EntryOf(value, number));
}

TextPlace DescriptionPlaces::FindNamed(std::string_view path) const {
    // "doc.params.A" is tried first, then "doc.params", then "doc"; a path without a dot ends the
    // loop.
    for (; !path.empty(); path = Enclosing(path))
        for (const NamedPlace& named : named_)
            if (named.path == path) return {named.line, named.column};
    return top_;
}

TextPlace DescriptionPlaces::FindInElement(const Located& element) const {
    const std::size_t first = firstEntry_[static_cast<int>(element.list)][element.index];
    // A rest of "doc.params.A" is looked up as "doc", number 4; an empty rest gives 0 and so the
    // element's object.
    const std::uint8_t number = KeyNumber(element.rest.substr(0, element.rest.find('.')));
    // The element's members follow its own entry, up to the next element's.
    for (std::size_t i = first + 1; number != 0 && i < entries_.size() && entries_[i].key != 0; ++i)
        if (entries_[i].key == number) return {entries_[i].line, entries_[i].column};
    return {entries_[first].line, entries_[first].column};
}

TextPlace DescriptionPlaces::Find(std::string_view where) const {
    for (const List list : {List::Methods, List::Variables}) {
        const std::string_view name = ListName(list);
        if (!where.starts_with(name) || where.size() <= name.size() || where[name.size()] != '[') continue;
        std::size_t index = 0;
        const char* digits = where.data() + name.size() + 1;
        const auto [end, error] = std::from_chars(digits, where.data() + where.size(), index);
        // A missing or overflowing number, a missing bracket or an unrecorded index gives the
        // place of the whole list. The end is tested before it is read.
        if (error != std::errc() || end == where.data() + where.size() || *end != ']' ||
            index >= firstEntry_[static_cast<int>(list)].size())
            return FindNamed(name);
        std::string_view rest = where.substr(static_cast<std::size_t>(end - where.data()) + 1);
        if (rest.starts_with('.')) rest.remove_prefix(1);
        // A value inside a member, such as "doc.params.A", is named whole.
        if (rest.find('.') != std::string_view::npos)
            for (std::string_view path = where; path.size() > name.size(); path = Enclosing(path))
                for (const NamedPlace& named : named_)
                    if (named.path == path) return {named.line, named.column};
        return FindInElement({list, index, rest});
    }
    return FindNamed(where);
}

TextPlace DescriptionPlaces::FindKey(std::string_view where) const {
    // A key line of 0 counts as no key place.
    for (const NamedPlace& named : named_)
        if (named.path == where && named.keyLine != 0) return {named.keyLine, named.keyColumn};
    return Find(where);
}

}  // namespace quorvex
