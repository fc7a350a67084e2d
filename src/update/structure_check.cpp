/*
 * Checks that two class files declare the same members in the same order. MemberLines reduces each
 * file to its declaring lines, tracking whether it is inside the init block, and FaultBetween
 * walks the two sequences in step up to the first difference. Lines that MemberLineAt does not
 * recognise are passed over, so they can differ freely. Both public overloads share the templates
 * and differ only in the string type of their lines.
 */
#include "update/structure_check.hpp"

#include "common/text.hpp"
#include "class_file/line_text.hpp"

namespace quorvex::update {

using class_file::CodeOf;
using class_file::WordViews;

namespace {

// A line that declares part of a member: what kind of line, and the name or
// type it holds.
struct MemberLine {
    // The kind decides what `name` holds: for 'I' it is the directive, such as "dd", and for 'M'
    // all the words after CMETHOD.
    char kind;  // 'T' TYPEDEF, 'M' CMETHOD, 'O' "dd offset", 'V' variable, 'I' initial value
    std::string name;
    std::size_t line;

    // Names compare with their case, as casemap:none has them; directives without.
    bool operator==(const MemberLine& other) const {
        // `line` takes no part, since equal members may stand at different lines in the two files.
        return kind == other.kind && (kind == 'I' ? EqualIgnoringAsciiCase(name, other.name) : name == other.name);
    }
};

bool IsDirective(std::string_view word) {
    return EqualIgnoringAsciiCase(word, "dd") || EqualIgnoringAsciiCase(word, "dw") ||
           EqualIgnoringAsciiCase(word, "db");
}

// Single spaces between the words make CMETHOD lines compare equal whatever their original
// spacing.
std::string Joined(const std::vector<std::string_view>& words, std::size_t from) {
    std::string joined;
    for (std::size_t w = from; w < words.size(); ++w) (joined += joined.empty() ? "" : " ") += words[w];
    return joined;
}

// The order of the tests matters: "dd offset X" also begins with a directive, so inside the init
// block it would pass for an initial value if 'O' were not tried first. "Id dd ?" outside the
// block gives 'V' with "Id"; "dd 5" inside it gives 'I' with "dd", so the value 5 is not compared.
std::optional<MemberLine> MemberLineAt(std::string_view line, std::size_t index, bool inInit) {
    const std::vector<std::string_view> words = WordViews(line);
    if (words.size() >= 2 && EqualIgnoringAsciiCase(words[1], "TYPEDEF")) return MemberLine{'T', std::string(words[0]), index};
    if (words.size() >= 2 && EqualIgnoringAsciiCase(words[0], "CMETHOD")) return MemberLine{'M', Joined(words, 1), index};
    if (words.size() >= 3 && EqualIgnoringAsciiCase(words[0], "dd") && EqualIgnoringAsciiCase(words[1], "offset"))
        return MemberLine{'O', std::string(words[2]), index};
    if (!inInit && words.size() == 3 && words[2] == "?" && IsDirective(words[1]))
        return MemberLine{'V', std::string(words[0]), index};
    if (inInit && !words.empty() && IsDirective(words[0])) return MemberLine{'I', std::string(words[0]), index};
    return std::nullopt;
}

// The flag is updated before the line is classified, and the two marker lines themselves yield no
// member.
template <typename Line>
std::vector<MemberLine> MemberLines(const std::vector<Line>& lines) {
    std::vector<MemberLine> members;
    bool inInit = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string code = CodeOf(lines[i]);
        if (EqualIgnoringAsciiCase(code, "BEGIN_INIT")) inInit = true;
        if (EqualIgnoringAsciiCase(code, "END_INIT")) inInit = false;
        if (std::optional<MemberLine> member = MemberLineAt(lines[i], i, inInit)) members.push_back(std::move(*member));
    }
    return members;
}

template <typename Line>
std::optional<StructureFault> FaultBetween(const std::vector<Line>& lines, const std::vector<Line>& generated) {
    const std::vector<MemberLine> found = MemberLines(lines), wanted = MemberLines(generated);
    // Runs to the longer sequence, so a missing or surplus member at the end is a fault too. With
    // three members found, four wanted and the first three equal, m is 3: the fault has
    // lines.size() on one side and the fourth wanted member's line on the other.
    for (std::size_t m = 0; m < found.size() || m < wanted.size(); ++m) {
        if (m < found.size() && m < wanted.size() && found[m] == wanted[m]) continue;
        return StructureFault{m < found.size() ? found[m].line : lines.size(),
                              m < wanted.size() ? wanted[m].line : generated.size()};
    }
    return std::nullopt;
}

}  // namespace

std::optional<StructureFault> FindStructureFault(const std::vector<std::string>& lines,
                                                 const std::vector<std::string>& generated) {
    return FaultBetween(lines, generated);
}

std::optional<StructureFault> FindStructureFault(const std::vector<std::string_view>& lines,
                                                 const std::vector<std::string_view>& generated) {
    return FaultBetween(lines, generated);
}

}  // namespace quorvex::update
