/*
 * Compares, searches, copies and splits text byte by byte, with case folded for ASCII letters
 * alone and no locale involved. The case-blind comparisons go through LowerByte, so equality and
 * order agree with each other. Functions that return views point into the caller's bytes, which
 * must stay alive. LineList's constructor builds the table of offsets that its accessors in the
 * header read in pairs.
 */
#include "common/text.hpp"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace quorvex {
namespace {

// Works on unsigned bytes, since plain char may be signed: a byte such as 0xC4 then sorts after
// the ASCII letters instead of before them.
unsigned char LowerByte(char c) noexcept {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

// Counted with memchr, which scans far faster than a loop over the bytes.
std::size_t LineBreakCount(std::string_view text) noexcept {
    std::size_t count = 0;
    const char* const end = text.data() + text.size();
    // `at` lands on a break, then the loop header steps past it and counts it. "a\nb\n" gives 2.
    // The null of a failed search must leave the loop before that step.
    for (const char* at = text.data(); at != end; ++at, ++count) {
        at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
        if (!at) break;
    }
    return count;
}

}  // namespace

char AsciiLower(char c) noexcept {
    return static_cast<char>(LowerByte(c));
}

std::string_view FieldText(std::span<const char> field) noexcept {
    const void* end = std::memchr(field.data(), '\0', field.size());
    return {field.data(), end ? static_cast<std::size_t>(static_cast<const char*>(end) - field.data()) : field.size()};
}

std::size_t CopyToField(std::span<char> field, std::string_view text) noexcept {
    // Without this, size() - 1 would wrap for an empty field.
    if (field.empty()) return 0;
    // One place is kept for the terminator: a field of 4 takes "abc" from "abcdef". A result below
    // the text's size tells the caller of the cut.
    const std::size_t count = std::min(text.size(), field.size() - 1);
    std::copy_n(text.data(), count, field.data());
    field[count] = '\0';
    return count;
}

std::string AsciiUpper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept {
    // Folding never changes a length, so texts of different sizes cannot match.
    if (a.size() != b.size()) return false;
    // Most bytes compared are alike as they stand.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && LowerByte(a[i]) != LowerByte(b[i])) return false;
    return true;
}

bool ContainsIgnoringAsciiCase(std::string_view text, std::string_view part) noexcept {
    if (part.size() > text.size()) return false;
    for (std::size_t at = 0; at + part.size() <= text.size(); ++at)
        if (LowerByte(text[at]) == LowerByte(part[0]) && EqualIgnoringAsciiCase(text.substr(at, part.size()), part))
            return true;
    return part.empty();
}

std::string_view TrimBlanks(std::string_view text) noexcept {
    // Loops rather than find_first_not_of, which calls memchr for every byte.
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix) noexcept {
    return text.size() >= prefix.size() && EqualIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

std::string Joined(std::span<const std::string> parts, std::string_view between) {
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Empty parts keep their separators: "a", "" and "b" joined by "," give "a,,b".
        if (i > 0) joined += between;
        joined += parts[i];
    }
    return joined;
}

bool LessIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept {
    // Folding to lower case puts "_" before the letters, where upper case would put it after them.
    // A text that is the beginning of another comes first.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return LowerByte(x) < LowerByte(y); });
}

std::vector<std::string_view> SplitLineViews(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<std::string_view> lines;
    // One more than the breaks, for a last line without one.
    lines.reserve(LineBreakCount(text) + 1);
    // A final LF adds no empty line after it: "a\n" is one line, "a\n\n" two.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        std::string_view line = text.substr(start, end - start);
        // Takes off a single CR, so "a\r\r\n" keeps one.
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::size_t FindInCode(std::string_view text, std::string_view part, std::size_t from) noexcept {
    for (std::size_t at = text.find(part, from); at != std::string_view::npos; at = text.find(part, at + 1)) {
        const std::size_t lineStart = text.rfind('\n', at) + 1;  // npos + 1 is 0: the first line
        // Without a ";" the search gives npos, the largest value, and the match stands. In ";
        // foo\nfoo" the match at 2 has a ";" at 0 and is passed over; the one at 6 is returned. A
        // ";" inside quotes counts as well.
        if (text.find(';', lineStart) >= at) return at;
    }
    return std::string_view::npos;
}

bool AnyAlike(std::span<const std::size_t> hashes) {
    // A table open-addressed by the hashes.
    std::size_t capacity = 16;
    while (capacity < 2 * hashes.size()) capacity *= 2;
    // At least twice as many slots as hashes, so probing always meets an empty one. The size is a
    // power of two, which lets a mask stand for the remainder: 9 hashes get 32 slots.
    std::vector<std::size_t> table(capacity, 0);  // 0: an empty slot; a hash of 0 is counted as 1
    for (std::size_t hash : hashes) {
        // Hashes 0 and 1 thus count as alike, which costs the caller no more than the slower
        // check.
        hash = hash == 0 ? 1 : hash;
        std::size_t slot = hash & (capacity - 1);
        // Equal hashes start at the same slot and nothing is removed, so an earlier equal one is
        // met before an empty slot.
        for (; table[slot] != 0; slot = (slot + 1) & (capacity - 1))
            if (table[slot] == hash) return true;
        table[slot] = hash;
    }
    return false;
}

LineList::LineList(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    // Keeps each offset, the text's end included, within 32 bits.
    if (text.size() >= std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
    text_ = text;
    // One pass: room for lines of 32 bytes on average, which class files
    // exceed, and the vector grows for a text of shorter lines.
    starts_.reserve(text.size() / 32 + 2);
    // Stands even for an empty text, so that size(), one less than the entries, gives 0 there.
    starts_.push_back(0);
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    for (const char* at = begin; at != end;) {
        const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
        at = found ? static_cast<const char*>(found) + 1 : end;
        // Each entry ends one line and starts the next: "a\nbc" gives 0, 2, 4, which is two lines.
        starts_.push_back(static_cast<std::uint32_t>(at - begin));
    }
}

}  // namespace quorvex
