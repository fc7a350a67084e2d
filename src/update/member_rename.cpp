#include "update/member_rename.hpp"

#include <algorithm>
#include <optional>
#include <variant>
#include <vector>

#include "class_file/class_blocks.hpp"
#include "class_file/class_file_reader.hpp"
#include "class_file/line_text.hpp"
#include "common/cp1252.hpp"
#include "common/text.hpp"
#include "model/accessors.hpp"
#include "model/records.hpp"
#include "writer/class_file_layout.hpp"

namespace quorvex::update {

using class_file::ReadClass;
using class_file::ReadClassFile;
using class_file::Block;
using class_file::SplitFile;
using class_file::SplitBlocks;
using class_file::TextLines;
using class_file::SplitLines;
using class_file::JoinLines;
using class_file::Collapse;
using class_file::Words;

namespace {

using class_file::IsNameCharacter;

constexpr TypeCode kTypes[] = {TypeCode::Dword, TypeCode::Word, TypeCode::Byte};

// Replaces the first occurrence of the name `from`, as a whole name, from `start` on.
bool ReplaceName(std::string& line, std::string_view from, std::string_view to, std::size_t start = 0) {
    // The match is case-sensitive. Renaming "Count" passes over "CountMax" and "MyCount" and
    // searches on one character later; if no whole name is left, the line stays as it was and the
    // result is false.
    for (std::size_t at = line.find(from, start); at != std::string::npos; at = line.find(from, at + 1)) {
        const std::size_t end = at + from.size();
        if ((at > 0 && IsNameCharacter(line[at - 1])) || (end < line.size() && IsNameCharacter(line[end]))) continue;
        line.replace(at, from.size(), to);
        return true;
    }
    return false;
}

// Letter case is ignored, so "DD" and "dd" count alike.
bool IsDirective(std::string_view word) {
    return std::any_of(std::begin(kTypes), std::end(kTypes),
                       [&](TypeCode type) { return EqualIgnoringAsciiCase(word, DirectiveText(type)); });
}

// Whether the text before a "." names a field of the class's object: "[edi]", "(Point PTR [edi])", "[edi + Point".
bool ReachesField(std::string_view before, std::string_view className) {
    while (!before.empty() && (before.back() == ' ' || before.back() == '\t')) before.remove_suffix(1);
    // A closing bracket or parenthesis is enough; what stands inside it is not looked at. Only the
    // form without one, as in "[edi + Point", needs the class name, and there "MyPoint" does not
    // pass for "Point".
    if (before.ends_with(']') || before.ends_with(')')) return true;
    return before.ends_with(className) &&
           (before.size() == className.size() || !IsNameCharacter(before[before.size() - className.size() - 1]));
}

// Renames every use of the field `from` in the line.
void RenameFieldUses(std::string& line, std::string_view from, std::string_view to, std::string_view className) {
    std::size_t at = line.find(from);
    while (at != std::string::npos) {
        const std::size_t end = at + from.size();
        // The dot must stand directly before the name. With the field "Count", "[edi].Count"
        // matches, while "[edi].CountMax" and a plain local "Count" do not.
        const bool whole = at > 0 && line[at - 1] == '.' && (end == line.size() || !IsNameCharacter(line[end]));
        if (whole && ReachesField(std::string_view(line).substr(0, at - 1), className)) {
            line.replace(at, from.size(), to);
            // The search resumes behind the new text, so a new name that contains the old one is
            // not renamed again: "x" to "x.x" would otherwise never end.
            at = line.find(from, at + to.size());
        } else {
            at = line.find(from, at + 1);
        }
    }
}

// What a method's procedure name ends in: a stub's, or an abstract method's.
constexpr std::string_view kProcedureTails[] = {"_Funct", kAbstractTail};

// A line of the declarations that names a method or a variable, and where
// the name sorts.
struct Slot {
    std::size_t line;
    std::string name;
};

// Renames in the lines of one class file, whose blocks are known.
class Renamer {
public:
    // Both the lines and the blocks are held by reference and must outlive the Renamer. Lines are
    // only edited or swapped, never added or removed, so the index ranges of the blocks hold
    // through all the renames.
    Renamer(std::vector<std::string>& lines, const std::vector<Block>& blocks, std::string className)
        : lines_(lines), blocks_(blocks), className_(className), prefix_(ClassPrefix(className)), origin_(lines.size()) {
        for (std::size_t i = 0; i < origin_.size(); ++i) origin_[i] = i;
    }

