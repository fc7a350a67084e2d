#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "description/text_place.hpp"
#include "model/class_description.hpp"

namespace quorvex {

// Takes a JSON document member by member while it is parsed: the members
// of the top-level object, and the elements of some of its arrays field by
// field, so that a long list never stands in memory as a whole document.
// A member whose value is an object or array (other than such a list) comes
// whole once it is complete.
// Each value comes with the place where it starts in the text, and a
// member's with its key's.
class JsonMembers {
public:
    virtual ~JsonMembers() = default;
    // The top-level object's "{".
    virtual void TopStart(TextPlace place) = 0;
    // A member of the top-level object.
    virtual void TopMember(std::string_view key, nlohmann::json value, MemberPlace place) = 0;
    // An element of a streamed list that is not an object.
    virtual void OtherElement(std::string_view list, std::size_t index, nlohmann::json value, TextPlace place) = 0;
    // An object element of a streamed list: its start, its members, its end.
    virtual void ElementStart(std::string_view list, std::size_t index, TextPlace place) = 0;
    virtual void ElementMember(std::string_view key, nlohmann::json value, MemberPlace place) = 0;
    virtual void ElementEnd() = 0;
    // The place of a value that is not handed on by itself: a streamed
    // list ("methods"), or a member of an object inside a member that comes
    // whole ("methods[0].doc.params.A"), told before that member.
    virtual void ValuePlace(std::string path, MemberPlace place) = 0;
};

// Parses the text, handing its members on as they come; `lists` names the
// top-level arrays whose elements are streamed. Gives the first problem:
// a syntax error with its line and column, or a key that its object already
// has, with its path. What the callbacks throw goes through.
std::optional<Problem> StreamJson(std::string_view text, std::initializer_list<std::string_view> lists,
                                  JsonMembers& members);

// Paths of fields for messages: "methods" and "name" give "methods.name",
// "" and "class" give "class"; "methods" and 3 give "methods[3]".
std::string MemberPath(const std::string& path, std::string_view key);
std::string ElementPath(const std::string& path, std::size_t index);

// "an object", "a string" ...: what a value is, for messages.
std::string_view JsonKind(const nlohmann::json& value);

}  // namespace quorvex
