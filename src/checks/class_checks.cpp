/*
 * Finds what in a class description would keep its MASM class file from assembling, make it clash
 * with another class or let a name mean something else, and gives the findings as a list of
 * warnings. The constructor of the checker settles the class name at its cut length, the class
 * prefix and the accessor names; the run then goes through its checks, which share these values
 * and append to one list. In the checks of single names and of duplicates, a name travels together
 * with its source, and wording is formed from the two only after a check has failed. The
 * description itself is only read.
 */
#include "checks/class_checks.hpp"

#include <algorithm>
#include <bit>
#include <functional>
#include <optional>

#include "checks/masm_syntax.hpp"
#include "checks/reserved_words.hpp"
#include "common/cp1252.hpp"
#include "common/message_codes.hpp"
#include "common/text.hpp"
#include "model/accessors.hpp"
#include "writer/class_file_layout.hpp"
#include "writer/letter_parameters.hpp"

namespace quorvex::checks {
namespace {

// "get" or "set" and at most this many characters make a whole accessor name.
constexpr std::size_t kRoomForVariableName = kNameField - kGetterPrefix.size();

// Names are held in code page 1252 and messages are UTF-8, so a name has to pass through here or
// through Cp1252ToUtf8 before it joins a message.
std::string Quoted(std::string_view text) { return "\"" + Cp1252ToUtf8(text) + "\""; }

// Where a name of the file comes from. The wording of a warning is formed
// only when one is given: most names pass every check.
enum class Source { Class, Parent, Method, Variable, Getter, Setter, ProtoParameter, StubParameter };

// Owns no text: the name is a view into the description, the accessor arena or a local list of
// stub parameters. A symbol must not outlive that owner; the warnings copy the text into strings
// of their own.
struct Symbol {
    Source source;
    // Stays 0 and unread for the class and the parent, which occur once in a description.
    std::size_t index = 0;  // of the method or variable
    std::string_view name;  // as the file has it
};

// How a warning speaks of a symbol.
struct Wording {
    Subject field;        // the description's field that gives it
    std::string subject;  // such as: the method name "Move"
    std::string_view role;  // what the name must be able to do
    std::string fix;
};

// These three phrases complete "cannot ..." in a message, so each must start with a bare verb.
constexpr std::string_view kStructureName = "name a structure";
constexpr std::string_view kMemberName = "be a structure member";
constexpr std::string_view kParameter = "name a parameter";

// Any source other than Getter gives the setter's prefix, so callers must have made sure that the
// source is one of the two accessors.
std::string_view AccessorKind(Source source) { return source == Source::Getter ? kGetterPrefix : kSetterPrefix; }

// Stands in for the name of the one member that has no symbol, when duplicates are compared.
constexpr std::string_view kDestructorName = "destructor";

// The object macros that a class file calls. With casemap:none their names
// are compared with their case, as the assembler does.
bool IsObjectMacro(std::string_view name) {
    // The comparison is exact: a class named "CLASS" is found here, one named "Class" is not.
    for (const std::string_view macro :
         {"CLASS", "CMETHOD", "BEGIN_INIT", "END_INIT", "SET_CLASS", "SetObject", "ReleaseObject"})
        if (name == macro) return true;
    return false;
}

// Separates the names that open or inherit a structure from those that become members or
// parameters, because the assembler's predefined symbols and "$" affect the two groups
// differently.
bool NamesStructure(Source source) { return source == Source::Class || source == Source::Parent; }

// The first of each name among many: an open-addressing table of indexes,
// which needs no allocation per name, unlike a map of nodes.
class FirstByName {
public:
    // A power of two lets a mask replace the modulo, and more than twice the capacity keeps over
    // half the slots empty. With capacity 12, 2 * 12 + 2 = 26 is rounded up to 32 slots. Recording
    // more distinct names than the capacity breaks that promise, and a full table would make
    // Insert loop forever.
    explicit FirstByName(std::size_t capacity) : slots_(std::bit_ceil(2 * capacity + 2), kEmpty) {}

