#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex {

// The text held in a fixed-size field: up to its terminator, and never past
// the field's end even if a terminator is missing.
std::string_view FieldText(std::span<const char> field) noexcept;

template <std::size_t N>
std::string_view FieldText(const char (&field)[N]) noexcept {
    return FieldText(std::span<const char>(field, N));
}

// Copies as much of the text as the field holds, at most N - 1 characters,
// and terminates it. Returns the number of characters copied.
std::size_t CopyToField(std::span<char> field, std::string_view text) noexcept;

template <std::size_t N>
std::size_t CopyToField(char (&field)[N], std::string_view text) noexcept {
    return CopyToField(std::span<char>(field, N), text);
}

// The ASCII letters in lower case; every other byte as it is.
char AsciiLower(char c) noexcept;

// The text with its ASCII letters in upper case.
std::string AsciiUpper(std::string_view text);

// Compares after lower-casing the ASCII letters; other bytes must match.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept;

// Whether `part` stands anywhere in `text`, after lower-casing the ASCII
// letters of both.
bool ContainsIgnoringAsciiCase(std::string_view text, std::string_view part) noexcept;

// Whether the text begins with the prefix, ASCII letters compared in
// either case.
bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix) noexcept;

// The text without the blanks and tabs at its ends.
std::string_view TrimBlanks(std::string_view text) noexcept;

// The parts one after another, `between` between each two.
std::string Joined(std::span<const std::string> parts, std::string_view between);

// Orders texts byte by byte after lower-casing the ASCII letters.
bool LessIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept;

// The first `part` at or after `from` that stands in an assembly line's code,
// with no ";" before it on its line: a comment that quotes it is passed over.
std::size_t FindInCode(std::string_view text, std::string_view part, std::size_t from = 0) noexcept;

// Whether two of the hashes are alike: for telling cheaply that names do
// not repeat, where alike hashes send the caller the slower, exact way.
bool AnyAlike(std::span<const std::size_t> hashes);

// Appends to `words` the runs of `text` between the characters that
// `separates` marks, as views into the text.
template <typename Separates>
void AppendWordViews(std::string_view text, Separates separates, std::vector<std::string_view>& words) {
    std::size_t start = 0;
    while (true) {
        while (start < text.size() && separates(text[start])) ++start;
        if (start == text.size()) return;
        std::size_t end = start;
        while (end < text.size() && !separates(text[end])) ++end;
        words.push_back(text.substr(start, end - start));
        start = end;
    }
}

// The text's lines as views, without a UTF-8 byte order mark before the
// first. Each LF ends a line, and a CR before it is taken off; an
// unterminated last line is kept as it is.
std::vector<std::string_view> SplitLineViews(std::string_view text);

// The same lines, kept as four bytes a line where views take sixteen, so
// that a text of many short lines is indexed in a small multiple of its
// size. A text of 4 GiB or more is refused with std::bad_alloc. The text
// must outlive the list.
class LineList {
public:
    class Iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using reference = std::string_view;
        using pointer = void;

        Iterator() = default;
        Iterator(const LineList* list, std::size_t index) noexcept : list_(list), index_(index) {}
        std::string_view operator*() const noexcept { return (*list_)[index_]; }
        std::string_view operator[](difference_type offset) const noexcept { return *(*this + offset); }
        Iterator& operator++() noexcept { return ++index_, *this; }
        Iterator operator++(int) noexcept { return {list_, index_++}; }
        Iterator& operator--() noexcept { return --index_, *this; }
        Iterator operator--(int) noexcept { return {list_, index_--}; }
        Iterator& operator+=(difference_type offset) noexcept {
            index_ = static_cast<std::size_t>(static_cast<difference_type>(index_) + offset);
            return *this;
        }
        Iterator& operator-=(difference_type offset) noexcept { return *this += -offset; }
        friend Iterator operator+(Iterator at, difference_type offset) noexcept { return at += offset; }
        friend Iterator operator+(difference_type offset, Iterator at) noexcept { return at += offset; }
        friend Iterator operator-(Iterator at, difference_type offset) noexcept { return at -= offset; }
        friend difference_type operator-(const Iterator& a, const Iterator& b) noexcept {
            return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
        }
        friend bool operator==(const Iterator& a, const Iterator& b) noexcept { return a.index_ == b.index_; }
        friend auto operator<=>(const Iterator& a, const Iterator& b) noexcept { return a.index_ <=> b.index_; }

    private:
        const LineList* list_ = nullptr;
        std::size_t index_ = 0;
    };

    explicit LineList(std::string_view text);

    std::size_t size() const noexcept { return starts_.size() - 1; }
    bool empty() const noexcept { return size() == 0; }
    std::string_view operator[](std::size_t index) const noexcept {
        const std::uint32_t begin = starts_[index], end = starts_[index + 1];
        std::size_t size = end - begin;
        const char* const line = text_.data() + begin;
        if (size > 0 && line[size - 1] == '\n') --size;
        else if (!dropFinalCarriageReturn_) return {line, size};
        if (size > 0 && line[size - 1] == '\r') --size;
        return {line, size};
    }
    std::string_view back() const noexcept { return (*this)[size() - 1]; }
    // The line's first byte before any break is taken off: its LF, or CR,
    // when the line is empty. Every line has one.
    char FirstByte(std::size_t index) const noexcept { return text_[starts_[index]]; }
    Iterator begin() const noexcept { return {this, 0}; }
    Iterator end() const noexcept { return {this, size()}; }

    // The text after any byte order mark.
    std::string_view Text() const noexcept { return text_; }
    // Takes a CR off an unterminated last line too.
    void DropFinalCarriageReturn() noexcept { dropFinalCarriageReturn_ = true; }

private:
    std::string_view text_;
    std::vector<std::uint32_t> starts_;  // where each line starts, then the text's end
    bool dropFinalCarriageReturn_ = false;
};

}  // namespace quorvex
