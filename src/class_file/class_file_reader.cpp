#include "class_file/class_file_reader.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "class_file/line_text.hpp"
#include "common/text.hpp"
#include "model/accessors.hpp"
#include "model/records.hpp"
#include "writer/class_file_layout.hpp"
#include "writer/letter_parameters.hpp"

namespace quorvex::class_file {
namespace {

constexpr std::size_t kValueLimit = 15;

struct ReadFailure {
    LineError error;
};

[[noreturn]] void Fail(std::size_t index, std::string message) {
    throw ReadFailure{{index + 1, std::move(message)}};
}

// The text between lead and trail when the line is exactly lead, text, trail.
std::optional<std::string> Between(std::string_view line, std::string_view lead, std::string_view trail) {
    if (line.size() < lead.size() + trail.size() || !line.starts_with(lead) || !line.ends_with(trail))
        return std::nullopt;
    return std::string(line.substr(lead.size(), line.size() - lead.size() - trail.size()));
}

// The rest of the line after the leads, when it starts with them one after another.
std::optional<std::string_view> AfterLeads(std::string_view line, std::initializer_list<std::string_view> leads) {
    for (const std::string_view lead : leads) {
        if (!line.starts_with(lead)) return std::nullopt;
        line.remove_prefix(lead.size());
    }
    return line;
}

// Code compared without any blanks, for lines whose whole content is known.
std::string Squeezed(std::string_view line) {
    std::string code = CodeOf(line);
    std::erase(code, ' ');
    return code;
}

bool SameCode(std::string_view line, std::string_view expected) { return Squeezed(line) == Squeezed(expected); }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::optional<TypeCode> TypeOfDirective(std::string_view word) {
    for (const TypeCode type : {TypeCode::Dword, TypeCode::Word, TypeCode::Byte})
        if (EqualIgnoringAsciiCase(word, DirectiveText(type))) return type;
    return std::nullopt;
}

// ", :DWORD ,:WORD" and the like in the form the dialog builds.
std::string TidyProto(std::string_view rest) {
    const std::string text = Collapse(rest);
    if (text.empty() || text.front() != ',') return text;
    std::string proto;
    std::size_t start = 1;
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        proto += ", " + Collapse(text.substr(start, comma - start));
        start = comma + 1;
    }
    return proto;
}

struct DeclaredMethod {
    std::string name;
    std::string proto;
    std::string description;
    bool accessor = false;
    bool abstract = false;  // its slot holds its _Abstract procedure
    SourceLines::Method lines{};
};

enum class AccessorKind { Getter, Setter };

// A procedure's lines, as a range over the file's line list.
struct Procedure {
    LineList::Iterator first;
    LineList::Iterator last;
    LineList::Iterator begin() const noexcept { return first; }
    LineList::Iterator end() const noexcept { return last; }
};

// Procedures by name, without the "#2" of a later namesake, in file order:
// the first and last of each name, and from each the next of its name.
struct ProcedureIndex {
    struct Named {
        std::size_t first = 0, last = 0;
    };
    std::vector<Procedure> procedures;
    std::vector<std::size_t> nextOfName;  // procedures.size() after the last
    std::unordered_map<std::string_view, Named> byName;
};

// A block name without the "#2" that a later procedure of the same name gets.
std::string_view Unnumbered(std::string_view name) {
    const std::size_t hash = name.rfind('#');
    if (hash == std::string_view::npos || hash + 1 == name.size() ||
        name.find_first_not_of("0123456789", hash + 1) != std::string_view::npos)
        return name;
    return name.substr(0, hash);
}

// Only the procedures whose names could be an accessor's: the prefix, then
// "get" or "set". The names are views into the blocks.
ProcedureIndex IndexProcedures(const LineList& lines, const std::vector<BlockSpan>& blocks,
                               const std::string& prefix) {
    ProcedureIndex index;
    const std::string getter = Collapse(prefix + std::string(kGetterPrefix));
    const std::string setter = Collapse(prefix + std::string(kSetterPrefix));
    for (const BlockSpan& block : blocks) {
        if (!IsProcedureBlock(block.name) || !(block.name.starts_with(getter) || block.name.starts_with(setter)))
            continue;
        const std::size_t at = index.procedures.size();
        index.procedures.push_back({lines.begin() + static_cast<std::ptrdiff_t>(block.first),
                                    lines.begin() + static_cast<std::ptrdiff_t>(block.first + block.size)});
        index.nextOfName.push_back(std::string_view::npos);
        const auto [named, added] = index.byName.try_emplace(Unnumbered(block.name), ProcedureIndex::Named{at, at});
        if (!added) index.nextOfName[std::exchange(named->second.last, at)] = at;
    }
    for (std::size_t& next : index.nextOfName)
        if (next == std::string_view::npos) next = index.procedures.size();
    return index;
}

// Whether the text holds a blank, a tab or a CR, which collapsing changes.
bool HoldsSeparators(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
}

// The parts joined and collapsed, into a string kept from call to call.
void CollapsedInto(std::initializer_list<std::string_view> parts, std::string& out) {
    out.clear();
    for (const std::string_view part : parts) out += part;
    if (HoldsSeparators(out)) out = Collapse(out);
}

// The parameters of a PROC line's code after "lpTHIS:DWORD", without
// blanks, as a view into `squeezed`.
std::optional<std::string_view> ParametersAfterThis(std::string_view procCode, std::string& squeezed) {
    squeezed.assign(procCode);
    std::erase(squeezed, ' ');
    const std::size_t self = squeezed.find("lpTHIS:DWORD");
    if (self == std::string::npos) return std::nullopt;
    return std::string_view(squeezed).substr(self + 12);
}

// An accessor's procedure has the PROC line the writer gives it: no further
// parameter for a getter, one named DATA for a setter.
std::optional<AccessorKind> AccessorShape(const std::optional<std::string_view>& parameters) {
    if (!parameters) return std::nullopt;
    if (parameters->empty()) return AccessorKind::Getter;
    if (parameters->starts_with(",DATA:") && parameters->find(',', 1) == std::string_view::npos)
        return AccessorKind::Setter;
    return std::nullopt;
}

// The type a setter's "DATA:TYPE" parameter names.
std::optional<TypeCode> DataType(const std::optional<std::string_view>& parameters) {
    if (!parameters || !parameters->starts_with(",DATA:")) return std::nullopt;
    const std::string_view type = parameters->substr(6);
    for (const TypeCode code : {TypeCode::Dword, TypeCode::Word, TypeCode::Byte})
        if (EqualIgnoringAsciiCase(type, ProtoEntryText(code).substr(3))) return code;
    return std::nullopt;
}

bool IsIdentifierCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '@' ||
           c == '$' || c == '?' || static_cast<unsigned char>(c) >= 0x80;
}

