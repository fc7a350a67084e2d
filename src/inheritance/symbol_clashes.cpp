#include "inheritance/symbol_clashes.hpp"

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "class_file/class_file_reader.hpp"
#include "common/cp1252.hpp"
#include "common/message_codes.hpp"
#include "model/accessors.hpp"
#include "writer/class_file_layout.hpp"

namespace quorvex::inheritance {
namespace {

constexpr std::string_view kDestructor = "destructor";
constexpr std::string_view kTypedefEnd = "Pto";
constexpr std::string_view kProcedureEnd = "_Funct";
constexpr std::string_view kConstructorEnd = "_Init";

std::string Quoted(std::string_view text) { return "\"" + Cp1252ToUtf8(text) + "\""; }

// What a symbol is in the file that defines it.
enum class Role { Structure, Constructor, Guard, Typedef, Procedure };

// What a symbol is in the file that defines it.
struct Part {
    Role role;
    std::string_view method = {};  // of a TYPEDEF or procedure; empty: the destructor's
    bool override = false;
};

// Whose TYPEDEF or procedure it is.
std::string Owner(const Part& part) {
    if (part.method.empty()) return "its destructor";
    return std::string("its ") + (part.override ? "override " : "method ") + Quoted(part.method);
}

std::string Describe(const Part& part) {
    switch (part.role) {
        case Role::Structure: return "its structure";
        case Role::Constructor: return "its constructor";
        case Role::Guard: return "its include guard";
        case Role::Typedef:
        case Role::Procedure: break;
    }
    return std::string(part.role == Role::Typedef ? "the TYPEDEF" : "the procedure") + " of " + Owner(part);
}

// The parts, a method's TYPEDEF and procedure told as one.
std::string Describe(const std::vector<Part>& parts) {
    if (parts.size() == 2 && parts[0].role == Role::Typedef && parts[1].role == Role::Procedure &&
        parts[0].method == parts[1].method)
        return "the TYPEDEF and the procedure of " + Owner(parts[1]);
    std::string text;
    for (const Part& part : parts) text += (text.empty() ? "" : ", ") + Describe(part);
    return text;
}

// The structure, constructor or include guard of the class `name`, if the
// symbol is one of those.
std::optional<Role> ClassLevelRole(std::string_view symbol, std::string_view name) {
    if (symbol == name) return Role::Structure;
    if (symbol.size() == name.size() + kConstructorEnd.size() && symbol.starts_with(name) &&
        symbol.ends_with(kConstructorEnd))
        return Role::Constructor;
    if (symbol.size() == name.size() + 2 && symbol.front() == '_' && symbol.back() == '_' &&
        symbol.substr(1, name.size()) == name)
        return Role::Guard;
    return std::nullopt;
}

// The names of another class that its file's symbols are made of.
class OtherClass {
public:
    OtherClass(std::string_view className, std::string file)
        : className_(className), file_(std::move(file)), prefix_(ClassPrefix(className)) {}

    void AddMethod(std::string_view name) { methods_.insert(name); }
    void AddOverride(std::string_view name) { overrides_.insert(name); }
    void AddAbstract(std::string_view name) { abstract_.insert(name); }
    void Add(std::string_view name, bool overrides, bool abstract) {
        overrides ? AddOverride(name) : abstract ? AddAbstract(name) : AddMethod(name);
    }

    std::string_view ClassName() const { return className_; }
    const std::string& Prefix() const { return prefix_; }
    const std::string& File() const { return file_; }

