/*
 * Climbs from a parent's name to the root of its chain, taking each ancestor's declarations from
 * the run's own class files or from disk, and gathers them in one Ancestors value. Run drives the
 * climb: each successful ReadAncestor appends a class to found_.chain, and that class's parent
 * name is the next one to look for. The climb ends at an empty parent name, at a refusal stored in
 * `error`, or at a file stored in `missing`; what was read before a stop stays in the chain, so
 * callers need Complete() to tell a whole chain from a part.
 */
#include "inheritance/ancestors.hpp"

#include <system_error>
#include <unordered_map>

#include "common/cp1252.hpp"
#include "common/message_codes.hpp"
#include "files/class_file_name.hpp"
#include "files/read_file.hpp"
#include "files/utf8_path.hpp"
#include "class_file/class_file_reader.hpp"

namespace quorvex::inheritance {
namespace {

namespace fs = std::filesystem;

// An empty path is shown as ".", so that the list of folders looked in has no blank entry.
std::string FolderName(const fs::path& folder) {
    const std::string name = files::Utf8FromPath(folder);
    return name.empty() ? "." : name;
}

// Read by declarations only, its accessors are methods of their own.
AncestorClass AncestorOf(ClassDescription&& read, std::string file) {
    // The values follow the member order of AncestorClass; the three empty lists are methods,
    // variables and overrides, filled below.
    AncestorClass ancestor{std::move(read.className), std::move(read.parentName), std::move(file), {}, {}, {}};
    // Each method goes into exactly one list, by its override flag, because
    // GiveOverridesTheirProtos treats declarations and overrides differently.
    for (MethodDescription& method : read.methods)
        (method.overrides ? ancestor.overrides : ancestor.methods)
            .push_back({std::move(method.name), std::move(method.proto), method.abstract});
    for (VariableDescription& variable : read.variables) ancestor.variables.push_back(std::move(variable.name));
    return ancestor;
}

// `last` is the name that stopped the climb and is not in the chain: with B.asm read and A.asm as
// `last` the text is "B.asm -> A.asm".
std::string ChainOfFiles(const Ancestors& ancestors, std::string_view last) {
    std::string text;
    for (const AncestorClass& ancestor : ancestors.chain) text += ancestor.file + " -> ";
    return text + std::string(last);
}

class AncestorFinder {
public:
    // The class itself goes into seen_ first, so a parent that names it is a loop at once, before
    // any file is read. The folder names are kept even if the run supplies every ancestor.
    AncestorFinder(std::string_view className, std::span<const fs::path> folders, const ClassFilesInRun* run)
        : folders_(folders), run_(run) {
        seen_.emplace_back(className);
        for (const fs::path& folder : folders) found_.looked.push_back(FolderName(folder));
    }

    Ancestors Run(std::string_view parentName) {
        std::string next(parentName);
        // The name is checked before it is made into a file name, here and in the messages below.
        // The loop check comes before the depth check, so a loop that closes after exactly
        // kMostAncestors classes is still reported as a loop.
        while (!next.empty()) {
            if (const auto problem = files::ClassFileNameProblem(next)) {
                Refuse(kParentName, "the parent " + Quoted(next) + OfTheLast() + " is not a class name: " + *problem);
                break;
            }
            if (Seen(next)) {
                Refuse(kParentLoop, "the parents form a loop: " + ChainOfFiles(found_, files::Utf8ClassFileName(next)));
                break;
            }
            // Reached only with a further parent to read: a chain of 64 whose last class has no
            // parent passes, and a 65th ancestor is refused.
            if (found_.chain.size() == kMostAncestors) {
                Refuse(kDeepAncestry, "the chain of parents is deeper than " + std::to_string(kMostAncestors) + ": " +
                                          ChainOfFiles(found_, files::Utf8ClassFileName(next)));
                break;
            }
            if (!ReadAncestor(next)) break;
            seen_.push_back(next);
            next = found_.chain.back().parentName;
        }
        // Done for a partial chain too; an override whose declaration was not reached keeps the
        // PROTO list its own file gave.
        GiveOverridesTheirProtos();
        // Moves the result out, so a finder serves for one Run.
        return std::move(found_);
    }

private:
    static std::string Quoted(std::string_view name) { return "\"" + Cp1252ToUtf8(name) + "\""; }

    // " of Shape (inc/Shape.asm)" for the parent that an ancestor's file names.
    std::string OfTheLast() const {
        if (found_.chain.empty()) return "";
        const AncestorClass& last = found_.chain.back();
        return " of " + Cp1252ToUtf8(last.className) + " (" + last.file + ")";
    }

    // Sets `error` and leaves `missing` alone. Run stops after either, so at most one of them is
    // set.
    void Refuse(std::string_view code, std::string message) {
        found_.error = ProblemAbout(Subject::Top("parent"), std::move(message), code);
    }