    // For each line, the index it had before the renames moved it.
    const std::vector<std::size_t>& Origin() const { return origin_; }

    void RenameMethod(const std::string& from, const std::string& to) {
        const auto renamed = [&](const std::string& lead, const std::string& trail) {
            return [=, this](std::size_t i) {
                const std::vector<std::string> words = Words(lines_[i]);
                const std::string old = prefix_ + from + trail;
                if (lead.empty()
                        ? !(words.size() >= 2 && words[0] == old && EqualIgnoringAsciiCase(words[1], "TYPEDEF"))
                        : !(words.size() >= 3 && words[2] == old && Lead(words, lead)))
                    return false;
                return ReplaceName(lines_[i], old, prefix_ + to + trail);
            };
        };
        RenameIn(TypedefSlots(), renamed("", "Pto"));
        // An abstract method's slot holds its _Abstract procedure.
        for (const std::string_view tail : kProcedureTails) RenameIn(OffsetSlots(), renamed("dd offset", std::string(tail)));
        RenameIn(MemberSlots(), [&](std::size_t i) {
            const std::vector<std::string> words = Words(lines_[i]);
            return words.size() >= 2 && words[1] == from &&
                   ReplaceName(lines_[i], from, to, lines_[i].find(words[0]) + words[0].size());
        });
        RenameIn(OwnStoreSlots(), [&](std::size_t i) { return RenameStore(i, from, to); });
        for (const std::string_view tail : kProcedureTails)
            for (const Block& block : blocks_) {
                const std::string name = Collapse(prefix_ + from + std::string(tail));
                if (block.name != name && !block.name.starts_with(name + "#")) continue;
                for (std::size_t i = block.first; i < block.first + block.lines.size(); ++i)
                    RenameInProcedure(i, from, to, tail);
            }
    }

    void RenameVariable(const VariableDescription& variable, const std::string& to) {
        const std::vector<Slot> members = VariableSlots();
        // One past the last line stands for "not found". SortRenamed then finds no such slot and
        // gives {0, 0}, which makes the move of the value line below do nothing.
        std::size_t renamedLine = lines_.size();
        for (const Slot& slot : members)
            if (slot.name == variable.name && ReplaceName(lines_[slot.line], variable.name, to))
                renamedLine = slot.line;
        // The initial values carry no names: the first value line belongs to the first variable,
        // and so on. So the value line must make the same move as the member line, or variables
        // would take each other's initial values.
        const std::vector<std::size_t> values = ValueSlots();
        const auto [from, place] = SortRenamed(VariableSlots(), renamedLine);
        MoveLine(values, from, place);
        // Accessors are named after the variable, so they are renamed as methods as well, but only
        // those that the description says the variable has.
        if (variable.get) RenameAccessor(kGetterPrefix, variable.name, to);
        if (variable.set) RenameAccessor(kSetterPrefix, variable.name, to);
    }

private:
    // Moves the entry that now holds `renamedLine` to where it sorts among
    // the others, as the sorted list puts a new entry: behind those that
    // compare equal. Gives the entry's old and new place.
    std::pair<std::size_t, std::size_t> SortRenamed(const std::vector<Slot>& slots, std::size_t renamedLine) {
        // The slots must already hold the new name, and the other names must be in order, since
        // the binary search relies on it. With Alpha, Beta, Delta and Alpha renamed to Gamma, the
        // old place is 0, the others are Beta and Delta, and Gamma belongs behind both, at 2. The
        // lines then read Beta, Delta, Gamma.
        const auto found =
            std::find_if(slots.begin(), slots.end(), [&](const Slot& s) { return s.line == renamedLine; });
        if (found == slots.end()) return {0, 0};
        const auto from = static_cast<std::size_t>(found - slots.begin());
        std::vector<std::string> others;
        std::vector<std::size_t> lines;
        for (const Slot& slot : slots) {
            lines.push_back(slot.line);
            if (slot.line != renamedLine) others.push_back(slot.name);
        }
        const auto after =
            std::upper_bound(others.begin(), others.end(), found->name,
                             [](const std::string& a, const std::string& b) { return LessIgnoringAsciiCase(a, b); });
        const auto to = static_cast<std::size_t>(after - others.begin());
        MoveLine(lines, from, to);
        return {from, to};
    }

