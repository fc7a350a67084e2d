#include "commands/stale_descendants.hpp"

#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "commands/refresh_class.hpp"
#include "common/message_codes.hpp"
#include "files/read_file.hpp"
#include "model/records.hpp"
#include "files/utf8_path.hpp"

namespace quorvex::commands {
namespace {

namespace fs = std::filesystem;

// The files of the classes below those written, but for those written
// themselves, each after its parent's. A file names its class cut to what
// its symbols take.
std::vector<const class_file::ClassFileInFolder*> Descendants(
    std::span<const class_file::ClassFileInFolder> classFiles, std::span<const std::string> written) {
    std::unordered_map<std::string_view, std::vector<const class_file::ClassFileInFolder*>> children;
    for (const class_file::ClassFileInFolder& file : classFiles)
        if (!file.parentName.empty()) children[file.parentName].push_back(&file);
    std::unordered_set<std::string_view> reached;
    std::deque<std::string_view> parents;
    for (const std::string& name : written) {
        const std::string_view cut = std::string_view(name).substr(0, kNameField);
        if (reached.insert(cut).second) parents.push_back(cut);
    }
    const std::unordered_set<std::string_view> writtenNow = reached;
    std::vector<const class_file::ClassFileInFolder*> found;
    for (; !parents.empty(); parents.pop_front()) {
        const auto below = children.find(parents.front());
        if (below == children.end()) continue;
        for (const class_file::ClassFileInFolder* child : below->second) {
            if (!writtenNow.contains(child->className)) found.push_back(child);
            if (reached.insert(child->className).second) parents.push_back(child->className);
        }
    }
    return found;
}

// What the file stores that its ancestors no longer give it; an override
// of a method that no ancestor has now, as after a rename, among it. A file
// that cannot be read or resolved is not told of here.
StaleDescendant StaleReasons(const class_file::ClassFileInFolder& file, std::span<const fs::path> folders) {
    StaleDescendant stale{file.path, {}, true};
    const files::ReadResult read = files::ReadRegularFile(file.path, "a class file");
    if (read.failure) return stale;
    const fs::path path = files::PathFromUtf8(file.path);
    RederivedClass derived = RederiveClass(read.bytes, files::Utf8FromPath(path.filename()), folders);
    if (!derived.refused)
        stale.reasons = std::move(derived.stale);
    else if (derived.code == kOverrideUnknown)
        stale = {file.path, {std::move(derived.refused->message)}, false};
    return stale;
}

}  // namespace

std::vector<StaleDescendant> StaleDescendants(std::span<const class_file::ClassFileInFolder> classFiles,
                                              std::span<const std::string> written,
                                              std::span<const fs::path> folders) {
    std::vector<StaleDescendant> stale;
    for (const class_file::ClassFileInFolder* file : Descendants(classFiles, written)) {
        StaleDescendant found = StaleReasons(*file, folders);
        if (!found.reasons.empty()) stale.push_back(std::move(found));
    }
    return stale;
}

}  // namespace quorvex::commands