// Whether a line's code reaches the field, such as "[edi].X", as a whole name.
bool ReachesField(std::string_view code, std::string_view field) {
    for (std::size_t at = code.find(field); at != std::string_view::npos; at = code.find(field, at + 1)) {
        const std::size_t after = at + field.size();
        if (after == code.size() || !IsIdentifierCharacter(code[after])) return true;
    }
    return false;
}

// Whether the part stands in the line before any ";"; one without blanks
// stands in the line's code just as in its collapsed code.
bool CodeHolds(std::string_view line, std::string_view part) {
    const std::size_t at = line.find(part);
    return at != std::string_view::npos && line.substr(0, at).find(';') == std::string_view::npos;
}

// Whether the code is the lead and then the field, as "mov eax, " and "[edi].X".
bool IsLoad(std::string_view code, std::string_view lead, std::string_view field) {
    return code.size() == lead.size() + field.size() && code.starts_with(lead) && code.ends_with(field);
}

// What tells a procedure named like an accessor of the field `variable`
// for one: its PROC line's shape and type, whether its code reaches the
// field, and the type of the generated load, when the body has it. Found in
// one pass over the procedure's lines.
struct AccessorCode {
    std::optional<AccessorKind> shape;
    std::optional<TypeCode> dataType;  // a setter's DATA parameter
    bool usesField = false;
    std::optional<TypeCode> loaded;    // a getter's "mov eax, [edi].X" and the like
};

// Strings kept from one procedure to the next, so that reading them allocates once.
struct AccessorScratch {
    std::string field, code, squeezed;
};

AccessorCode ReadAccessorCode(Procedure procedure, std::string_view variable, AccessorScratch& scratch) {
    CollapsedInto({"[edi].", variable}, scratch.field);
    const std::string_view field = scratch.field;
    AccessorCode found;
    bool procLine = true;
    std::string& code = scratch.code;
    for (const std::string_view line : procedure) {
        if (!MayHoldWords(line)) continue;
        // Past the PROC line, only code that holds "[edi]." reaches or loads the field.
        if (!procLine && !CodeHolds(line, "[edi].")) continue;
        CodeInto(line, code);
        if (code.empty()) continue;
        if (procLine) {
            const std::optional<std::string_view> parameters = ParametersAfterThis(code, scratch.squeezed);
            found.shape = AccessorShape(parameters);
            found.dataType = DataType(parameters);
            procLine = false;
        }
        found.usesField = found.usesField || ReachesField(code, field);
        if (found.loaded) continue;
        if (IsLoad(code, "mov eax, ", field)) found.loaded = TypeCode::Dword;
        else if (IsLoad(code, "mov ax, ", field)) found.loaded = TypeCode::Word;
        else if (IsLoad(code, "mov al, ", field)) found.loaded = TypeCode::Byte;
    }
    return found;
}

// The variables by the accessor name they derive, in variable order.
using VariableIndex = std::unordered_map<std::string, std::vector<std::size_t>>;

class ClassFileReader {
public:
    ClassFileReader(const LineList& lines, const std::vector<BlockSpan>& blocks, bool declarationsOnly = false)
        : lines_(lines), blocks_(blocks), declarationsOnly_(declarationsOnly) {}