    // Moves the text of the `from`th of these lines to the `to`th, the ones between moving up or down by one.
    void MoveLine(const std::vector<std::size_t>& slots, std::size_t from, std::size_t to) {
        // A list shorter than the places asked for is left alone, as when there are fewer value
        // lines than variables.
        if (from >= slots.size() || to >= slots.size()) return;
        // At most one of the two loops runs. From 0 to 2, the text is swapped with place 1 and
        // then with place 2. The slots need not be neighbouring lines: whatever stands between
        // them, such as a comment line, keeps its place.
        for (std::size_t i = from; i < to; ++i) Swap(slots[i], slots[i + 1]);
        for (std::size_t i = from; i > to; --i) Swap(slots[i], slots[i - 1]);
    }

    // A line's text and its origin must move together, or the line numbers on disk would point to
    // the wrong lines.
    void Swap(std::size_t a, std::size_t b) {
        std::swap(lines_[a], lines_[b]);
        std::swap(origin_[a], origin_[b]);
    }

    // Reads two words, so callers check the word count first.
    static bool Lead(const std::vector<std::string>& words, const std::string& lead) {
        return EqualIgnoringAsciiCase(words[0] + " " + words[1], lead);
    }

    // Stops at the first line that the callback renames. The slots were gathered before the change
    // and still hold the old name, so they are refreshed before sorting; the old name would lead
    // to the old place.
    template <typename Rename>
    void RenameIn(const std::vector<Slot>& slots, Rename rename) {
        for (const Slot& slot : slots)
            if (rename(slot.line)) {
                SortRenamed(Refreshed(slots), slot.line);
                return;
            }
    }

    // The slots again, with the names their lines now hold.
    std::vector<Slot> Refreshed(const std::vector<Slot>& slots) const {
        std::vector<Slot> fresh = slots;
        for (Slot& slot : fresh) slot.name = NameAt(slot.line);
        return fresh;
    }

    std::string NameAt(std::size_t i) const {
        if (std::optional<std::string> stored = OwnStoreAt(i)) return *stored;
        const std::vector<std::string> words = Words(lines_[i]);
        if (words.size() >= 2 && EqualIgnoringAsciiCase(words[1], "TYPEDEF")) return Inner(words[0], "Pto");
        if (words.size() >= 3 && Lead(words, "dd offset")) {
            std::string name = Inner(words[2], "_Funct");
            return name.empty() ? Inner(words[2], kAbstractTail) : name;
        }
        return words.size() >= 2 ? words[1] : std::string();
    }

    // A word without the class prefix or the ending gives an empty name.
    std::string Inner(const std::string& word, std::string_view trail) const {
        if (!word.starts_with(prefix_) || !word.ends_with(trail)) return {};
        return word.substr(prefix_.size(), word.size() - prefix_.size() - trail.size());
    }

    void RenameInProcedure(std::size_t i, const std::string& from, const std::string& to, std::string_view tail) {
        std::string& line = lines_[i];
        const std::vector<std::string> words = Words(line);
        const std::string old = prefix_ + from + std::string(tail);
        if (!words.empty() && words[0] == old) {
            ReplaceName(line, old, prefix_ + to + std::string(tail));
            return;
        }
        // The comment under an abstract method's PROC line names it.
        const std::string named = className_ + "." + from + " ";
        if (tail == kAbstractTail && line.starts_with("   ; " + named))
            line.replace(5, named.size(), className_ + "." + to + " ");
        const std::size_t tag = line.find("#METHOD:");
        if (tag != std::string::npos && Collapse(line).starts_with(Collapse("; #METHOD: " + from + " (")))
            ReplaceName(line, from, to, tag + 8);
    }

