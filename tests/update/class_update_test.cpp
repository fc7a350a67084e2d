#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <map>

#include "class_file/class_blocks.hpp"
#include "class_file/class_file_reader.hpp"
#include "class_file/line_text.hpp"
#include "generate/generate_class.hpp"
#include "random_class.hpp"
#include "update/class_update.hpp"
#include "update/line_merge.hpp"

namespace quorvex::update {

using class_file::ReadClass;
using class_file::ReadClassFile;
using class_file::Block;
using class_file::SplitBlocks;
using class_file::IsProcedureBlock;
using class_file::SplitLines;
using class_file::JoinLines;
using class_file::Collapse;
using class_file::Words;

namespace {

using namespace quorvex::testing;

std::string Generate(const ClassDescription& description) {
    NullTrace none;
    return GenerateClassFile(description, none);
}

// The same class with methods dropped, added or given new PROTO lists, and
// variables dropped, added or given other accessors.
ClassDescription Changed(const ClassDescription& old) {
    ClassDescription changed{old.className, old.parentName, {}, {}};
    // Each method is copied, so a new PROTO list does not touch the old description, which still
    // has to generate the file on disk.
    for (MethodDescription method : old.methods) {
        // inRange leaves out its upper bound: of the draws 0 to 9, the values 0, 1 and 2 drop the
        // method.
        if (*rc::gen::inRange(0, 10) < 3) continue;
        if (*rc::gen::inRange(0, 4) == 0) method.proto = RandomProto();
        changed.methods.push_back(method);
    }
    for (int i = *rc::gen::inRange(0, 3); i > 0; --i) changed.methods.push_back(RandomMethod());
    for (VariableDescription variable : old.variables) {
        if (*rc::gen::inRange(0, 10) < 2) continue;
        if (*rc::gen::inRange(0, 3) == 0) variable.get = !variable.get;
        changed.variables.push_back(variable);
    }
    if (*rc::gen::inRange(0, 3) == 0) changed.variables.push_back(RandomVariable());
    // Dropping methods and accessors can leave none at all; a random method then fills the gap.
    if (!HasMethods(changed)) changed.methods.push_back(RandomMethod());
    return changed;
}

// A line the user added, and the block it went into.
struct Added {
    std::string line;
    // A helper procedure is listed under its own name and an include under the header, since the
    // merged file is later searched by block.
    std::string block;
};

struct Edited {
    std::string text;
    std::vector<Added> added;
};

// Lines added inside procedure bodies, after the guard, and helper
// procedures between generated ones.
Edited HandEdited(const std::string& file) {
    const std::vector<std::string> lines = SplitLines(file).lines;
    const std::vector<Block> blocks = SplitBlocks(lines).blocks;
    std::map<std::size_t, std::vector<std::string>> insertBefore;
    Edited edited;
    int count = 0;
    if (*rc::gen::arbitrary<bool>()) {
        const std::string line = "   include hand" + std::to_string(++count) + ".inc";
        insertBefore[2].push_back(line);
        edited.added.push_back({line, "<header>"});
    }
    for (const Block& block : blocks) {
        if (!IsProcedureBlock(block.name)) continue;
        const int choice = *rc::gen::inRange(0, 4);
        if (choice == 1) {
            // After SetObject; an abstract method's procedure has none, so
            // after the comment under its PROC line.
            auto setObject = std::find_if(block.lines.begin(), block.lines.end(), [](const std::string& l) {
                return Collapse(l).starts_with("SetObject");
            });
            if (setObject == block.lines.end())
                setObject = std::next(std::find_if(block.lines.begin(), block.lines.end(), [](const std::string& l) {
                    return Collapse(l).find(" PROC ") != std::string::npos;
                }));
            const std::string line = "   ; hand edit " + std::to_string(++count);
            insertBefore[block.first + static_cast<std::size_t>(setObject - block.lines.begin()) + 1].push_back(line);
            edited.added.push_back({line, block.name});
        } else if (choice == 2 && block.name != "Point_Init") {
            const std::string helper = "Helper" + std::to_string(++count);
            for (const std::string& line : {helper + " PROC", std::string("   ret"), helper + " ENDP", std::string()})
                insertBefore[block.first].push_back(line);
            edited.added.push_back({helper + " PROC", helper});
        }
    }
    std::vector<std::string> out;
    for (std::size_t i = 0; i <= lines.size(); ++i) {
        if (const auto found = insertBefore.find(i); found != insertBefore.end())
            out.insert(out.end(), found->second.begin(), found->second.end());
        if (i < lines.size()) out.push_back(lines[i]);
    }
    edited.text = JoinLines(out, false, true);
    return edited;
}

// Comments and documentation written by hand over `edited`: CMETHOD
// comments rewritten, a comment line among the declarations (one at most:
// beside a new member's line it conflicts), and the #DESCRIPTION of
// procedures filled in, each in the writer's layout.
Edited CommentsEdited(const Edited& edited) {
    std::vector<std::string> lines = SplitLines(edited.text).lines;
    Edited out{{}, edited.added};
    std::map<std::size_t, std::string> insertAfter;
    int count = 0;
    for (const Block& block : SplitBlocks(lines).blocks) {
        const bool declarations = block.name == "<declarations>";
        if (!declarations && !IsProcedureBlock(block.name)) continue;
        for (std::size_t i = block.first; i < block.first + block.lines.size(); ++i) {
            std::string& line = lines[i];
            const std::vector<std::string> words = Words(line);
            const bool member = declarations && words.size() > 1 && words[0] == "CMETHOD";
            const bool typedefLine = declarations && insertAfter.empty() && words.size() > 1 && words[1] == "TYPEDEF";
            const bool description = line.starts_with("; #DESCRIPTION: ");
            if (!(member || typedefLine || description) || *rc::gen::inRange(0, description ? 3 : typedefLine ? 8 : 5) != 0)
                continue;
            const std::string mark = "by hand " + std::to_string(++count);
            if (member) line = line.substr(0, line.find(';') + 2) + mark;
            if (description) line = "; #DESCRIPTION: " + mark;
            if (typedefLine) insertAfter[i] = "   ; " + mark;
            out.added.push_back({typedefLine ? insertAfter[i] : line, block.name});
        }
    }
    std::vector<std::string> joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        joined.push_back(lines[i]);
        if (const auto found = insertAfter.find(i); found != insertAfter.end()) joined.push_back(found->second);
    }
    out.text = JoinLines(joined, false, true);
    return out;
}

// Keyed by the block names SplitBlocks gives, so the order of the blocks in the file is lost and
// repeated procedures stay apart only through their numbers.
std::map<std::string, Lines> BlocksByName(const std::string& text) {
    std::map<std::string, Lines> named;
    for (const Block& block : SplitBlocks(SplitLines(text).lines).blocks) named[block.name] = block.lines;
    return named;
}

// A block name without the "#2" of a second procedure of the same name.
std::string Unnumbered(const std::string& name) { return name.substr(0, name.find('#')); }

bool Holds(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

RC_GTEST_PROP(class_update_test, an_unedited_file_becomes_the_new_file, ()) {
    const ClassDescription old = RandomDescription();
    const ClassDescription wanted = Changed(old);
    // With nothing edited by hand, dropped methods have only untouched stubs, so they go without a
    // warning and the bytes match a fresh file.
    const UpdateResult result = UpdateClassFile(Generate(old), wanted);
    if (result.unreadable) RC_FAIL(result.unreadable->message + "\n" + Generate(old));
    RC_ASSERT(result.bytes.has_value());
    RC_ASSERT(*result.bytes == Generate(wanted));
    RC_ASSERT(result.warnings.empty());
}

// Completes the wanted description with what the file already says, so that generating from it
// gives the text to expect from the merge.
template <typename Field>
void KeepOld(std::optional<Field>& field, const std::optional<Field>& old) {
    if (!field) field = old;
}

// The documentation fields of the old description changed or added (a field
// left out keeps the file's text): an untouched file becomes the new file
// without a conflict, whatever its line breaks.
RC_GTEST_PROP(class_update_test, changed_documentation_updates_an_untouched_file, ()) {
    ClassDescription old = RandomDescription();
    AddRandomDocumentation(old);
    ClassDescription wanted = old;
    AddRandomDocumentation(wanted);
    KeepOld(wanted.documentation.version, old.documentation.version);
    KeepOld(wanted.documentation.author, old.documentation.author);
    KeepOld(wanted.documentation.date, old.documentation.date);
    KeepOld(wanted.documentation.description, old.documentation.description);
    // Pairing by index relies on wanted being a copy of old, with the same methods in the same
    // order.
    for (std::size_t m = 0; m < wanted.methods.size(); ++m) {
        KeepOld(wanted.methods[m].doc.description, old.methods[m].doc.description);
        KeepOld(wanted.methods[m].doc.params, old.methods[m].doc.params);
        KeepOld(wanted.methods[m].doc.returns, old.methods[m].doc.returns);
    }
    std::string onDisk;
    const bool crlf = *rc::gen::arbitrary<bool>();
    // The draw is made for each line break, so with crlf set one file can mix both kinds. Only a
    // draw of 0 then leaves a break as it is.
    for (const char c : Generate(old)) onDisk += c == '\n' && crlf && *rc::gen::inRange(0, 8) != 0 ? "\r\n" : std::string(1, c);
    const UpdateResult result = UpdateClassFile(onDisk, wanted);
    RC_ASSERT(result.conflicts.empty());
    RC_ASSERT(result.bytes.has_value());
    const std::string expected = Generate(wanted);
    // Compared by line, since the breaks on disk may differ from those Generate writes.
    RC_ASSERT(SplitLines(*result.bytes).lines == SplitLines(expected).lines);
}

RC_GTEST_PROP(class_update_test, the_same_description_leaves_an_edited_file_as_it_is, ()) {
    const ClassDescription description = RandomDescription();
    const Edited edited = HandEdited(Generate(description));
    const UpdateResult result = UpdateClassFile(edited.text, description);
    RC_ASSERT(result.bytes.has_value());
    RC_ASSERT(*result.bytes == edited.text);
}

RC_GTEST_PROP(class_update_test, hand_edits_stay_and_declarations_follow_the_description, ()) {
    const ClassDescription old = RandomDescription();
    const ClassDescription wanted = Changed(old);
    const std::string oldFile = Generate(old);
    const Edited edited = HandEdited(oldFile);
    const UpdateResult result = UpdateClassFile(edited.text, wanted);
    RC_ASSERT(result.conflicts.empty());
    RC_ASSERT(result.bytes.has_value());

    const std::map<std::string, Lines> merged = BlocksByName(*result.bytes);
    for (const Added& added : edited.added) {
        // Numbers are ignored here, so a line also counts as kept when its procedure got another
        // number in the merge.
        const bool kept = std::any_of(merged.begin(), merged.end(), [&](const auto& block) {
            return Unnumbered(block.first) == Unnumbered(added.block) && Holds(block.second, added.line);
        });
        if (!kept) RC_FAIL("\"" + added.line + "\" is no longer in " + added.block);
    }
    // An untouched procedure of a removed method goes; an edited one stays, with a warning.
    const std::map<std::string, Lines> fresh = BlocksByName(Generate(wanted));
    // Counting by bare name catches a procedure written twice as well as a missing one. The
    // expected counts are the fresh file's procedures, the edited ones of removed methods and the
    // helpers.
    std::map<std::string, int> procedures, expectedProcedures;
    std::vector<std::string> expectedWarnings, warnings;
    for (const auto& [name, lines] : fresh)
        if (IsProcedureBlock(name)) ++expectedProcedures[Unnumbered(name)];
    for (const auto& [name, lines] : BlocksByName(oldFile)) {
        if (!IsProcedureBlock(name) || fresh.contains(name)) continue;
        // Full names can be compared, because the edits were recorded under the blocks of this
        // same old file.
        const bool wasEdited = std::any_of(edited.added.begin(), edited.added.end(),
                                           [&](const Added& a) { return a.block == name; });
        // An untouched leftover adds nothing to the expected counts, so keeping it in the merge
        // would fail the comparison.
        if (!wasEdited) continue;
        ++expectedProcedures[Unnumbered(name)];
        expectedWarnings.push_back(Unnumbered(name));
    }
    for (const Added& added : edited.added)
        if (added.block.starts_with("Helper")) ++expectedProcedures[added.block];
    for (const auto& [name, lines] : merged)
        if (IsProcedureBlock(name)) ++procedures[Unnumbered(name)];
    for (const Problem& warning : result.warnings) warnings.push_back(warning.where);
    std::sort(warnings.begin(), warnings.end());
    std::sort(expectedWarnings.begin(), expectedWarnings.end());
    RC_ASSERT(procedures == expectedProcedures);
    RC_ASSERT(warnings == expectedWarnings);

    const ReadClass read = ReadClassFile(*result.bytes);
    RC_ASSERT(read.description.has_value());
    // Hand edits must not change what the reader takes from the file; comparing generated texts
    // covers whatever the generator writes out of a description.
    RC_ASSERT(Generate(*read.description) == Generate(wanted));
}

bool Notes(const UpdateResult& result, const std::string& text) {
    return std::any_of(result.notes.begin(), result.notes.end(),
                       [&](const Problem& note) { return note.message.find(text) != std::string::npos; });
}

// The member a CMETHOD line of the writer's layout declares.
std::string MemberOf(const std::string& line) {
    const std::size_t start = line.find("CMETHOD ") + 8;
    return line.substr(start, line.find(';') - 4 - start);
}

// A hand-written line stays in the new file; only a CMETHOD comment may give
// way to the description's, in a note that quotes it, or go with its member.
// A procedure kept of a method no longer described is warned of. Or the
// update conflicts.
RC_GTEST_PROP(class_update_test, no_hand_written_line_is_lost_without_a_conflict_a_warning_or_a_note, ()) {
    const ClassDescription old = RandomDescription();
    const ClassDescription wanted = Changed(old);
    const Edited edited = CommentsEdited(HandEdited(Generate(old)));
    const UpdateResult result = UpdateClassFile(edited.text, wanted);
    RC_ASSERT(!result.unreadable);
    RC_CLASSIFY(!result.conflicts.empty(), "conflict");
    RC_CLASSIFY(!result.notes.empty(), "note");
    RC_CLASSIFY(!result.warnings.empty(), "kept procedure");
    if (!result.conflicts.empty()) return;
    RC_ASSERT(result.bytes.has_value());
    const Lines merged = SplitLines(*result.bytes).lines;
    const std::string freshFile = Generate(wanted);
    const std::map<std::string, Lines> fresh = BlocksByName(freshFile);
    // A member of a name that the new file declares fewer times lost one.
    std::map<std::string, int> members;
    for (const std::string& line : SplitLines(edited.text).lines)
        if (line.starts_with("      CMETHOD ")) ++members[MemberOf(line)];
    for (const std::string& line : SplitLines(freshFile).lines)
        if (line.starts_with("      CMETHOD ")) --members[MemberOf(line)];
    for (const Added& added : edited.added) {
        const std::vector<std::string> words = Words(added.line);
        const bool member = !words.empty() && words[0] == "CMETHOD";
        const bool givesWay = member && (members[MemberOf(added.line)] > 0 ||
                                         Notes(result, "\"" + added.line.substr(added.line.find(';') + 2) + "\""));
        if (!Holds(merged, added.line) && !givesWay)
            RC_FAIL("\"" + added.line + "\" of " + added.block + " is lost\n" + edited.text + "\n---\n" + *result.bytes);
        if (!IsProcedureBlock(added.block) || fresh.contains(added.block) || added.block.starts_with("Helper")) continue;
        const bool warned = std::any_of(result.warnings.begin(), result.warnings.end(),
                                        [&](const Problem& warning) { return warning.where == Unnumbered(added.block); });
        if (!warned) RC_FAIL(added.block + " is kept without a warning");
    }
}

// Declaration lines edited by hand in ways the reader reads through: a
// comment after a TYPEDEF (of a PROTO list without ";"), a slot, a variable
// or its value; a CMETHOD line spaced anew.
std::string DeclarationsEdited(const std::string& file) {
    std::vector<std::string> lines = SplitLines(file).lines;
    // Block 1 holds the declarations, after the header. No line is added or removed below, so its
    // range stays valid while the lines change.
    const Block declarations = SplitBlocks(lines).blocks.at(1);
    for (std::size_t i = declarations.first; i < declarations.first + declarations.lines.size(); ++i) {
        std::string& line = lines[i];
        const std::vector<std::string> words = Words(line);
        if (words.size() < 2 || *rc::gen::inRange(0, 4) != 0) continue;
        // The extra blank changes only the spacing. Other lines get a comment only if they have no
        // semicolon yet, as the text would otherwise fall into an existing comment or PROTO list.
        if (words[0] == "CMETHOD") line.replace(line.find("CMETHOD"), 7, "CMETHOD ");
        else if ((words[1] == "TYPEDEF" || words[1] == "dd" || words[0] == "dd" || words[0] == "dw" ||
                  words[0] == "db") && line.find(';') == std::string::npos)
            line += " ; mine";
    }
    return JoinLines(lines, false, true);
}

// The lines whose code has `word` at place `at` (or, with orLater, anywhere from there on).
std::size_t CountWord(const std::string& file, const std::string& word, std::size_t at, bool orLater = false) {
    std::size_t count = 0;
    for (const std::string& line : SplitLines(file).lines) {
        const std::vector<std::string> words = Words(line);
        if (words.size() <= at) continue;
        // A comparison adds 0 or 1, so a line counts once even if it holds the word twice.
        count += orLater ? std::find(words.begin() + static_cast<std::ptrdiff_t>(at), words.end(), word) != words.end()
                         : words[at] == word;
    }
    return count;
}

// Whatever the merge keeps of the user's declaration edits, the file it
// writes declares each member of the description once, with its TYPEDEF, its
// CMETHOD line and its slot; where it cannot, it conflicts.
RC_GTEST_PROP(class_update_test, merged_declarations_agree_with_themselves_or_conflict, ()) {
    const ClassDescription old = RandomDescription();
    const ClassDescription wanted = Changed(old);
    const std::string edited = DeclarationsEdited(Generate(old));
    // Only edits the reader sees through are tested; the others would change the old description
    // itself, so those cases are thrown away.
    const ReadClass readEdited = ReadClassFile(edited);
    // Names with blanks are read through spacing, but not through comments.
    if (!readEdited.description || Generate(*readEdited.description) != Generate(old)) RC_DISCARD("not read through");
    const UpdateResult result = UpdateClassFile(edited, wanted);
    RC_ASSERT(!result.unreadable);
    RC_ASSERT(result.bytes.has_value() == result.conflicts.empty());
    // A conflict is an accepted outcome and ends the case; the checks below are for a written
    // file.
    if (!result.bytes) return;
    const ReadClass read = ReadClassFile(*result.bytes);
    RC_ASSERT(read.description.has_value());
    RC_ASSERT(Generate(*read.description) == Generate(wanted));
    const std::size_t typedefs = CountWord(*result.bytes, "TYPEDEF", 1, true);  // names may hold blanks
    RC_ASSERT(typedefs == CountWord(*result.bytes, "offset", 1));
    const std::size_t inherited = wanted.parentName.empty() ? 0 : 1;  // the parent stands for the destructor's CMETHOD
    // With a parent, 4 TYPEDEFs go with 4 slots but 3 CMETHOD lines, and inherited makes up the
    // difference.
    RC_ASSERT(typedefs == CountWord(*result.bytes, "CMETHOD", 0) + inherited);
}

}  // namespace
}  // namespace quorvex::update