    // Records the index under its name unless the name has one already;
    // gives the index the name stands for. `nameOf` gives the name of an
    // index recorded earlier.
    template <typename NameOf>
    std::size_t Insert(std::string_view name, std::size_t index, NameOf nameOf) {
        const std::size_t mask = slots_.size() - 1;
        // Linear probing: start at the hash's slot and step on, wrapping at the end through the
        // mask. The loop has no end condition of its own; it relies on at least one slot being
        // empty.
        for (std::size_t slot = std::hash<std::string_view>()(name) & mask;; slot = (slot + 1) & mask) {
            // Entries are not removed, so an empty slot on the way proves that the name has not
            // been recorded yet.
            if (slots_[slot] == kEmpty) {
                slots_[slot] = index;
                return index;
            }
            // Different names can land on the same slot, so the names themselves are compared, not
            // their hashes. An equal name leaves the table as it was and gives the earlier index.
            if (nameOf(slots_[slot]) == name) return slots_[slot];
        }
    }

private:
    // The largest index possible, which no list of members can reach, so it cannot be mistaken for
    // a recorded one.
    static constexpr std::size_t kEmpty = static_cast<std::size_t>(-1);
    std::vector<std::size_t> slots_;
};

// Serves one run over one description. It keeps references and spans to the caller's data, which
// must stay alive and unchanged until the run is over.
class Checker {
public:
    // The class name is cut to kNameField first and the prefix is made from the cut name. Members
    // are initialised in the order of their declaration, so className_ has to stay declared before
    // prefix_.
    Checker(const ClassDescription& description, std::span<const class_file::ClassFileInFolder> folder,
            std::span<const Problem> loadWarnings)
        : description_(description),
          folder_(folder),
          loadWarnings_(loadWarnings),
          className_(description.className.substr(0, kNameField)),
          prefix_(ClassPrefix(className_)) {
        MakeAccessorNames();
    }

    // The order of the calls is the order of the warnings in the result. Call it once per object:
    // the list is moved out at the end, and a second run would repeat the checks.
    std::vector<Problem> Run() {
        CheckNames();
        CheckDuplicates();
        CheckPrefixes();
        CheckParameterNames();
        CheckAccessorFields();
        CheckProtoForms();
        CheckValues();
        // A data member is not moved implicitly on return; without std::move the whole list would
        // be copied.
        return std::move(problems_);
    }

private:
    void Warn(Subject field, std::string message, std::string_view code) {
        problems_.push_back(ProblemAbout(std::move(field), std::move(message), code));
    }

    // The accessor names as the method list holds them, each variable's
    // getter and setter side by side; empty where none is asked for.
    void MakeAccessorNames() {
        // Both accessors of each variable get a span, wanted or not, so that a span's position
        // follows from the variable's index alone. A variable with only "set" gets an empty getter
        // span followed by the setter's.
        const std::size_t count = description_.variables.size();
        accessorArena_.reserve(count * 2 * kNameField);
        for (const VariableDescription& variable : description_.variables) {
            for (const auto& [wanted, kind] : {std::pair{variable.get, kGetterPrefix}, std::pair{variable.set, kSetterPrefix}}) {
                // Offsets are stored instead of views, because a view would dangle if the arena
                // had to grow and move its text.
                const std::size_t start = accessorArena_.size();
                if (wanted) accessorArena_ += AccessorName(kind, variable.name);
                accessorSpans_.emplace_back(start, accessorArena_.size() - start);
            }
        }
    }

    std::string_view Accessor(std::size_t variable, Source kind) const {
        // Two spans per variable, getter first: variable 3 has its getter at 6 and its setter at
        // 7.
        const auto [start, size] = accessorSpans_[variable * 2 + (kind == Source::Getter ? 0 : 1)];
        return std::string_view(accessorArena_).substr(start, size);
    }

