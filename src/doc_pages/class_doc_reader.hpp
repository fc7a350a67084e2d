#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.hpp"

#include "doc_pages/class_doc.hpp"

namespace quorvex::doc_pages {

struct LineWarning {
    std::size_t line;  // counted from 1
    std::string message;
    std::string_view code;  // of the warning codes
};

// Warnings in order: first those of texts that do not end with "..", kept as
// three numbers each and worded only when asked for, since a file of
// nothing but such tags gives one per line; then any others.
class LineWarnings {
public:
    class Iterator {
    public:
        using difference_type = std::ptrdiff_t;
        using value_type = LineWarning;
        Iterator() = default;
        Iterator(const LineWarnings* all, std::size_t index) : all_(all), index_(index) {}
        LineWarning operator*() const { return (*all_)[index_]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        const LineWarnings* all_ = nullptr;
        std::size_t index_ = 0;
    };

    // Of the text of the tag `tagName` (DESCRIPTION, PARAM or RETURN, in any case) at
    // `tagLine`, read up to `lastLine`; both counted from 1.
    void AddUnendedText(std::string_view tagName, std::size_t tagLine, std::size_t lastLine);
    void push_back(LineWarning warning) { others_.push_back(std::move(warning)); }

    std::size_t size() const { return unended_.size() + others_.size(); }
    bool empty() const { return size() == 0; }
    LineWarning operator[](std::size_t index) const;
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

private:
    struct UnendedText {
        std::size_t tagLine;
        std::size_t lastLine;
        std::uint8_t tag;  // of kUnendedTags
    };
    std::vector<UnendedText> unended_;
    std::vector<LineWarning> others_;
};

struct ReadDoc {
    std::optional<ClassDoc> doc;     // empty: not a class file of this tool
    std::string notClassFile;        // why, when `doc` is empty
    LineWarnings warnings;
};

// Reads the documentation blocks and the declarations of a class file,
// written by this tool and perhaps edited by hand. A text runs from its tag
// to "..", which may stand on any later comment line; a text that never
// gets there ends before the next tag, separator or code line, with a
// warning naming the tag's line. CRLF line breaks are read as LF.
ReadDoc ReadClassDoc(std::string_view text);

// The same, from the text's lines.
ReadDoc ReadClassDoc(LineList lines);

// Only the documentation blocks, with the same warnings: the header's texts
// and every procedure's block, without the members of the CLASS structure,
// which a reader of the declarations takes from the file itself.
ReadDoc ReadDocBlocks(std::string_view text);
ReadDoc ReadDocBlocks(LineList lines);

}  // namespace quorvex::doc_pages