    ClassDescription Run() {
        ReadGuard();
        ReadAbstractClassTag();
        const BlockSpan& declarations = blocks_.at(1);
        const std::size_t begin = declarations.first;
        const std::size_t end = begin + declarations.size;
        const std::size_t pointers = FindCode(begin, end, "; FUNCTION POINTER PROTOS", true);
        const std::size_t structure = FindCode(pointers, end, "; CLASS STRUCTURE", true);
        const std::size_t init = FindCode(structure, end, "BEGIN_INIT", false);
        const std::size_t initEnd = FindCode(init, end, "END_INIT", false);
        const std::vector<std::size_t> typedefs = TypedefLines(pointers, structure);
        sources_.destructor.typedefLine = typedefs.front() + 1;
        const std::size_t valuesFrom = ReadInitNames(init, initEnd);
        MatchTypedefCount(typedefs, structure, init, initEnd);
        ReadTypedefs(typedefs);
        const std::size_t members = ReadStructureHead(structure, init);
        ReadVariables(ReadMethodMembers(members, init), init);
        ReadValues(valuesFrom, initEnd);
        if (!declarationsOnly_) MarkAccessors();
        ReadOverrideStores();
        return Result();
    }

private:
    void ReadGuard() {
        const std::size_t headerEnd = blocks_.at(0).size;
        for (std::size_t i = 0; i < headerEnd; ++i) {
            const std::vector<std::string> words = Words(lines_[i]);
            if (words.empty() || !EqualIgnoringAsciiCase(words[0], "IFNDEF")) continue;
            std::optional<std::string> name = Between(lines_[i], "IFNDEF _", "_");
            if (!name && words.size() == 2 && words[1].size() > 2 && words[1].front() == '_' &&
                words[1].back() == '_')
                name = words[1].substr(1, words[1].size() - 2);
            if (!name || name->empty()) Fail(i, "expected \"IFNDEF _<class name>_\"");
            className_ = *name;
            prefix_ = ClassPrefix(className_);
            sources_.guard = i + 1;
            return;
        }
        Fail(0, "expected the include guard \"IFNDEF _<class name>_\": " + std::string(kNotOurClassFile));
    }

    // An abstract class's header has the tag after its #CLASS line.
    void ReadAbstractClassTag() {
        const BlockSpan& header = blocks_.at(0);
        for (std::size_t i = header.first; i < header.first + header.size; ++i)
            if (lines_[i].starts_with(kAbstractClassTag)) abstract_ = true;
    }

    std::size_t FindCode(std::size_t from, std::size_t end, std::string_view text, bool comment) const {
        for (std::size_t i = from; i < end; ++i) {
            const std::string_view line = lines_[i];
            if (MayCollapseTo(line, text) && CollapsesTo(comment ? line : line.substr(0, line.find(';')), text))
                return i;
        }
        Fail(comment ? BannerPlace(from, end) : from, "expected the line " + Quoted(text) + " further on");
    }

    // Where a missing banner belongs: on the next line framed by separators,
    // or between the next two separators that follow each other.
    std::size_t BannerPlace(std::size_t from, std::size_t end) const {
        for (std::size_t i = from + 2; i + 1 < end; ++i) {
            if (!IsSeparatorLine(lines_[i - 1])) continue;
            if (IsSeparatorLine(lines_[i]) || IsSeparatorLine(lines_[i + 1])) return i;
        }
        return from;
    }

    std::vector<std::size_t> TypedefLines(std::size_t from, std::size_t end) const {
        std::vector<std::size_t> found;
        for (std::size_t i = from; i < end; ++i) {
            if (IsTypedefLine(lines_[i])) found.push_back(i);
        }
        const std::string destructor = prefix_ + "destructorPto TYPEDEF PROTO :DWORD";
        if (found.empty() || !SameCode(lines_[found[0]], destructor))
            Fail(found.empty() ? from : found[0], "expected the destructor's TYPEDEF " + Quoted(destructor));
        return found;
    }

    // The words of a line, in a vector kept from line to line: good until the next call.
    const std::vector<std::string_view>& WordsOf(std::string_view line) const { return WordViews(line, words_); }

    // A line with TYPEDEF as its second word or a later one. The writer's
    // lines are known by a "TYPEDEF" between blanks after a word, in the code.
    static bool IsTypedefLine(std::string_view line) {
        const std::size_t at = line.find("TYPEDEF ");
        if (at != std::string_view::npos && at > 0 && line[at - 1] == ' ') {
            const std::string_view before = line.substr(0, at);
            if (before.find(';') == std::string_view::npos && before.find_first_not_of(" \t\r") != std::string_view::npos)
                return true;
        }
        WordReader words(line);
        if (words.Next().empty()) return false;
        for (std::string_view word = words.Next(); !word.empty(); word = words.Next())
            if (EqualIgnoringAsciiCase(word, "TYPEDEF")) return true;
        return false;
    }