    // An accessor or a parameter is not a field of the description, so its wording points to the
    // field it was made from: the variable's name or the method's PROTO. That is the place the
    // user has to edit.
    Wording WordingOf(const Symbol& symbol) const {
        const std::string name = Quoted(symbol.name);
        switch (symbol.source) {
            case Source::Class: return {Subject::Top("class"), "the class name " + name, kStructureName, "rename the class"};
            case Source::Parent:
                return {Subject::Top("parent"), "the parent name " + name, kStructureName, "rename the parent"};
            case Source::Method:
                return {Subject::Method(symbol.index, "name"), "the method name " + name, kMemberName,
                        "rename the method"};
            case Source::Variable:
                return {Subject::Variable(symbol.index, "name"), "the variable name " + name, kMemberName,
                        "rename the variable"};
            case Source::Getter:
            case Source::Setter: {
                const std::string kind(AccessorKind(symbol.source));
                // The fix names the variable, not the accessor, and offers dropping the accessor
                // as the second way out.
                return {Subject::Variable(symbol.index, "name"), "the " + kind + " accessor " + name, kMemberName,
                        "rename " + Quoted(description_.variables[symbol.index].name) + " or drop \"" + kind + "\""};
            }
            case Source::ProtoParameter:
                return {Subject::Method(symbol.index, "proto"),
                        "the parameter name " + name + ", which the TYPEDEF line keeps as written,", kParameter,
                        "rename " + name};
            // Handled behind the switch, so that the function ends in a return on every path.
            case Source::StubParameter: break;
        }
        // The last character of a stub parameter's name is its letter and the rest is what the
        // user wrote: "setA" gives "set" and "A". The name must not be empty, or the subtraction
        // would wrap around.
        const std::string_view own = symbol.name.substr(0, symbol.name.size() - 1);
        return {Subject::Method(symbol.index, "proto"),
                "the stub parameter " + name + " (the name " + Quoted(own) + " and its letter " +
                    symbol.name.back() + ")",
                kParameter, "rename " + Quoted(own)};
    }

    // not-identifier and reserved-word, for the names the user gave and
    // the names made of them.
    void CheckNames() {
        // Class and parent are checked as structure names, the rest as members or parameters. An
        // empty parent name means that there is no parent, so it is not reported as a bad
        // identifier.
        CheckName({Source::Class, 0, className_});
        if (!description_.parentName.empty()) CheckName({Source::Parent, 0, description_.parentName});
        for (std::size_t i = 0; i < description_.methods.size(); ++i) {
            CheckName({Source::Method, i, description_.methods[i].name});
            // Runs whatever the check of the method's name gave, since the PROTO is a separate
            // field with its own mistakes.
            CheckStubParameters(i);
        }
        for (std::size_t i = 0; i < description_.variables.size(); ++i) {
            // An accessor contains the variable's name, so a name that is no identifier would only
            // cause follow-up warnings about its accessors. For a good name the accessors need
            // just the reserved-word check.
            if (!CheckName({Source::Variable, i, description_.variables[i].name})) continue;
            for (const Source kind : {Source::Getter, Source::Setter})
                if (const std::string_view accessor = Accessor(i, kind); !accessor.empty())
                    CheckReserved({kind, i, accessor});
        }
    }

    // Only a name the user wrote into the PROTO list can meet a reserved
    // word: as written on the TYPEDEF line, or on the stub's PROC line once
    // its letter is behind it: "set" becomes "setA", which is SETA.
    void CheckStubParameters(std::size_t index) {
        const std::string_view proto = ProtoCode(description_.methods[index].proto);
        // Without a named parameter there is nothing the user wrote to check, so the list of stub
        // parameters need not be built.
        if (!HasNamedParameter(proto)) return;
        for (const StubParameter& parameter : StubParameters(proto)) {
            // Empty for a parameter that the user left unnamed, even when others in the same PROTO
            // have names.
            if (parameter.written.empty()) continue;
            // One parameter can give two different results: "set" is looked up as written and then
            // as "setA", so the TYPEDEF line and the PROC line are each judged by the spelling
            // they hold.
            CheckReserved({Source::ProtoParameter, index, parameter.written});
            CheckPredefined({Source::ProtoParameter, index, parameter.written});
            CheckReserved({Source::StubParameter, index, parameter.name});
        }
    }

