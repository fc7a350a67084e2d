#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quorvex::doc_pages {

// What a class file documents, as its blocks and declarations give it. Texts
// are Windows-1252 as in the file; an empty optional is a text that was
// left as its placeholder, or is missing.
struct ParamDoc {
    std::string name;
    std::string text;
};

struct MethodDoc {
    std::string title;  // as the #METHOD line names it
    std::string list;   // what its parentheses hold
    std::optional<std::string> description{};
    std::vector<ParamDoc> params{};
    bool paramPlaceholder = false;  // the #PARAM placeholder is still there
    std::optional<std::string> returns{};
    std::size_t line = 0;  // of the #METHOD tag, counted from 1
    std::string overrides{};  // the class whose method it overrides, from its #OVERRIDES tag; empty: none
    bool abstract = false;    // its block has the #ABSTRACT tag
};

struct MemberMethod {
    std::string name;
    std::string proto;    // the parameters after lpTHIS, as its TYPEDEF gives them
    std::string comment;  // after the ";" of its CMETHOD line
};

struct MemberVariable {
    std::string name;
    std::string type;   // DWORD, WORD or BYTE; else the directive as written
    std::string value;  // from the initialisation data
};

struct ClassDoc {
    std::string name{};    // as the CLASS line names it
    std::string parent{};  // empty: none
    std::optional<std::string> version{};
    std::optional<std::string> author{};
    std::optional<std::string> date{};
    std::optional<std::string> description{};
    std::vector<MemberMethod> methods{};
    std::vector<MemberVariable> variables{};
    std::vector<MethodDoc> procedures{};  // every #METHOD block in file order
    bool abstract = false;  // the header has the #ABSTRACT tag

    // Said so, or with an abstract method of its own.
    bool IsAbstract() const {
        if (abstract) return true;
        for (const MethodDoc& procedure : procedures)
            if (procedure.abstract) return true;
        return false;
    }
    // The lines of the header's tags, counted from 1; 0 where there is none.
    std::size_t versionLine = 0, authorLine = 0, dateLine = 0, descriptionLine = 0;
};

}  // namespace quorvex::doc_pages