    std::optional<Part> Defines(std::string_view symbol) const {
        if (const auto role = ClassLevelRole(symbol, className_)) return Part{*role};
        if (!symbol.starts_with(prefix_)) return std::nullopt;
        const std::string_view rest = symbol.substr(prefix_.size());
        if (rest.ends_with(kTypedefEnd)) {
            const std::string_view method = rest.substr(0, rest.size() - kTypedefEnd.size());
            if (method == kDestructor) return Part{Role::Typedef};
            if (const auto found = methods_.find(method); found != methods_.end()) return Part{Role::Typedef, *found};
            if (const auto found = abstract_.find(method); found != abstract_.end()) return Part{Role::Typedef, *found};
        }
        if (rest.ends_with(kAbstractTail)) {
            const std::string_view method = rest.substr(0, rest.size() - kAbstractTail.size());
            if (const auto found = abstract_.find(method); found != abstract_.end()) return Part{Role::Procedure, *found};
        }
        if (rest.ends_with(kProcedureEnd)) {
            const std::string_view method = rest.substr(0, rest.size() - kProcedureEnd.size());
            if (method == kDestructor) return Part{Role::Procedure};
            if (const auto found = methods_.find(method); found != methods_.end()) return Part{Role::Procedure, *found};
            if (const auto found = overrides_.find(method); found != overrides_.end())
                return Part{Role::Procedure, *found, true};
        }
        return std::nullopt;
    }

private:
    std::string_view className_;
    std::string file_;
    std::string prefix_;
    std::unordered_set<std::string_view> methods_;  // with a TYPEDEF and a procedure
    std::unordered_set<std::string_view> overrides_;  // with a procedure only
    std::unordered_set<std::string_view> abstract_;  // with a TYPEDEF and an _Abstract procedure
};

// Where a symbol of the class's own file comes from.
struct Source {
    enum Kind { Class, Method, Override, Getter, Setter } kind;
    std::size_t index = 0;  // of the method or variable
};

struct Clash {
    Source source;
    std::string symbol;
    Part own;  // what it is in the class's file, told for its structure, constructor, guard and destructor
    Part theirs;
};

class SymbolClashCheck {
public:
    SymbolClashCheck(const ClassDescription& description, const Ancestors& ancestors,
                     std::span<const class_file::ClassFileInFolder> neighbours,
                     std::span<const ClassDescription* const> run)
        : description_(description),
          ancestors_(ancestors),
          neighbours_(neighbours),
          run_(run),
          className_(description.className.substr(0, kNameField)),
          prefix_(ClassPrefix(className_)),
          classLevel_{className_, className_ + std::string(kConstructorEnd), "_" + className_ + "_"} {}

    std::vector<Problem> Run() {
        for (const AncestorClass& ancestor : ancestors_.chain) CheckAncestor(ancestor);
        for (const class_file::ClassFileInFolder& neighbour : neighbours_) CheckNeighbour(neighbour);
        return std::move(problems_);
    }

private:
    // shared-prefix warns of the parent and of the neighbours with the
    // class's prefix.
    bool LeftToSharedPrefix(std::string_view name) const {
        if (ClassPrefix(name) != prefix_) return false;
        return name == description_.parentName ||
               std::any_of(neighbours_.begin(), neighbours_.end(),
                           [&](const class_file::ClassFileInFolder& neighbour) { return neighbour.className == name; });
    }

    void CheckAncestor(const AncestorClass& ancestor) {
        if (ancestor.className == className_ || LeftToSharedPrefix(ancestor.className)) return;
        OtherClass other(ancestor.className, ancestor.file);
        const bool methodsMayMeet = MethodSymbolsMayMeet(other.Prefix());
        if (methodsMayMeet) {
            for (const AncestorMethod& method : ancestor.methods) other.Add(method.name, false, method.abstract);
            for (const AncestorMethod& method : ancestor.overrides) other.AddOverride(method.name);
        }
        Compare(other, methodsMayMeet || IsOwnMethodSymbol(ancestor.className));
    }

    bool IsAncestor(std::string_view name) const {
        return std::any_of(ancestors_.chain.begin(), ancestors_.chain.end(),
                           [&](const AncestorClass& ancestor) { return ancestor.className == name; });
    }

    // Most neighbours share no symbol with the class, and that shows in
    // their names: only a neighbour whose method symbols could meet the
    // class's is read, or taken from its description.
    void CheckNeighbour(const class_file::ClassFileInFolder& neighbour) {
        const std::string_view name = neighbour.className;
        // Two names of four characters or more with prefixes that differ
        // can meet only in a structure, constructor or include guard.
        const bool bothLong = name.size() >= 4 && className_.size() >= 4;
        if (bothLong ? name.substr(0, 4) == std::string_view(className_).substr(0, 4) : name == className_)
            return;  // the class itself, or shared-prefix's
        const bool methodsMayMeet = !bothLong && MethodSymbolsMayMeet(ClassPrefix(name));
        const bool ownMethods = methodsMayMeet || (!bothLong && IsOwnMethodSymbol(name));
        if (!ownMethods && !ClassLevelClash(name)) return;
        if (IsAncestor(name)) return;
        OtherClass other(name, neighbour.path);
        std::optional<ClassDescription> read;
        if (methodsMayMeet) {
            const ClassDescription* names = Described(name);
            if (!names && (read = ReadDeclarationsFile(neighbour.path))) names = &*read;
            if (names) AddNames(other, *names, read.has_value());
        }
        Compare(other, ownMethods);
    }

    // Whether the class's structure, constructor or include guard is the
    // structure, constructor or include guard of the class `name`.
    bool ClassLevelClash(std::string_view name) const {
        // The include guard is 2 characters longer than the class name, the
        // constructor 5: the other names differ from the class's by as many.
        const std::size_t own = className_.size();
        const auto apart = [](std::size_t longer, std::size_t shorter) {
            return longer == shorter + 2 || longer == shorter + kConstructorEnd.size();
        };
        if (!apart(name.size(), own) && !apart(own, name.size())) return false;
        return std::any_of(std::begin(classLevel_), std::end(classLevel_),
                           [&](const std::string& symbol) { return ClassLevelRole(symbol, name).has_value(); });
    }