    // Gives whether the name is an identifier, so that what is made of it
    // can be checked further.
    bool CheckName(const Symbol& symbol) {
        // "$" names a member well; only a structure it cannot name.
        const bool dollarMember = symbol.name == "$" && !NamesStructure(symbol.source);
        // For a member named "$" the fault is ignored and the remaining checks still run; for a
        // class or parent of that name it is reported.
        if (const auto fault = IdentifierFault(symbol.name); fault && !dollarMember) {
            const Wording wording = WordingOf(symbol);
            Warn(wording.field, wording.subject + " is not a MASM identifier: " + *fault + "; " + wording.fix,
                 kNotIdentifier);
            // Stops at the first fault, since asking whether a malformed name is reserved or
            // predefined would only add noise to the same rename.
            return false;
        }
        // These three checks are independent, and a name that meets several of them gets a warning
        // from each.
        CheckReserved(symbol);
        CheckPredefined(symbol);
        CheckObjectMacro(symbol);
        return true;
    }

    // A member line, or the line that opens or inherits a structure, that
    // starts with the macro's name calls the macro.
    void CheckObjectMacro(const Symbol& symbol) {
        if (!IsObjectMacro(symbol.name)) return;
        const Wording wording = WordingOf(symbol);
        Warn(wording.field,
             wording.subject + " is the object macro " + Cp1252ToUtf8(symbol.name) +
                 ", which the file calls: its line would call the macro; " + wording.fix,
             kMacroName);
    }

    // How far a predefined symbol reaches decides whether it harms. One that acts anywhere is
    // reported for each kind of name, a lesser one for a class or parent whatever its reach, and
    // one that reaches members is reported for members but not for PROTO parameters. The remaining
    // combinations pass without a warning.
    void CheckPredefined(const Symbol& symbol) {
        const auto reach = PredefinedSymbolReach(symbol.name);
        if (!reach) return;
        const Wording wording = WordingOf(symbol);
        const std::string name = Cp1252ToUtf8(symbol.name);
        // Must be asked first: a class or parent with such a name would otherwise fall into the
        // next branch and get the weaker explanation.
        if (*reach == PredefinedReach::Anywhere) {
            Warn(wording.field,
                 wording.subject + " is the assembler's predefined text " + name +
                     ", which it puts in the name's place wherever the name stands; " + wording.fix,
                 kPredefinedName);
        } else if (NamesStructure(symbol.source)) {
            Warn(wording.field,
                 wording.subject + " is a symbol that the assembler predefines, and cannot " +
                     std::string(kStructureName) + "; " + wording.fix,
                 kPredefinedName);
        } else if (*reach == PredefinedReach::Member && symbol.source != Source::ProtoParameter) {
            Warn(wording.field,
                 wording.subject + " is the assembler's predefined text " + name +
                     ", the name of the segment open where it stands: the member takes the name of the segment "
                     "open where the file is included, and code reads it as the name of its own segment; " +
                     wording.fix,
                 kPredefinedName);
        }
    }

    // The message shows the word in capitals beside the name as written, so that a user who typed
    // "set" can see why "setA" is refused as SETA.
    void CheckReserved(const Symbol& symbol) {
        const auto kind = ReservedWordKind(symbol.name);
        if (!kind) return;
        const Wording wording = WordingOf(symbol);
        Warn(wording.field,
             wording.subject + " is the " + std::string(*kind) + " " + AsciiUpper(symbol.name) + " and cannot " +
                 std::string(wording.role) + "; " + wording.fix,
             kReservedWord);
    }

    // The destructor, or a symbol that is a member of the structure.
    struct Member {
        // The destructor comes from the class file itself, not from a field of the description, so
        // there is no symbol for a warning to point to.
        std::optional<Symbol> symbol;  // nothing: the destructor
        // When two members with this flag share a name, the clash goes beyond the structure to
        // their procedures and pointer types.
        bool method;                   // also has a pointer type and a procedure
    };

    // Expects a member symbol. Getters and setters lead to the name of their variable, the field
    // they are made from.
    static Subject NameOf(const Symbol& symbol) {
        return symbol.source == Source::Method ? Subject::Method(symbol.index, "name")
                                               : Subject::Variable(symbol.index, "name");
    }

