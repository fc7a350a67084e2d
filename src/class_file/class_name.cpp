/*
 * Finds the class and parent names at the head of a class file and leaves the rest unread.
 * ClassHeadOfClassFile goes line by line to the first CLASS line with a name before a comma, then
 * gives the text after it to ParentInLines, which takes the first line with code. The text may be
 * a piece that stops mid-line: a parent's line counts only once its line break is there, and until
 * then the head comes back with `complete` false, so a caller can ask again with more text.
 */
#include "class_file/class_name.hpp"

#include <algorithm>

namespace quorvex::class_file {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool StartsWithClassKeyword(std::string_view line) {
    constexpr std::string_view kKeyword = "CLASS";
    // The size test comes first so that the character after the keyword can be read; "CLASSES x,"
    // fails here, as its sixth character is no blank.
    if (line.size() <= kKeyword.size() || !IsBlank(line[kKeyword.size()])) return false;
    for (std::size_t i = 0; i < kKeyword.size(); ++i)
        if ((line[i] & ~0x20) != kKeyword[i]) return false;
    return true;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// The parent that the first line with code in `text` names, or nothing
// while `text` has no such line; blank lines and comments are passed over.
std::optional<std::string> ParentInLines(std::string_view text) {
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = Trim(text.substr(start, end - start));
        // With no line break found, `end` is the text's size, and a name such as "Sha" could still
        // grow into "Shape".
        if (end == text.size()) return std::nullopt;  // a line not yet whole
        start = end + 1;
        const std::string_view code = Trim(line.substr(0, line.find(';')));
        if (code.empty()) continue;
        const std::size_t marker = code.find("<>");
        // An empty name, unlike nullopt, is an answer: the line is whole and names no parent.
        if (marker == std::string_view::npos) return std::string();
        const std::string_view before = Trim(code.substr(0, marker));
        return std::string(before.substr(0, before.find_first_of(" \t")));
    }
    return std::nullopt;
}

}  // namespace

std::optional<ClassHead> ClassHeadOfClassFile(std::string_view text) {
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t lineStart = start;
        while (start < text.size() && IsBlank(text[start])) ++start;
        const std::size_t end = std::min(text.find('\n', start), text.size());
        // Most lines are comments: only a line that starts with C is trimmed and looked at.
        const bool candidate = start < end && (text[start] & ~0x20) == 'C';
        const std::string_view line = candidate ? Trim(text.substr(start, end - start)) : std::string_view();
        // This can be one past the text's size, where substr would throw; hence the test of
        // `start` before ParentInLines is called.
        start = end + 1;
        if (!StartsWithClassKeyword(line)) continue;
        const std::string_view operands = line.substr(5);
        const std::size_t comma = operands.find(',');
        if (comma == std::string_view::npos) continue;
        const std::string_view name = Trim(operands.substr(0, comma));
        if (name.empty()) continue;
        ClassHead head{std::string(name), {}, false, lineStart};
        if (start < text.size())
            if (std::optional<std::string> parent = ParentInLines(text.substr(start))) {
                head.parentName = std::move(*parent);
                head.complete = true;
            }
        return head;
    }
    return std::nullopt;
}

std::optional<std::string> ClassNameOfClassFile(std::string_view text) {
    std::optional<ClassHead> head = ClassHeadOfClassFile(text);
    if (!head) return std::nullopt;
    return std::move(head->className);
}

}  // namespace quorvex::class_file