    // Whether a TYPEDEF or procedure of the class's file is named `name`,
    // as the structure of another class may be.
    bool IsOwnMethodSymbol(std::string_view name) {
        if (!name.starts_with(prefix_)) return false;
        const std::string_view rest = name.substr(prefix_.size());
        // Any method may be abstract here: Compare tells them apart.
        for (const std::string_view end : {kTypedefEnd, kProcedureEnd, kAbstractTail}) {
            if (!rest.ends_with(end)) continue;
            const std::string_view method = rest.substr(0, rest.size() - end.size());
            const auto& methods = SortedMethods();
            for (auto found = std::lower_bound(methods.begin(), methods.end(), std::pair{method, false});
                 found != methods.end() && found->first == method; ++found)
                if (end != kTypedefEnd || found->second) return true;
        }
        return false;
    }

    const ClassDescription* Described(std::string_view name) const {
        for (const ClassDescription* described : run_)
            if (described->className == name) return described;
        return nullptr;
    }

    // Read from a file, a class's accessors are methods already.
    void AddNames(OtherClass& other, const ClassDescription& names, bool fromFile) {
        for (const MethodDescription& method : names.methods)
            other.Add(method.name, method.overrides, method.abstract);
        if (fromFile) return;
        for (const VariableDescription& variable : names.variables)
            for (const auto& [wanted, kind] : {std::pair{variable.get, MethodKind::Getter}, std::pair{variable.set, MethodKind::Setter}})
                if (wanted) other.AddMethod(keptNames_.emplace_back(AccessorName(kind, variable.name)));
    }

    // Every method symbol of a file starts with its class prefix. Those of
    // the class and of a class with `prefix` can be one only where one
    // prefix starts the other, and where the class's is the shorter, only
    // through a method whose name starts with the rest of the other's.
    bool MethodSymbolsMayMeet(const std::string& prefix) {
        if (prefix_.starts_with(prefix)) return true;
        if (!prefix.starts_with(prefix_)) return false;
        return AnyMethodStartsWith(std::string_view(prefix).substr(prefix_.size()));
    }

    bool AnyMethodStartsWith(std::string_view start) {
        const auto& methods = SortedMethods();
        const auto found = std::lower_bound(methods.begin(), methods.end(), std::pair{start, false});
        return found != methods.end() && found->first.starts_with(start);
    }

    // The names of the class's own methods, the destructor's among them,
    // each with whether it has a TYPEDEF; made when first asked for.
    const std::vector<std::pair<std::string_view, bool>>& SortedMethods() {
        if (sortedMethods_.empty()) {
            sortedMethods_.emplace_back(kDestructor, true);
            ForEachOwnMethod([&](const Source&, std::string_view name, bool typedefToo) {
                sortedMethods_.emplace_back(name, typedefToo);
            });
            std::sort(sortedMethods_.begin(), sortedMethods_.end());
        }
        return sortedMethods_;
    }

    // Each method of the class's own file with its source and whether it
    // has a TYPEDEF: the methods, overrides and accessors.
    template <typename Visit>
    void ForEachOwnMethod(const Visit& visit) {
        for (std::size_t i = 0; i < description_.methods.size(); ++i) {
            const MethodDescription& method = description_.methods[i];
            visit(Source{method.overrides ? Source::Override : Source::Method, i}, method.name, !method.overrides);
        }
        if (accessors_.empty())
            for (const VariableDescription& variable : description_.variables)
                for (const auto& [wanted, kind] : {std::pair{variable.get, MethodKind::Getter}, std::pair{variable.set, MethodKind::Setter}})
                    accessors_.push_back(wanted ? AccessorName(kind, variable.name) : std::string());
        for (std::size_t i = 0; i < accessors_.size(); ++i)
            if (!accessors_[i].empty())
                visit(Source{i % 2 == 0 ? Source::Getter : Source::Setter, i / 2}, accessors_[i], true);
    }