    // Names the member at the end of the warning's message.
    static void AppendMember(Problem& warning, const Member& member) {
        // Must return here, as the code below reads the symbol.
        if (!member.symbol) {
            warning.message += "the destructor that every class file has";
            return;
        }
        const Source source = member.symbol->source;
        if (source == Source::Getter || source == Source::Setter)
            warning.message += "the " + std::string(AccessorKind(source)) + " accessor of ";
        AppendField(warning, NameOf(*member.symbol));
    }

    // Puts the members into one list in the order destructor, methods, then each variable with its
    // accessors, and looks up each name as it is added. A later member is warned about against the
    // first holder of its name: a method "Move" followed by two variables "Move" gives two
    // warnings, both naming the method. Names that differ in case are different.
    void CheckDuplicates() {
        std::vector<Member> members;
        // One destructor, the methods, and up to three names per variable: 2 methods and 3
        // variables make 1 + 2 + 9 = 12. The table below takes its size from this figure, so a new
        // kind of member has to be counted here too.
        members.reserve(1 + description_.methods.size() + 3 * description_.variables.size());
        FirstByName firsts(members.capacity());
        const auto add = [&](std::string_view name, const Member& member) {
            members.push_back(member);
            // The table holds only indexes, so the member has to be in the list before its name is
            // looked up; its index is then the last one.
            const std::size_t first = firsts.Insert(name, members.size() - 1, [&](std::size_t index) {
                return members[index].symbol ? members[index].symbol->name : kDestructorName;
            });
            if (first != members.size() - 1) WarnDuplicate(members[first], member);
        };
        // Added first, so the destructor can only be the earlier member of a pair. WarnDuplicate
        // depends on this when it reads the second member's symbol without a test.
        add(kDestructorName, Member{std::nullopt, true});
        for (std::size_t i = 0; i < description_.methods.size(); ++i) {
            const Symbol method{Source::Method, i, description_.methods[i].name};
            add(method.name, {method, true});
        }
        for (std::size_t i = 0; i < description_.variables.size(); ++i) {
            const Symbol variable{Source::Variable, i, description_.variables[i].name};
            add(variable.name, {variable, false});
            for (const Source kind : {Source::Getter, Source::Setter})
                if (const std::string_view accessor = Accessor(i, kind); !accessor.empty())
                    add(accessor, {Symbol{kind, i, accessor}, true});
        }
    }

    // The consequences depend on both members. Two with procedures clash in the structure and in
    // the file's procedure symbols; if either is a plain variable, only the structure is hit.
    void WarnDuplicate(const Member& first, const Member& second) {
        const Symbol& symbol = *second.symbol;
        const std::string name = Cp1252ToUtf8(symbol.name);
        std::string subject = Quoted(symbol.name);
        std::string fix = "rename one of them";
        // An accessor has one more remedy than other members: its "get" or "set" can be dropped.
        if (symbol.source == Source::Getter || symbol.source == Source::Setter) {
            const std::string kind(AccessorKind(symbol.source));
            subject = "the " + kind + " accessor " + subject;
            fix += " or drop \"" + kind + "\"";
        } else if (!first.symbol) {
            // The destructor cannot be renamed, so "rename one of them" would mislead here.
            fix = symbol.source == Source::Method ? "rename the method" : "rename the variable";
        }
        // With a parent, the structure has no destructor member of its own.
        const bool destructorMethod = !first.symbol && second.method;
        // The message ends in an open "is also " that AppendMember has to complete before any
        // consequence is added.
        Problem warning = ProblemAbout(NameOf(symbol), subject + " is also ", kDuplicateMember);
        AppendMember(warning, first);
        std::string& message = warning.message;
        if (destructorMethod) {
            message += "; the file would hold two " + Cp1252ToUtf8(prefix_) + "destructorPto and two " +
                       Cp1252ToUtf8(prefix_) + "destructor_Funct";
        } else {
            message += "; the structure would hold two members " + name;
            // A variable named "destructor" reaches this test with the first member a method and
            // the second not, and so gets only the sentence about the structure.
            if (first.method && second.method) {
                const std::string procedure = Cp1252ToUtf8(prefix_) + name;
                message += ", and the file two " + procedure + "Pto and two " + procedure + "_Funct";
            }
        }
        message += "; " + fix;
        problems_.push_back(std::move(warning));
    }