    // The writer's own lines are known from their start.
    static bool IsOffsetLine(std::string_view line) {
        if (line.starts_with("      dd offset ")) return true;
        WordReader words(line);
        return EqualIgnoringAsciiCase(words.Next(), "dd") && EqualIgnoringAsciiCase(words.Next(), "offset");
    }

    // The method names, from the "dd offset" lines up to the first value;
    // gives the line of that value.
    std::size_t ReadInitNames(std::size_t from, std::size_t end) {
        std::size_t i = from + 1;
        const std::string destructor = "dd offset " + prefix_ + "destructor_Funct";
        while (i < end && !IsOffsetLine(lines_[i])) ++i;
        if (i == end || !SameCode(lines_[i], destructor)) Fail(i, "expected " + Quoted(destructor));
        methods_.reserve(end - i);
        offsetLines_.reserve(end - i);
        for (++i; i < end; ++i) {
            if (IsOffsetLine(lines_[i])) {
                DeclaredMethod& method = methods_.emplace_back();
                method.name = MethodName(i, method.abstract);
                offsetLines_.push_back(i);
                continue;
            }
            if (TypeOfDirective(FirstWord(lines_[i]))) break;
        }
        return i;
    }

    // One TYPEDEF for each "dd offset" line. A TYPEDEF too many is the
    // user's own when the structure has no member of its name; otherwise a
    // "dd offset" line is missing.
    void MatchTypedefCount(const std::vector<std::size_t>& typedefs, std::size_t structure, std::size_t init,
                           std::size_t initEnd) const {
        const std::size_t declared = typedefs.size() - 1;
        if (declared < methods_.size())
            Fail(offsetLines_[declared], "this \"dd offset\" line has no TYPEDEF among the FUNCTION POINTER PROTOS");
        if (declared == methods_.size()) return;
        const std::unordered_set<std::string> members = MemberTypedefHeads(structure, init);
        for (std::size_t t = 1; t < typedefs.size(); ++t)
            if (!members.contains(TypedefHead(lines_[typedefs[t]])))
                Fail(typedefs[t], "this TYPEDEF is of no method of the class: no \"CMETHOD\" line in the CLASS "
                                  "structure and no \"dd offset\" line names it");
        Fail(initEnd, "expected " + std::to_string(declared) + " \"dd offset\" lines for the methods, one for each "
                      "TYPEDEF; found " + std::to_string(methods_.size()));
    }

    // What a TYPEDEF line would begin with for each CMETHOD member.
    std::unordered_set<std::string> MemberTypedefHeads(std::size_t from, std::size_t end) const {
        std::unordered_set<std::string> heads;
        for (std::size_t i = from; i < end; ++i) {
            const std::vector<std::string> words = Words(lines_[i]);
            if (words.size() < 2 || !EqualIgnoringAsciiCase(words[0], "CMETHOD")) continue;
            std::string name = words[1];
            for (std::size_t w = 2; w < words.size(); ++w) name += " " + words[w];
            heads.insert(Collapse(prefix_ + name + "Pto"));
        }
        return heads;
    }

    static std::string TypedefHead(std::string_view line) {
        const std::vector<std::string> words = Words(line);
        std::string head;
        for (const std::string& word : words) {
            if (EqualIgnoringAsciiCase(word, "TYPEDEF")) break;
            head += (head.empty() ? "" : " ") + word;
        }
        return head;
    }

    // The method of a "dd offset" line; an abstract one's slot holds its
    // _Abstract procedure.
    std::string MethodName(std::size_t i, bool& abstract) const {
        std::optional<std::string> name;
        constexpr std::array<std::string_view, 2> kTails = {"_Funct", kAbstractTail};
        if (const auto rest = AfterLeads(lines_[i], {"      dd offset ", prefix_}))
            for (const std::string_view tail : kTails)
                if (!name && rest->size() > tail.size() && rest->ends_with(tail)) {
                    name = std::string(rest->substr(0, rest->size() - tail.size()));
                    abstract = tail == kAbstractTail;
                }
        if (!name) {
            const std::vector<std::string_view> words = WordViews(lines_[i]);
            for (const std::string_view tail : kTails)
                if (!name && words.size() == 3 && (name = Between(words[2], prefix_, tail)))
                    abstract = tail == kAbstractTail;
        }
        if (!name || name->empty()) Fail(i, "expected \"dd offset " + prefix_ + "<method>_Funct\"");
        return std::move(*name);
    }

