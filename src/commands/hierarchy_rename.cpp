/*
 * Finds what a rename across a run would miss, working from the class files as they stand on disk.
 * Those files still hold the old names, while the descriptions of the run supply the class names
 * and parents. The folder's other classes are read once into a table by class name, which serves
 * both searches: children of a renamed class, and overrides of a renamed method found by climbing
 * the parents. Nothing is written here; the result lists unmatched options and warnings tied to an
 * index in the run.
 */
#include "commands/hierarchy_rename.hpp"

#include <algorithm>
#include <map>
#include <optional>

#include "class_file/class_file_reader.hpp"
#include "common/cp1252.hpp"
#include "common/message_codes.hpp"
#include "files/read_file.hpp"
#include "files/utf8_path.hpp"

namespace quorvex::commands {
namespace {

struct Rename {
    std::string option;  // as given
    std::string from;    // Windows-1252
};

std::vector<Rename> RenamesOf(std::span<const std::string> options) {
    std::vector<Rename> renames;
    for (const std::string& option : options) {
        // "area=size" gives "area"; an option without "=" gives its whole text, as substr takes
        // npos to mean the rest.
        const Cp1252Text from = ToCp1252(option.substr(0, option.find('=')));
        // A name that Windows-1252 cannot hold is dropped here, so its option is not reported as
        // unmatched either.
        if (!from.error) renames.push_back({option, from.bytes});
    }
    return renames;
}

// Gives nothing both for a file that cannot be read and for one the reader refuses; callers treat
// the two alike.
std::optional<ClassDescription> ClassInFile(const std::string& path) {
    const files::ReadResult read = files::ReadRegularFile(path, "a class file");
    if (read.failure) return std::nullopt;
    class_file::ReadClass found = class_file::ReadClassFile(read.bytes);
    return std::move(found.description);
}

// With `overrideOnly` a method counts only when it overrides, and variables do not count at all.
bool Has(const ClassDescription& description, const std::string& name, bool overrideOnly) {
    const bool method = std::any_of(description.methods.begin(), description.methods.end(), [&](const MethodDescription& m) {
        return m.name == name && (m.overrides || !overrideOnly);
    });
    return method || (!overrideOnly && std::any_of(description.variables.begin(), description.variables.end(),
                                                   [&](const VariableDescription& v) { return v.name == name; }));
}

// A class file of the folder that is not of the run.
struct Outsider {
    std::string path;
    ClassDescription description;
};

}  // namespace

RenameAcrossRun CheckRenamesAcrossRun(std::span<const ClassToRename> run, std::span<const std::string> options,
                                      std::span<const std::string> classRenames,
                                      std::span<const class_file::ClassFileInFolder> folder) {
    const std::vector<Rename> renames = RenamesOf(options);
    std::map<std::string, std::size_t> inRun;
    std::vector<std::optional<ClassDescription>> onDisk;
    for (std::size_t i = 0; i < run.size(); ++i) {
        // Looks classes up by name and keeps the first index if a name comes twice.
        inRun.emplace(run[i].description->className, i);
        // One entry for each class, empty or not, so that onDisk[i] stays the file of run[i].
        onDisk.push_back(ClassInFile(files::Utf8FromPath(run[i].target)));
    }
    RenameAcrossRun found;
    for (const Rename& rename : renames)
        if (std::none_of(onDisk.begin(), onDisk.end(),
                         [&](const auto& file) { return file && Has(*file, rename.from, false); }))
            found.unmatched.push_back(rename.option);
    std::map<std::string, Outsider> outsiders;
    for (const class_file::ClassFileInFolder& file : folder) {
        // Skips classes of the run, and a second file of a class already held, before reading the
        // file. A file that gives no class is not held, so a later one of the same name can still
        // take its place.
        if (inRun.contains(file.className) || outsiders.contains(file.className)) continue;
        if (std::optional<ClassDescription> read = ClassInFile(file.path))
            outsiders.emplace(file.className, Outsider{file.path, std::move(*read)});
    }
    for (const std::string& option : classRenames) {
        const std::string from = ToCp1252(option.substr(0, option.find('='))).bytes;
        const std::string to = ToCp1252(option.substr(option.find('=') + 1)).bytes;
        // Searches by the new name, as a description in the run already carries it; a class rename
        // that matches no class of the run warns of nothing.
        const auto renaming = inRun.find(to);
        if (renaming == inRun.end()) continue;
        for (const auto& [name, outsider] : outsiders)
            if (outsider.description.parentName == from)
                found.leftBehind.push_back(
                    {renaming->second,
                     {"", outsider.path + ": its class " + Cp1252ToUtf8(name) + " is a child of \"" + Cp1252ToUtf8(from) +
                              "\", which --rename-class " + option +
                              " renames, but is not in the run: give its description, with the new parent, in the same run",
                      std::string(kRenameLeftBehind)}});
    }
    for (const auto& [name, outsider] : outsiders)
        for (const Rename& rename : renames) {
            // A method that merely shares the name without overriding is not bound to the renamed
            // one, so it raises no warning.
            if (!Has(outsider.description, rename.from, true)) continue;
            // The nearest class of the run above it whose file has the method renames it.
            std::string parent = outsider.description.parentName;
            // The bound ends the climb when parents form a loop, such as A under B and B under A,
            // where no name would ever be empty.
            for (std::size_t step = 0; step < 64 && !parent.empty(); ++step) {
                if (const auto member = inRun.find(parent); member != inRun.end()) {
                    // The file on disk is asked, not the description, because the old name is
                    // looked for.
                    const auto& file = onDisk[member->second];
                    if (file && Has(*file, rename.from, false)) {
                        found.leftBehind.push_back(
                            {member->second,
                             {"", outsider.path + " overrides \"" + Cp1252ToUtf8(rename.from) + "\", which --rename " +
                                      rename.option + " renames, but its class " + Cp1252ToUtf8(name) +
                                      " is not in the run: give its description in the same run",
                              std::string(kRenameLeftBehind)}});
                        // Stops at the first match, so one outsider gets at most one warning for
                        // each rename.
                        break;
                    }
                    // This class lacks the method, so the climb goes on through the parent its
                    // description gives.
                    parent = run[member->second].description->parentName;
                } else if (const auto above = outsiders.find(parent); above != outsiders.end()) {
                    parent = above->second.description.parentName;
                } else {
                    // The parent is neither in the run nor among the classes read from the folder,
                    // so the chain cannot be followed further.
                    break;
                }
            }
        }
    return found;
}

}  // namespace quorvex::commands