    std::string SamePrefixConsequence() const {
        const std::string symbol = Cp1252ToUtf8(prefix_ + "destructor");
        return "both define " + symbol + "_Funct and " + symbol +
               "Pto, so they can never be assembled or linked together; make the first four characters of the "
               "names differ";
    }

    // The prefix is part of the name of each class's destructor symbols, so two classes that share
    // it define the same symbols even when their full names differ.
    void CheckPrefixes() {
        const std::string& parent = description_.parentName;
        if (!parent.empty() && ClassPrefix(parent) == prefix_)
            Warn(Subject::Top("parent"),
                 "the class " + Quoted(className_) + " and its parent " + Quoted(parent) +
                     " have the same class prefix " + Quoted(prefix_) + ": " + SamePrefixConsequence(),
                 kSharedPrefix);
        for (const class_file::ClassFileInFolder& other : folder_) {
            // Cut to the same length as the class's own name; otherwise a long name would not be
            // recognised as this class in the next line.
            const std::string name = other.className.substr(0, kNameField);
            // Passes over the class's own file in the folder and the parent, which the test above
            // has dealt with.
            if (name == className_ || name == parent || ClassPrefix(name) != prefix_) continue;
            Warn(Subject::Top("class"),
                 "the class " + Quoted(className_) + " has the same class prefix " + Quoted(prefix_) +
                     " as the class " + Quoted(name) + " in " + other.path + ": " + SamePrefixConsequence(),
                 kSharedPrefix);
        }
    }

    // Inside a procedure a parameter hides the class of the same name, so
    // the procedure's SetObject no longer names the class.
    void CheckParameterNames() {
        // `whose` names the parameter, and a stub's parameter its method.
        const auto warn = [&](const std::string& whose, std::optional<std::size_t> method = std::nullopt) {
            Problem warning =
                ProblemAbout(Subject::Top("class"), "the class name " + Quoted(className_) + " is also " + whose,
                             kParameterName);
            if (method) {
                AppendField(warning, Subject::Method(*method, "name"));
                warning.message += " (" + Quoted(description_.methods[*method].name) + ")";
            }
            // Completes the sentence for all three callers, so the text each one passes has to
            // read on into ", where".
            warning.message += ", where \"SetObject edi, " + Cp1252ToUtf8(className_) +
                               "\" then names the parameter, not the class; rename the class";
            problems_.push_back(std::move(warning));
        };
        // One warning is enough, as the fix is the same rename each time: the function returns at
        // the first match, be it lpTHIS, a stub parameter or DATA.
        if (className_ == "lpTHIS") return warn("the parameter lpTHIS of every procedure");
        for (std::size_t i = 0; i < description_.methods.size(); ++i) {
            const MethodDescription& method = description_.methods[i];
            // Unnamed parameters are single letters.
            const std::string_view proto = ProtoCode(method.proto);
            // A class name of two or more characters cannot equal a single letter, so such a PROTO
            // is skipped. A class named "A" still needs the full comparison.
            if (className_.size() > 1 && !HasNamedParameter(proto)) continue;
            const std::vector<StubParameter> parameters = StubParameters(proto);
            // Compared with the name on the stub's PROC line, its letter included: a class "setA"
            // meets a parameter written "set".
            const auto found = std::find_if(parameters.begin(), parameters.end(),
                                            [&](const StubParameter& parameter) { return parameter.name == className_; });
            if (found == parameters.end()) continue;
            // Counted from 1 for the reader: a match at the second element gives "parameter 2".
            return warn("parameter " + std::to_string(found - parameters.begin() + 1) + " of the stub of ", i);
        }
        const auto setter = std::find_if(description_.variables.begin(), description_.variables.end(),
                                         [](const VariableDescription& variable) { return variable.set; });
        // DATA appears only in set accessors, so the name is harmless to a class without any.
        if (className_ == "DATA" && setter != description_.variables.end())
            warn("the parameter DATA of every set accessor");
    }