    // With `methods`, every symbol of the class's file against the other's;
    // without, its structure, constructor and include guard alone, which
    // are all that can meet the other's then.
    void Compare(const OtherClass& other, bool methods) {
        std::vector<Clash> clashes;
        const auto check = [&](const Source& source, std::string symbol, const Part& own) {
            if (const auto theirs = other.Defines(symbol)) clashes.push_back({source, std::move(symbol), own, *theirs});
        };
        const Source whole{Source::Class};
        for (const Role role : {Role::Structure, Role::Constructor, Role::Guard})
            check(whole, classLevel_[static_cast<int>(role)], Part{role});
        if (methods) {
            check(whole, prefix_ + std::string(kDestructor) + std::string(kTypedefEnd), Part{Role::Typedef});
            check(whole, prefix_ + std::string(kDestructor) + std::string(kProcedureEnd), Part{Role::Procedure});
            std::string symbol;
            ForEachOwnMethod([&](const Source& source, std::string_view name, bool typedefToo) {
                symbol.assign(prefix_).append(name);
                const std::size_t stem = symbol.size();
                if (typedefToo) check(source, symbol.append(kTypedefEnd), Part{Role::Typedef, name});
                const bool abstract = source.kind == Source::Method && description_.methods[source.index].abstract;
                check(source, symbol.erase(stem).append(abstract ? kAbstractTail : kProcedureEnd),
                      Part{Role::Procedure, name});
            });
        }
        Warn(other, clashes);
    }

    // One warning for each source of symbols that clash.
    void Warn(const OtherClass& other, const std::vector<Clash>& clashes) {
        for (std::size_t first = 0; first < clashes.size();) {
            std::size_t last = first + 1;
            while (last < clashes.size() && clashes[last].source.kind == clashes[first].source.kind &&
                   clashes[last].source.index == clashes[first].source.index)
                ++last;
            WarnOf(other, std::span(clashes).subspan(first, last - first));
            first = last;
        }
    }

    void WarnOf(const OtherClass& other, std::span<const Clash> clashes) {
        std::string symbols;
        std::vector<Part> own, theirs;
        for (std::size_t i = 0; i < clashes.size(); ++i) {
            const std::string_view between = i == 0 ? "" : i + 1 == clashes.size() ? " and " : ", ";
            symbols += std::string(between) + Cp1252ToUtf8(clashes[i].symbol);
            own.push_back(clashes[i].own);
            theirs.push_back(clashes[i].theirs);
        }
        const Source& source = clashes.front().source;
        if (source.kind == Source::Class) symbols += " (" + Describe(own) + ")";
        const std::string message = Naming(source) + " makes the symbol" + (clashes.size() == 1 ? " " : "s ") +
                                    symbols + ", which the class " + Quoted(other.ClassName()) + " in " +
                                    other.File() + " defines too (" + Describe(theirs) +
                                    "): the two files can never be assembled together; " + Fix(source);
        problems_.push_back(ProblemAbout(FieldOf(source), message, kSymbolClash));
    }

    static Subject FieldOf(const Source& source) {
        switch (source.kind) {
            case Source::Class: return Subject::Top("class");
            case Source::Method:
            case Source::Override: return Subject::Method(source.index, "name");
            case Source::Getter:
            case Source::Setter: break;
        }
        return Subject::Variable(source.index, "name");
    }

    std::string Naming(const Source& source) const {
        switch (source.kind) {
            case Source::Class: return "the class " + Quoted(className_);
            case Source::Method: return "the method " + Quoted(description_.methods[source.index].name);
            case Source::Override: return "the override " + Quoted(description_.methods[source.index].name);
            case Source::Getter:
            case Source::Setter: break;
        }
        return std::string("the ") + (source.kind == Source::Getter ? "get" : "set") + " accessor " +
               Quoted(accessors_[source.index * 2 + (source.kind == Source::Getter ? 0 : 1)]);
    }

    static std::string Fix(const Source& source) {
        switch (source.kind) {
            case Source::Method: return "rename the method";
            case Source::Getter:
            case Source::Setter: return "rename the variable";
            case Source::Class:
            case Source::Override: break;
        }
        return "rename the class";
    }

    const ClassDescription& description_;
    const Ancestors& ancestors_;
    std::span<const class_file::ClassFileInFolder> neighbours_;
    std::span<const ClassDescription* const> run_;
    std::string className_;  // as the file uses it
    std::string prefix_;
    std::string classLevel_[3];  // its structure, constructor and include guard, in the order of Role
    std::vector<std::string> accessors_;  // each variable's getter and setter; empty where none is asked for
    std::vector<std::pair<std::string_view, bool>> sortedMethods_;
    std::deque<std::string> keptNames_;  // the run's accessor names that an OtherClass looks up
    std::vector<Problem> problems_;
};

}  // namespace

std::vector<Problem> CheckSymbolClashes(const ClassDescription& description, const Ancestors& ancestors,
                                        std::span<const class_file::ClassFileInFolder> neighbours,
                                        std::span<const ClassDescription* const> run) {
    return SymbolClashCheck(description, ancestors, neighbours, run).Run();
}

}  // namespace quorvex::inheritance