    // The accessor's name, its CMETHOD comment and the field its body uses follow the variable.
    void RenameAccessor(std::string_view kind, const std::string& from, const std::string& to) {
        const std::string oldName = AccessorName(kind, from);
        const std::string newName = AccessorName(kind, to);
        // This must come first: the loop below looks for the CMETHOD line by its new name. The
        // procedure's block, in contrast, is still known by the old one.
        RenameMethod(oldName, newName);
        const std::string oldComment = AccessorComment(kind, from);
        for (const Slot& slot : MemberSlots()) {
            std::string& line = lines_[slot.line];
            // The search for the old comment starts at the ";", so the code before it cannot be
            // hit. A comment that was changed by hand and no longer holds the expected text stays
            // as it is.
            const std::size_t comment = line.find(';');
            if (slot.name != newName || comment == std::string::npos) continue;
            const std::size_t at = line.find(oldComment, comment);
            if (at != std::string::npos)
                line.replace(at, oldComment.size(), AccessorComment(kind, to));
        }
        for (const Block& block : blocks_) {
            if (block.name != Collapse(prefix_ + oldName + "_Funct")) continue;
            // The field is the accessor's name without its first three characters, in the form the
            // accessor name holds it. Procedure lines have not moved, since swaps happen only
            // between lines of the declarations, so the block's range still fits.
            for (std::size_t i = block.first; i < block.first + block.lines.size(); ++i)
                RenameFieldUses(lines_[i], oldName.substr(3), newName.substr(3), className_);
        }
    }

    // An override's store in the constructor: "mov [edi].NAME, offset PREFIX_NAME_Funct".
    bool RenameStore(std::size_t i, const std::string& from, const std::string& to) {
        const std::optional<std::string> member = OwnStoreAt(i);
        if (member != from) return false;
        std::string& line = lines_[i];
        const std::size_t field = line.find('.');
        return ReplaceName(line, from, to, field) &&
               ReplaceName(line, prefix_ + from + "_Funct", prefix_ + to + "_Funct", field);
    }

    // The member that the line stores a procedure of the class's own into.
    std::optional<std::string> OwnStoreAt(std::size_t i) const {
        const std::vector<std::string> words = Words(class_file::CodeOf(lines_[i]));
        if (words.size() != 4 || !EqualIgnoringAsciiCase(words[0], "mov") || !words[1].starts_with("[edi].") ||
            !words[1].ends_with(",") || !EqualIgnoringAsciiCase(words[2], "offset"))
            return std::nullopt;
        std::string member = words[1].substr(6, words[1].size() - 7);
        if (words[3] != prefix_ + member + "_Funct") return std::nullopt;
        return member;
    }

    // The constructor's stores of the class's own overrides, which follow their names' order.
    std::vector<Slot> OwnStoreSlots() const {
        std::vector<Slot> slots;
        for (const Block& block : blocks_) {
            if (block.name != Collapse(className_ + "_Init")) continue;
            for (std::size_t i = block.first; i < block.first + block.lines.size(); ++i)
                if (std::optional<std::string> member = OwnStoreAt(i)) slots.push_back({i, std::move(*member)});
        }
        return slots;
    }

    // Null when the file has no such block. The slot lists are then empty, and the renames in the
    // declarations do nothing.
    const Block* Declarations() const {
        const auto found = std::find_if(blocks_.begin(), blocks_.end(),
                                        [](const Block& block) { return block.name == "<declarations>"; });
        return found == blocks_.end() ? nullptr : &*found;
    }

    // The lines of the declarations that `matches`, with the names they hold;
    // the destructor's are no entries of the sorted list.
    template <typename Matches>
    std::vector<Slot> Slots(Matches matches) const {
        // Slots come in file order, which SortRenamed takes as the sorted order.
        std::vector<Slot> slots;
        const Block* declarations = Declarations();
        if (!declarations) return slots;
        for (std::size_t i = declarations->first; i < declarations->first + declarations->lines.size(); ++i) {
            const std::vector<std::string> words = Words(lines_[i]);
            if (!matches(words)) continue;
            std::string name = NameAt(i);
            if (name != "destructor") slots.push_back({i, std::move(name)});
        }
        return slots;
    }

    std::vector<Slot> TypedefSlots() const {
        return Slots(
            [](const std::vector<std::string>& w) { return w.size() >= 2 && EqualIgnoringAsciiCase(w[1], "TYPEDEF"); });
    }
    std::vector<Slot> OffsetSlots() const {
        return Slots([](const std::vector<std::string>& w) { return w.size() >= 3 && Lead(w, "dd offset"); });
    }
    std::vector<Slot> MemberSlots() const {
        return Slots(
            [](const std::vector<std::string>& w) { return w.size() >= 2 && EqualIgnoringAsciiCase(w[0], "CMETHOD"); });
    }