    void ReadTypedefs(const std::vector<std::size_t>& typedefs) {
        for (std::size_t m = 0; m < methods_.size(); ++m) {
            const std::string_view line = lines_[typedefs[m + 1]];
            DeclaredMethod& method = methods_[m];
            std::optional<std::string> proto;
            if (const auto rest = AfterLeads(line, {"   ", prefix_, method.name, "Pto    TYPEDEF  PROTO  :DWORD"}))
                proto = std::string(*rest);
            if (proto && proto->find(';') != std::string::npos && !DocumentedProto(method.name, *proto))
                proto.reset();
            if (!proto) {
                const std::string head = prefix_ + method.name + "Pto";
                const std::string code = CodeOf(line);
                const std::string lead = Collapse(head) + " TYPEDEF PROTO :DWORD";
                if (!code.starts_with(lead))
                    Fail(typedefs[m + 1], "expected the TYPEDEF of " + Quoted(method.name) + ", " + Quoted(head) +
                                              ", in the order of the \"dd offset\" lines");
                proto = TidyProto(code.substr(lead.size()));
            }
            method.proto = std::move(*proto);
            method.lines.typedefLine = typedefs[m + 1] + 1;
        }
    }

    // A PROTO list with a ";" in it is taken whole only where the method's
    // documentation line shows the same list; otherwise the ";" starts a comment.
    bool DocumentedProto(const std::string& name, const std::string& proto) const {
        const std::string doc =
            std::string(layout::kMethodTitleLead) + name + " (" + std::string(layout::DocumentedList(proto)) + ")";
        if (!methodLines_) {
            methodLines_.emplace();
            for (const std::string_view line : lines_)
                if (line.starts_with("; #METHOD:")) methodLines_->insert(line);
        }
        return methodLines_->contains(doc);
    }

    // The CLASS line and the parent or destructor member; gives the line after it.
    std::size_t ReadStructureHead(std::size_t from, std::size_t end) {
        const std::string classLine = "CLASS " + className_ + ", " + prefix_.substr(0, 4);
        std::size_t i = from;
        const auto isClassLine = [](std::string_view line) { return EqualIgnoringAsciiCase(FirstWord(line), "CLASS"); };
        while (i < end && !isClassLine(lines_[i])) ++i;
        if (i == end || !SameCode(lines_[i], classLine)) Fail(i, "expected " + Quoted(classLine));
        sources_.classLine = i + 1;
        for (++i; i < end && CodeOf(lines_[i]).empty(); ++i) {}
        if (i == end) Fail(i, "expected \"CMETHOD destructor\" or the parent's \"<>\" line");
        const std::string_view line = lines_[i];
        if (SameCode(line, "CMETHOD destructor")) {
            sources_.destructor.member = i + 1;
            return i + 1;
        }
        if (CodeOf(line).find("<>") == std::string::npos)
            Fail(i, "expected \"CMETHOD destructor\" or the parent's \"<>\" line");
        std::optional<std::string> parent = Between(line, "      ", "     <>         ; Inherited Class");
        parent_ = parent ? *parent : Words(line).at(0);
        if (parent_ == "<>") Fail(i, "expected the parent class's name before \"<>\"");
        sources_.parent = i + 1;
        return i + 1;
    }

    std::size_t ReadMethodMembers(std::size_t from, std::size_t end) {
        std::size_t i = from;
        for (DeclaredMethod& method : methods_) {
            for (;; ++i) {
                if (i == end) Fail(i, "expected " + Quoted("CMETHOD " + method.name));
                const std::string_view line = lines_[i];
                if (line.starts_with("      CMETHOD ") || EqualIgnoringAsciiCase(FirstWord(line), "CMETHOD")) break;
            }
            method.description = MethodDescriptionAt(i, method.name);
            method.lines.member = i + 1;
            ++i;
        }
        return i;
    }

    std::string MethodDescriptionAt(std::size_t i, const std::string& name) const {
        const std::string_view line = lines_[i];
        if (const auto exact = AfterLeads(line, {"      CMETHOD ", name, "    ; "})) return std::string(*exact);
        const std::string expected = "CMETHOD " + name;
        if (CodeOf(line) != Collapse(expected))
            Fail(i, "expected " + Quoted(expected) + ", in the order of the \"dd offset\" lines");
        const std::size_t semicolon = line.find(';');
        if (semicolon == std::string::npos) return {};
        std::string description(line.substr(semicolon + 1));
        if (description.starts_with(' ')) description.erase(0, 1);
        return description;
    }

    void ReadVariables(std::size_t from, std::size_t end) {
        for (std::size_t i = from; i < end; ++i) {
            if (std::optional<VariableDescription> variable = VariableAt(lines_[i])) {
                variables_.push_back(*variable);
                sources_.variables.push_back({i + 1, 0});
                continue;
            }
            if (SameCode(lines_[i], className_ + " ENDS")) return;
        }
        Fail(end, "expected " + Quoted(className_ + " ENDS") + " before \"BEGIN_INIT\"");
    }

    std::optional<VariableDescription> VariableAt(std::string_view line) const {
        for (const TypeCode type : {TypeCode::Dword, TypeCode::Word, TypeCode::Byte}) {
            const std::string trail = "     " + std::string(DirectiveText(type)) + "    ?";
            if (std::optional<std::string> name = Between(line, "      ", trail); name && !name->empty())
                return VariableDescription{*name, type, {}, false, false};
        }
        const std::vector<std::string_view>& words = WordsOf(line);
        if (words.size() != 3 || words[2] != "?") return std::nullopt;
        const std::optional<TypeCode> type = TypeOfDirective(words[1]);
        if (!type) return std::nullopt;
        return VariableDescription{std::string(words[0]), *type, {}, false, false};
    }