    // An override's PROTO list is that of the method it overrides, declared
    // further up the chain: walking down from the root, the nearest
    // declaration above a class is the last one met, and within a class its
    // first of the name.
    void GiveOverridesTheirProtos() {
        // Keys and pointers refer to strings and methods inside found_.chain, so the chain must
        // not grow or shrink while this map is in use. Only the proto of overrides changes here.
        std::unordered_map<std::string_view, const AncestorMethod*> declaredAbove;
        for (auto ancestor = found_.chain.rbegin(); ancestor != found_.chain.rend(); ++ancestor) {
            // Overrides are looked up before the class's own methods enter the map; the other way
            // round, an override could take its list from a method of its own class.
            for (AncestorMethod& override : ancestor->overrides)
                if (const auto declared = declaredAbove.find(override.name); declared != declaredAbove.end())
                    override.proto = declared->second->proto;
            // Goes backwards because the last write wins: for two methods Draw in one class, the
            // second is stored first and then replaced by the first.
            for (auto method = ancestor->methods.rbegin(); method != ancestor->methods.rend(); ++method)
                declaredAbove.insert_or_assign(method->name, &*method);
        }
    }

    // An exact comparison, case included, over the class and at most 64 ancestors.
    bool Seen(const std::string& name) const {
        for (const std::string& seen : seen_)
            if (seen == name) return true;
        return false;
    }

    // The run's entry wins over any file on disk. Among the folders, the first that has the file
    // decides: if it cannot be read or parsed there, the climb stops and later folders are not
    // tried.
    bool ReadAncestor(const std::string& name) {
        if (run_)
            if (const auto inRun = run_->find(name); inRun != run_->end())
                return TakeAncestor(name, inRun->second.file, inRun->second.declarations);
        const std::string fileName = files::Utf8ClassFileName(name);
        // A link that leads nowhere is passed over as no file, but named
        // when no folder has the file.
        std::optional<std::string> brokenLink;
        for (const fs::path& folder : folders_) {
            const fs::path path = folder / files::PathFromUtf8(fileName);
            std::error_code error;
            // exists follows links and is also false on an error, so a dangling link lands here
            // and the next folder gets its turn.
            if (!fs::exists(path, error)) {
                if (!brokenLink) brokenLink = BrokenLink(path);
                continue;
            }
            const std::string shown = files::Utf8FromPath(path);
            // Only the declarations are read, and they end with the constructor.
            const files::ReadResult file =
                files::ReadRegularFileUpTo(shown, "a class file", class_file::kDeclarationsEnd);
            if (file.failure) return Missing(name, shown + ": " + file.failure->message);
            return TakeAncestor(name, shown, file.bytes);
        }
        return Missing(name, brokenLink.value_or(fileName + " was not found"));
    }

    bool TakeAncestor(const std::string& name, const std::string& shown, std::string_view declarations) {
        // Recorded before parsing, so that a file which turns out unreadable as a class is still
        // listed among those looked at.
        found_.filesRead.push_back(shown);
        class_file::ReadClass read = class_file::ReadClassDeclarations(declarations);
        if (!read.description)
            return Missing(name, shown + ":" + std::to_string(read.error.line) + ": " + read.error.message);
        // The file must hold the class asked for, since seen_ records the name asked for and the
        // loop check relies on the two being the same.
        if (read.description->className != name)
            return Missing(name, shown + " holds the class " + Cp1252ToUtf8(read.description->className));
        found_.chain.push_back(AncestorOf(std::move(*read.description), shown));
        return true;
    }

    // "out/Shape.asm is a link to gone.asm, which does not exist"; nothing
    // when the path is no link.
    static std::optional<std::string> BrokenLink(const fs::path& path) {
        std::error_code error;
        // symlink_status looks at the link itself, while the status call below follows it. Links
        // that point at each other give an error other than not_found, which is why that case has
        // its own wording.
        if (!fs::is_symlink(fs::symlink_status(path, error))) return std::nullopt;
        const std::string shown = files::Utf8FromPath(path);
        const fs::file_status target = fs::status(path, error);
        if (target.type() != fs::file_type::not_found)
            return shown + " is a link that leads nowhere: " + error.message();
        return shown + " is a link to " + files::Utf8FromPath(fs::read_symlink(path, error)) + ", which does not exist";
    }

    // Returns false so that the steps of ReadAncestor can record the reason and stop in one
    // statement.
    bool Missing(const std::string& name, std::string reason) {
        found_.missing = name;
        found_.missingReason = std::move(reason);
        return false;
    }

    std::span<const fs::path> folders_;
    const ClassFilesInRun* run_;
    std::vector<std::string> seen_;
    Ancestors found_;
};

}  // namespace

Ancestors FindAncestors(std::string_view className, std::string_view parentName, std::span<const fs::path> folders,
                        const ClassFilesInRun* run) {
    return AncestorFinder(className, folders, run).Run(parentName);
}

// The reason for a failure is dropped: an unreadable file and one that does not parse both give
// none.
std::optional<ClassDescription> ReadDeclarationsFile(const std::string& path) {
    const files::ReadResult file = files::ReadRegularFileUpTo(path, "a class file", class_file::kDeclarationsEnd);
    if (file.failure) return std::nullopt;
    return std::move(class_file::ReadClassDeclarations(file.bytes).description);
}

// Meant for a chain stopped by `missing`; after a refusal in `error` missingReason is empty.
std::string WhereNotFound(const Ancestors& ancestors) {
    std::string folders;
    for (const std::string& folder : ancestors.looked) folders += (folders.empty() ? "" : ", ") + folder;
    return ancestors.missingReason + " (looked in " + folders + ")";
}

}  // namespace quorvex::inheritance