    // A variable's member line: "NAME dd ?".
    std::vector<Slot> VariableSlots() const {
        std::vector<Slot> slots;
        // For these lines NameAt gives the second word, the type, so the name is read again from
        // the first. This also means that a variable called "destructor" is not dropped.
        for (const Slot& slot :
             Slots([](const std::vector<std::string>& w) { return w.size() == 3 && w[2] == "?" && IsDirective(w[1]); }))
            slots.push_back({slot.line, Words(lines_[slot.line])[0]});
        return slots;
    }

    // The initial values, one line per variable, after the last "dd offset" line.
    std::vector<std::size_t> ValueSlots() const {
        std::vector<std::size_t> slots;
        const std::vector<Slot> offsets = OffsetSlots();
        const Block* declarations = Declarations();
        if (!declarations || offsets.empty()) return slots;
        // Value lines begin with a type directive, as "dd offset" lines do, so only their place
        // behind the last of those tells them apart. END_INIT closes the list.
        for (std::size_t i = offsets.back().line + 1; i < declarations->first + declarations->lines.size(); ++i) {
            const std::vector<std::string> words = Words(lines_[i]);
            if (!words.empty() && EqualIgnoringAsciiCase(words[0], "END_INIT")) break;
            if (!words.empty() && IsDirective(words[0])) slots.push_back(i);
        }
        return slots;
    }