    void ReadValues(std::size_t from, std::size_t end) {
        std::size_t i = from;
        for (std::size_t v = 0; v < variables_.size(); ++v) {
            VariableDescription& variable = variables_[v];
            const std::string directive(DirectiveText(variable.type));
            const std::string expected = "the initial value of " + Quoted(variable.name) + ", \"" + directive + " ...\"";
            while (i < end && !TypeOfDirective(FirstWord(lines_[i]))) ++i;
            if (i == end || !EqualIgnoringAsciiCase(FirstWord(lines_[i]), directive))
                Fail(i, "expected " + expected);
            variable.value = ValueAt(lines_[i], directive);
            if (variable.value.empty()) Fail(i, "expected " + expected);
            sources_.variables[v].value = i + 1;
            ++i;
        }
        for (; i < end; ++i)
            if (TypeOfDirective(FirstWord(lines_[i])))
                Fail(i, "expected \"END_INIT\": this value has no variable in the CLASS structure");
    }

    // A value is taken whole, except that a blank and ";" start a comment.
    static std::string ValueAt(std::string_view line, const std::string& directive) {
        std::optional<std::string> value = Between(line, "      " + directive + " ", "");
        const bool commented = value && (value->find(" ;") != std::string::npos ||
                                         value->find("\t;") != std::string::npos);
        if (value && value->size() <= kValueLimit && !commented) return *value;
        const std::string code = CodeOf(line);
        const std::size_t blank = code.find(' ');
        return blank == std::string::npos ? std::string() : code.substr(blank + 1);
    }

    // A derived accessor is told from a look-alike method of the user's by
    // its code alone: its procedure has the accessor's PROC line and reaches
    // the field of a variable that derives the accessor's name, PROTO list
    // and type. Among methods whose names differ only in case, the list holds
    // the user's methods first and then the accessors in the order of their
    // variables.
    void MarkAccessors() {
        const ProcedureIndex procedures = IndexProcedures(lines_, blocks_, prefix_);
        const VariableIndex getters = IndexVariables(kGetterPrefix), setters = IndexVariables(kSetterPrefix);
        // Per exact name: its methods and those passed so far, and the run
        // of `shaped` that holds its procedures of an accessor's shape.
        struct Namesakes {
            std::size_t methods = 0, passed = 0;
            std::size_t first = 0, end = 0, used = 0;
            bool read = false;
        };
        std::unordered_map<std::string_view, Namesakes> byName;
        for (const DeclaredMethod& method : methods_)
            if (NamedLikeAccessor(method.name)) ++byName[method.name].methods;
        std::vector<AccessorCode> shaped;
        std::unordered_map<std::string, std::size_t> nextVariable;  // per name without case
        AccessorScratch scratch;
        for (DeclaredMethod& method : methods_) {
            if (!NamedLikeAccessor(method.name)) continue;
            const bool getter = method.name.starts_with(kGetterPrefix);
            const AccessorKind kind = getter ? AccessorKind::Getter : AccessorKind::Setter;
            const VariableIndex& deriving = getter ? getters : setters;
            Namesakes& namesakes = byName.find(method.name)->second;
            const std::size_t later = namesakes.methods - ++namesakes.passed;  // methods of this name after it
            if (!namesakes.read) {
                namesakes.read = true;
                namesakes.first = shaped.size();
                AppendShaped(procedures, method.name, kind, scratch, shaped);
                namesakes.end = shaped.size();
            }
            if (later >= namesakes.end - namesakes.first) continue;  // the user's, before the accessors of this name
            std::size_t& next = nextVariable[LowerAscii(method.name)];
            const std::optional<std::size_t> variable =
                TakeVariable(method, shaped[namesakes.first + namesakes.used], kind, deriving, next);
            if (!variable) continue;
            ++namesakes.used;
            method.accessor = true;
            next = *variable + 1;
        }
    }

    static bool NamedLikeAccessor(std::string_view name) {
        return name.starts_with(kGetterPrefix) || name.starts_with(kSetterPrefix);
    }

    // The procedures of this name that have an accessor's PROC line of the
    // kind and reach its field, in file order: the name after "get" or
    // "set", which is the variable's name as far as the accessor's name holds it.
    void AppendShaped(const ProcedureIndex& procedures, const std::string& name, AccessorKind kind,
                      AccessorScratch& scratch, std::vector<AccessorCode>& shaped) const {
        CollapsedInto({prefix_, name, "_Funct"}, scratch.field);
        const auto named = procedures.byName.find(std::string_view(scratch.field));
        if (named == procedures.byName.end()) return;
        const std::string_view variable = std::string_view(name).substr(3);
        for (std::size_t at = named->second.first; at < procedures.procedures.size(); at = procedures.nextOfName[at]) {
            const AccessorCode code = ReadAccessorCode(procedures.procedures[at], variable, scratch);
            if (code.shape == kind && code.usesField) shaped.push_back(code);
        }
    }