    void CheckAccessorFields() {
        for (std::size_t i = 0; i < description_.variables.size(); ++i) {
            const VariableDescription& variable = description_.variables[i];
            // A name of exactly kRoomForVariableName characters still fits behind the three
            // letters of "get" or "set"; one more is cut off. Variables without accessors may be
            // longer.
            if (!(variable.get || variable.set) || variable.name.size() <= kRoomForVariableName) continue;
            Warn(Subject::Variable(i, "name"),
                 "longer than " + std::to_string(kRoomForVariableName) +
                     " characters: with \"get\" or \"set\" in front, the method name is cut to " +
                     std::to_string(kNameField) +
                     " characters and no longer names the whole variable; the accessor bodies then use the field "
                     "[edi]." + Cp1252ToUtf8(variable.name.substr(0, kRoomForVariableName)) +
                     ", which does not exist, so the file will not assemble; shorten the name to " +
                     std::to_string(kRoomForVariableName) + " characters or drop get and set",
                 kAccessorField);
        }
    }

    // Both the path of the field and the code must match, so a load warning of another kind about
    // the same PROTO does not silence the checks here.
    bool WarnedOf(const Subject& field, std::string_view code) const {
        const std::string where = field.Path();
        return std::any_of(loadWarnings_.begin(), loadWarnings_.end(),
                           [&](const Problem& warning) { return warning.where == where && warning.code == code; });
    }

    void CheckProtoForms() {
        for (std::size_t i = 0; i < description_.methods.size(); ++i) {
            const std::string& proto = description_.methods[i].proto;
            const Subject field = Subject::Method(i, "proto");
            const auto fault = ProtoFormFault(proto);
            // Skips the form and the types alike: the user has already been told that this PROTO
            // was cut, and faults in what is left of it may come from the cut.
            if (WarnedOf(field, kProtoCut)) continue;
            if (!fault) {
                // Types are looked at only when the form is right, as a malformed list cannot be
                // split into dependable entries.
                CheckProtoTypes(i);
                continue;
            }
            // Shows the end of the PROC line that this PROTO would lead to, so the user can see
            // which parameters were lost or misread.
            Warn(field,
                 Quoted(proto) + " does not have the form \", [name]:type, [name]:type ...\": " + *fault +
                     "; the stub's PROC line would end in \"lpTHIS:DWORD" + Cp1252ToUtf8(LetterParameters(proto)) +
                     "\"; write each parameter as \", :TYPE\" or \", name:TYPE\"",
                 kProtoForm);
        }
    }

    void CheckProtoTypes(std::size_t index) {
        const std::string& proto = description_.methods[index].proto;
        const Subject field = Subject::Method(index, "proto");
        const std::vector<ProtoEntry> entries = ProtoEntries(proto);
        // Each parameter is judged by itself, so a PROTO with two bad types gives two warnings,
        // told apart by their position counted from 1.
        for (std::size_t k = 0; k < entries.size(); ++k) {
            const auto fault = ParameterTypeFault(entries[k].typeWords);
            if (!fault) continue;
            const std::string parameter = "parameter " + std::to_string(k + 1) + " of " + Quoted(proto);
            // Has a code and an advice of its own, because including a file that defines a type
            // would not help here.
            if (fault->vararg) {
                Warn(field,
                     parameter + " is VARARG, which only a procedure of the C calling convention takes, and every "
                                 "method is STDCALL; pass a pointer to the arguments and their count instead",
                     kProtoVararg);
                continue;
            }
            Warn(field,
                 "the type of " + parameter + ": " + Cp1252ToUtf8(fault->why) +
                     "; use a type of the assembler's own, such as DWORD, QWORD, REAL4 or PTR BYTE, or include a "
                     "file that defines the type (as windows.inc defines HWND) before the class file",
                 kProtoType);
        }
    }