    std::vector<std::string>& lines_;
    const std::vector<Block>& blocks_;
    std::string className_;
    std::string prefix_;
    // Entry i is the old index of the text now at line i. It starts as 0, 1, 2 and so on, and
    // changes only in Swap.
    std::vector<std::size_t> origin_;
};

// Compares with letter case. The pointer leads into the given list and is valid only as long as
// that list is; null means there is no such member.
template <typename Member>
const Member* Named(const std::vector<Member>& members, const std::string& name) {
    const auto found = std::find_if(members.begin(), members.end(), [&](const Member& m) { return m.name == name; });
    return found == members.end() ? nullptr : &*found;
}

std::string Quoted(const std::string& name) { return "\"" + Cp1252ToUtf8(name) + "\""; }

bool IsMember(const ClassDescription& description, const std::string& name, bool method) {
    return method ? Named(description.methods, name) != nullptr : Named(description.variables, name) != nullptr;
}

// A name that is both a method and a variable counts as a method, the same choice RenameProblem
// makes. A name that is neither also gives true, so callers ask only about names that have been
// checked.
bool IsMethodOf(const ClassDescription& onDisk, const std::string& name) {
    return Named(onDisk.methods, name) || !Named(onDisk.variables, name);
}

std::string Named(const MemberRename& rename) { return Cp1252ToUtf8(rename.from) + "=" + Cp1252ToUtf8(rename.to); }

// Why the rename cannot be made, or nothing. The renames are made at once,
// so a NEW that the file has already is fine when it is renamed away too.
std::string RenameProblem(const ClassDescription& onDisk, const MemberRename& rename,
                          std::span<const MemberRename> renames, const ClassDescription& wanted) {
    const bool method = Named(onDisk.methods, rename.from) != nullptr;
    if (!method && !Named(onDisk.variables, rename.from))
        return "the file has no method or variable " + Quoted(rename.from);
    const std::string kind = method ? "method " : "variable ";
    if (!IsMember(wanted, rename.to, method)) return "the description has no " + kind + Quoted(rename.to);
    const auto isOverride = [](const MethodDescription* found) { return found && found->overrides; };
    if (method && isOverride(Named(onDisk.methods, rename.from)) != isOverride(Named(wanted.methods, rename.to)))
        return isOverride(Named(onDisk.methods, rename.from))
                   ? "the file overrides " + Quoted(rename.from) + ", but " + Quoted(rename.to) +
                         " is a method of the description's own"
                   : "the description overrides " + Quoted(rename.to) + ", but " + Quoted(rename.from) +
                         " is a method of the file's own";
    const bool movesAway = std::any_of(renames.begin(), renames.end(),
                                       [&](const MemberRename& other) { return other.from == rename.to; });
    if (IsMember(onDisk, rename.to, method) && !movesAway)
        return "the file has a " + kind + Quoted(rename.to) + " already";
    return {};
}

// The list without repeated pairs; an error when one name is renamed to two,
// or two names to one.
std::variant<std::vector<MemberRename>, std::string> Distinct(std::span<const MemberRename> renames) {
    std::vector<MemberRename> distinct;
    for (const MemberRename& rename : renames) {
        const auto clash = std::find_if(distinct.begin(), distinct.end(), [&](const MemberRename& seen) {
            // True when exactly one side agrees. A=B with A=C clashes, and so does A=B with C=B; a
            // repeated A=B does not, nor does the chain A=B with B=C.
            return (seen.from == rename.from) != (seen.to == rename.to);
        });
        if (clash != distinct.end())
            return "--rename " + Named(*clash) + " and " + Named(rename) + ": " +
                   (clash->from == rename.from ? Quoted(rename.from) + " cannot take two new names"
                                               : "two names cannot both become " + Quoted(rename.to));
        // With clashes ruled out, an equal old name means the whole pair is a repeat, so comparing
        // one side is enough.
        if (std::none_of(distinct.begin(), distinct.end(),
                         [&](const MemberRename& seen) { return seen.from == rename.from; }))
            distinct.push_back(rename);
    }
    return distinct;
}

// The text renamed, and for each of its lines the index it had in `text`.
std::pair<std::string, std::vector<std::size_t>> Renamed(const std::string& text, const ClassDescription& onDisk,
                                                         const MemberRename& rename, bool method) {
    // The description must be the one read from this very text, and for a variable it must hold
    // the old name, since the lookup below is dereferenced unchecked. Step ensures both.
    TextLines lines = SplitLines(text);
    const SplitFile split = SplitBlocks(lines.lines);
    Renamer renamer(lines.lines, split.blocks, onDisk.className);
    if (method)
        renamer.RenameMethod(rename.from, rename.to);
    else
        renamer.RenameVariable(*Named(onDisk.variables, rename.from), rename.to);
    return {JoinLines(lines.lines, lines.crlf, lines.finalBreak), renamer.Origin()};
}

// A name for a member on its way to its new name, which neither the file nor
// the description has; short, so that its accessors' names hold it whole.
std::string PassingName(const ClassDescription& onDisk, const ClassDescription& wanted, std::size_t index) {
    for (std::size_t attempt = 0;; ++attempt) {
        // The index keeps the passing names of one run apart, as in Qv0_0 and Qv1_0. The attempt
        // rises only when a name is taken as a method or a variable on either side, which gives
        // Qv0_1 next.
        const std::string name = "Qv" + std::to_string(index) + "_" + std::to_string(attempt);
        if (!IsMember(onDisk, name, true) && !IsMember(onDisk, name, false) && !IsMember(wanted, name, true) &&
            !IsMember(wanted, name, false))
            return name;
    }
}

constexpr const char* kUnreadable = "the renamed file no longer reads back";

// Each step renames in the text that the step before gave, and carries the
// lines' numbers on disk along.
class RenameSteps {
public:
    explicit RenameSteps(std::string_view onDisk) : file_{std::string(onDisk), {}, {}, {}} {
        file_.lineOnDisk.resize(SplitLines(onDisk).lines.size());
        // Line numbers on disk count from 1, while the indices in Origin count from 0.
        for (std::size_t i = 0; i < file_.lineOnDisk.size(); ++i) file_.lineOnDisk[i] = i + 1;
    }

    // A step fails where the text no longer reads back with the member to rename.
    bool Step(const MemberRename& rename, bool method) {
        // Read anew for every step, because the step before changed names and may have moved
        // lines. On failure the held file stays as it was.
        const ReadClass read = ReadClassFile(*file_.text);
        if (!read.description || (!method && !Named(read.description->variables, rename.from))) return false;
        auto [text, origin] = Renamed(*file_.text, *read.description, rename, method);
        std::vector<std::size_t> lineOnDisk(origin.size());
        for (std::size_t i = 0; i < origin.size(); ++i) lineOnDisk[i] = file_.lineOnDisk.at(origin[i]);
        file_ = {std::move(text), {}, std::move(lineOnDisk), {}};
        return true;
    }