    VariableIndex IndexVariables(std::string_view kind) const {
        VariableIndex index;
        index.reserve(variables_.size());
        for (std::size_t v = 0; v < variables_.size(); ++v)
            index[AccessorName(kind, variables_[v].name)].push_back(v);
        return index;
    }

    static std::string LowerAscii(std::string text) {
        for (char& c : text)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return text;
    }

    // The first variable from `from` on that derives this accessor; marks it.
    std::optional<std::size_t> TakeVariable(const DeclaredMethod& method, const AccessorCode& code, AccessorKind kind,
                                            const VariableIndex& index, std::size_t from) {
        const auto named = index.find(method.name);
        if (named == index.end()) return std::nullopt;
        const std::vector<std::size_t>& candidates = named->second;
        for (auto at = std::lower_bound(candidates.begin(), candidates.end(), from); at != candidates.end(); ++at) {
            VariableDescription& variable = variables_[*at];
            bool& flag = kind == AccessorKind::Getter ? variable.get : variable.set;
            if (flag || !Derives(variable, method, code, kind)) continue;
            flag = true;
            return *at;
        }
        return std::nullopt;
    }

    static bool Derives(const VariableDescription& variable, const DeclaredMethod& method, const AccessorCode& code,
                        AccessorKind kind) {
        if (kind == AccessorKind::Setter)
            return method.proto == ProtoEntryText(variable.type) && code.dataType == variable.type;
        return method.proto.empty() && (!code.loaded || *code.loaded == variable.type);
    }

    // The first block of the name; indexed on the first look-up after the
    // constructor's, as only a class with overrides looks up more.
    const BlockSpan* ProcedureBlock(const std::string& name) {
        const std::string collapsed = Collapse(name);
        if (!indexed_) {
            indexed_ = true;
            for (const BlockSpan& block : blocks_)
                if (block.name == collapsed) return &block;
            return nullptr;
        }
        if (blockIndex_.empty())
            for (const BlockSpan& block : blocks_) blockIndex_.emplace(block.name, &block);
        const auto found = blockIndex_.find(collapsed);
        return found == blockIndex_.end() ? nullptr : found->second;
    }

    // The constructor's "mov [edi].Name, offset Procedure" lines: the class's
    // own overrides (its procedure of that name is in the file, and no slot
    // of its own has the name) and, with their "override of" comment, the
    // ancestors' overrides that it stores. Other lines are the user's.
    void ReadOverrideStores() {
        const BlockSpan* constructor = ProcedureBlock(className_ + "_Init");
        if (!constructor) return;
        // The slots' names, gathered at the first store of a procedure of the class's own.
        std::optional<std::unordered_set<std::string_view>> slots;
        const auto isSlot = [&](std::string_view member) {
            if (!slots) {
                slots.emplace();
                slots->reserve(methods_.size());
                for (const DeclaredMethod& method : methods_) slots->insert(method.name);
            }
            return slots->contains(member);
        };
        for (std::size_t i = constructor->first; i < constructor->first + constructor->size; ++i) {
            const std::optional<std::pair<std::string, std::string>> store = StoreAt(lines_[i]);
            if (!store) continue;
            const auto& [member, procedure] = *store;
            const std::string_view comment = CommentOf(lines_[i]);
            if (IsProcedureOf(procedure, member) && !isSlot(member)) {
                ReadOverride(i, member, std::string(comment));
            } else if (comment.starts_with(kInheritedStoreComment)) {
                inherited_.stores.push_back(
                    {member, procedure, std::string(comment.substr(kInheritedStoreComment.size()))});
            }
        }
    }

    // Whether `procedure` is ProcedureName(prefix_, member).
    bool IsProcedureOf(std::string_view procedure, std::string_view member) const {
        constexpr std::string_view kTail = "_Funct";
        return procedure.size() == prefix_.size() + member.size() + kTail.size() && procedure.starts_with(prefix_) &&
               procedure.substr(prefix_.size(), member.size()) == member && procedure.ends_with(kTail);
    }

    static std::optional<std::pair<std::string, std::string>> StoreAt(std::string_view line) {
        const std::string code = CodeOf(line);
        constexpr std::string_view kLead = "mov [edi].";
        if (code.size() <= kLead.size() || !EqualIgnoringAsciiCase(std::string_view(code).substr(0, kLead.size()), kLead))
            return std::nullopt;
        const std::size_t comma = code.find(',');
        if (comma == std::string::npos) return std::nullopt;
        const std::vector<std::string_view> source = WordViews(std::string_view(code).substr(comma + 1));
        if (source.size() != 2 || !EqualIgnoringAsciiCase(source[0], "offset")) return std::nullopt;
        std::string member = Collapse(code.substr(kLead.size(), comma - kLead.size()));
        if (member.empty() || member.find(' ') != std::string::npos) return std::nullopt;
        return std::pair{std::move(member), std::string(source[1])};
    }