    void CheckValues() {
        for (std::size_t i = 0; i < description_.variables.size(); ++i) {
            const VariableDescription& variable = description_.variables[i];
            if (IsEmptyCharacterConstant(variable.value)) {
                Warn(Subject::Variable(i, "value"),
                     Quoted(variable.value) +
                         " is an empty character constant, which the assembler refuses; give a character, such as "
                         "' ', or a number",
                     kEmptyString);
                // The same value must not go on to the range test, which would have nothing useful
                // to add.
                continue;
            }
            const std::optional<Literal> literal = ParseLiteral(variable.value);
            // A value that is not a plain literal has no known size here and passes without a
            // warning.
            if (!literal) continue;
            if (const auto why = RangeFault(*literal, variable.type))
                Warn(Subject::Variable(i, "value"), Quoted(variable.value) + " " + *why, kValueRange);
        }
    }

    struct TypeRange {
        std::string_view type;
        std::string_view directive;
        std::uint64_t mostNegative;  // magnitude
        std::uint64_t mostPositive;
        std::size_t characters;
    };

    // Each range joins the signed and the unsigned reading of its size, so a Byte takes -128 to
    // 255. The last number is how many characters fit, one per byte.
    static TypeRange RangeOf(TypeCode type) {
        switch (type) {
            case TypeCode::Byte: return {"BYTE", "db", 128, 255, 1};
            case TypeCode::Word: return {"WORD", "dw", 32768, 65535, 2};
            case TypeCode::Dword: break;
        }
        return {"DWORD", "dd", 2147483648u, 4294967295u, 4};
    }

    static std::optional<std::string> RangeFault(const Literal& literal, TypeCode type) {
        const TypeRange range = RangeOf(type);
        const std::string typeName(range.type);
        // A character constant is measured by its length alone: 'AB' fits a Word, 'ABC' does not.
        if (literal.characters > 0) {
            if (literal.characters <= range.characters) return std::nullopt;
            const std::string count = std::to_string(literal.characters);
            const std::string what = "is " + count + " characters, and a " + typeName + " holds " +
                                     std::to_string(range.characters);
            // A Byte needs its own message because db accepts a longer string and lays down one
            // byte per character, so the mistake would shift the members behind it instead of
            // stopping the assembler.
            if (type == TypeCode::Byte)
                return what + ": db would lay down " + count +
                       " bytes where the structure has 1, and misplace every member behind it; give one character "
                       "or choose a larger type";
            return what + ": the assembler refuses it for " + std::string(range.directive) +
                   "; give fewer characters or choose a larger type";
        }
        // The sign picks the limit, and the magnitude is compared without it: for a Byte, 200 is
        // within 255, while -200 exceeds 128 and is refused.
        const std::uint64_t limit = literal.negative ? range.mostNegative : range.mostPositive;
        // The flag is tested as well because a number beyond 64 bits cannot be held in the
        // magnitude, whose value then says nothing about the range.
        if (!literal.beyond64Bits && literal.magnitude <= limit) return std::nullopt;
        return "does not fit a " + typeName + " (-" + std::to_string(range.mostNegative) + " to " +
               std::to_string(range.mostPositive) + "): the assembler refuses it for " + std::string(range.directive) +
               "; give a smaller value or choose a larger type";
    }

    const ClassDescription& description_;
    // Filled once by the constructor and left alone after that; the views given by Accessor point
    // into it.
    std::string accessorArena_;
    std::vector<std::pair<std::size_t, std::size_t>> accessorSpans_;  // start and size in the arena
    std::span<const class_file::ClassFileInFolder> folder_;
    std::span<const Problem> loadWarnings_;
    std::string className_;  // as the file uses it
    std::string prefix_;
    std::vector<Problem> problems_;
};

}  // namespace

// The checker lives only for this call, so the arguments need not outlast it. An empty result
// means that no check had anything to report.
std::vector<Problem> CheckClass(const ClassDescription& description, std::span<const class_file::ClassFileInFolder> folder,
                                std::span<const Problem> loadWarnings) {
    return Checker(description, folder, loadWarnings).Run();
}

}  // namespace quorvex::checks