    // Moves the file out, so no step may follow.
    RenamedFile Take() { return std::move(file_); }

private:
    RenamedFile file_;
};

// The renames to make, each once and none of a name to itself, or why they cannot be made.
std::variant<std::vector<MemberRename>, std::string> Checked(const ClassDescription& onDisk,
                                                             std::span<const MemberRename> renames,
                                                             const ClassDescription& wanted) {
    auto distinct = Distinct(renames);
    if (std::holds_alternative<std::string>(distinct)) return distinct;
    std::vector<MemberRename>& list = std::get<std::vector<MemberRename>>(distinct);
    // Done after Distinct, so that A=A together with A=B is still refused as two new names for A.
    std::erase_if(list, [](const MemberRename& rename) { return rename.from == rename.to; });
    for (const MemberRename& rename : list)
        if (const std::string problem = RenameProblem(onDisk, rename, list, wanted); !problem.empty())
            return "--rename " + Named(rename) + ": " + problem;
    return distinct;
}

// The block names of the procedures that a rename gives a new name: the
// method's, or the variable's accessors'.
void AddRenamedProcedures(const ClassDescription& onDisk, const MemberRename& rename, std::vector<std::string>& names) {
    const std::string prefix = ClassPrefix(onDisk.className);
    const auto add = [&](const std::string& name) { names.push_back(Collapse(prefix + name + "_Funct")); };
    const VariableDescription* variable = IsMethodOf(onDisk, rename.from) ? nullptr : Named(onDisk.variables, rename.from);
    if (!variable) add(rename.to);
    if (!variable) names.push_back(Collapse(AbstractProcedureName(prefix, rename.to)));
    if (variable && variable->get) add(AccessorName(kGetterPrefix, rename.to));
    if (variable && variable->set) add(AccessorName(kSetterPrefix, rename.to));
}

}  // namespace

std::vector<MemberRename> RenamesOfFile(std::string_view onDisk, std::span<const MemberRename> renames) {
    const ReadClass read = ReadClassFile(onDisk);
    std::vector<MemberRename> found;
    for (const MemberRename& rename : renames)
        if (!read.description || IsMember(*read.description, rename.from, true) ||
            IsMember(*read.description, rename.from, false))
            found.push_back(rename);
    return found;
}

// A file that does not read as a class comes back unchanged, with its line numbers and no message.
// A refused pair gives a message and no text, and so does a step that fails, so a half-renamed
// text is never returned.
RenamedFile RenameMembers(std::string_view onDisk, std::span<const MemberRename> renames,
                          const ClassDescription& wanted) {
    const ReadClass read = ReadClassFile(onDisk);
    RenameSteps steps(onDisk);
    if (!read.description) return steps.Take();
    auto checked = Checked(*read.description, renames, wanted);
    if (const std::string* problem = std::get_if<std::string>(&checked)) return {std::nullopt, *problem, {}, {}};
    // A reference into the checked result, which has to stay alive until the end.
    const std::vector<MemberRename>& list = std::get<std::vector<MemberRename>>(checked);
    // Every member first takes a name of its own, so that swaps and chains need no order.
    std::vector<MemberRename> passing;
    // Swapping A=B and B=A shows the need: renaming A to B at once would leave two members called
    // B. Here A becomes Qv0_0 and B becomes Qv1_0, and the second pass turns them into B and A.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const bool method = IsMethodOf(*read.description, list[i].from);
        passing.push_back({PassingName(*read.description, wanted, i), list[i].to});
        if (!steps.Step({list[i].from, passing[i].from}, method)) return {std::nullopt, kUnreadable, {}, {}};
    }
    // The kind is looked up by the old name, since the description read from disk knows nothing of
    // the passing names.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!steps.Step(passing[i], IsMethodOf(*read.description, list[i].from))) return {std::nullopt, kUnreadable, {}, {}};
    RenamedFile renamed = steps.Take();
    // Filled in last, because each step replaces the whole held file and leaves its procedure list
    // empty.
    for (const MemberRename& rename : list) AddRenamedProcedures(*read.description, rename, renamed.procedures);
    return renamed;
}

}  // namespace quorvex::update