    static std::string_view CommentOf(std::string_view line) {
        const std::size_t semicolon = line.find(';');
        if (semicolon == std::string_view::npos) return {};
        std::string_view comment = line.substr(semicolon + 1);
        if (comment.starts_with(' ')) comment.remove_prefix(1);
        return comment;
    }

    // An override's PROTO list is what its PROC line letters; the class it
    // overrides is named in its documentation block.
    void ReadOverride(std::size_t storeLine, const std::string& name, const std::string& description) {
        if (declarationsOnly_) {
            overrides_.push_back({name, "", description});
            return;
        }
        const std::string procedure = ProcedureName(prefix_, name);
        const BlockSpan* block = ProcedureBlock(procedure);
        if (!block) Fail(storeLine, "this line stores " + Quoted(procedure) + ", which the file has no procedure of");
        std::optional<std::string> proto;
        std::string overridden;
        for (std::size_t i = block->first; i < block->first + block->size; ++i) {
            const std::string_view line = lines_[i];
            if (line.starts_with(kOverridesTag)) overridden = Collapse(line.substr(kOverridesTag.size()));
            const std::size_t self = line.find("lpTHIS:DWORD");
            if (self == std::string_view::npos || CodeOf(line).empty()) continue;
            std::string_view rest = line.substr(self + 12);
            rest = rest.substr(0, rest.find(';'));
            while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
            proto = UnletterParameters(rest);
            if (!proto) Fail(i, "expected the parameters of the override " + Quoted(name) + " lettered A, B, D, ...");
            break;
        }
        if (!proto) Fail(block->first, "expected the PROC line of the override " + Quoted(name));
        overrides_.push_back({name, *proto, description});
        if (!overridden.empty()) inherited_.overridden.push_back({name, std::move(overridden), *proto});
    }

    // The last step of a run: it moves the texts out of the reader.
    ClassDescription Result() {
        ClassDescription description{std::move(className_), std::move(parent_), {}, std::move(variables_)};
        description.inherited = std::move(inherited_);
        description.abstract = abstract_;
        description.methods.reserve(methods_.size());
        for (DeclaredMethod& method : methods_) {
            if (method.accessor) {
                sources_.accessors.push_back({method.name, method.lines});
                continue;
            }
            description.methods.push_back(
                {std::move(method.name), std::move(method.proto), std::move(method.description)});
            description.methods.back().abstract = method.abstract;
            sources_.methods.push_back(method.lines);
        }
        for (MethodDescription& method : overrides_) {
            method.overrides = true;
            description.methods.push_back(std::move(method));
            sources_.methods.push_back({});
        }
        return description;
    }

public:
    SourceLines TakeSources() { return std::move(sources_); }

private:

    const LineList& lines_;
    const std::vector<BlockSpan>& blocks_;
    std::string className_;
    std::string prefix_;
    std::string parent_;
    std::vector<DeclaredMethod> methods_;
    std::vector<std::size_t> offsetLines_;  // the "dd offset" line of each method
    mutable std::optional<std::unordered_set<std::string_view>> methodLines_;  // the #METHOD lines, once needed
    mutable std::vector<std::string_view> words_;  // of the line WordsOf split last
    std::vector<VariableDescription> variables_;
    std::vector<MethodDescription> overrides_;
    InheritedCode inherited_;
    std::unordered_map<std::string_view, const BlockSpan*> blockIndex_;
    bool indexed_ = false;  // the first look-up, the constructor's, was made
    bool abstract_ = false;  // the header says the class is abstract
    bool declarationsOnly_;
    SourceLines sources_;
};

ReadClass ReadLines(const LineList& lines, bool declarationsOnly) {
    SplitSpans split = SplitProcedureSpans(lines);
    if (split.error) return {std::nullopt, *split.error};
    try {
        ClassFileReader reader(lines, split.blocks, declarationsOnly);
        ClassDescription description = reader.Run();
        SourceLines sources = reader.TakeSources();
        return {std::move(description), {}, std::move(sources), std::move(split.blocks)};
    } catch (const ReadFailure& failure) {
        return {std::nullopt, failure.error};
    }
}

}  // namespace

ReadClass ReadClassFile(std::string_view text) { return ReadClassFile(LineList(text)); }

ReadClass ReadClassFile(const LineList& lines) { return ReadLines(lines, false); }

std::string_view DeclarationsPart(std::string_view text) {
    // A constructor whose ENDP line was respaced by hand leaves the text whole.
    const std::size_t lineEnd = text.find('\n', std::min(FindInCode(text, kDeclarationsEnd), text.size()));
    return lineEnd == std::string_view::npos ? text : text.substr(0, lineEnd + 1);
}

ReadClass ReadClassDeclarations(std::string_view text) { return ReadLines(LineList(DeclarationsPart(text)), true); }

}  // namespace quorvex::class_file
