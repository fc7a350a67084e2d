#include "commands/run_order.hpp"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <utility>

#include "class_file/class_file_reader.hpp"
#include "common/cp1252.hpp"
#include "common/message_codes.hpp"
#include "common/text.hpp"
#include "common/trace.hpp"
#include "generate/generate_class.hpp"

namespace quorvex::commands {
namespace {

constexpr std::size_t kNoParent = static_cast<std::size_t>(-1);

// The class of the run that each class's parent names: the last given of
// that name. A class that names itself is refused on its own.
std::vector<std::size_t> ParentsInRun(std::span<const ClassToOrder> classes) {
    std::unordered_map<std::string_view, std::size_t> byName;
    for (std::size_t i = 0; i < classes.size(); ++i)
        if (classes[i].description) byName.insert_or_assign(classes[i].description->className, i);
    std::vector<std::size_t> parents(classes.size(), kNoParent);
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const ClassDescription* description = classes[i].description;
        if (!description || description->parentName == description->className) continue;
        if (const auto found = byName.find(description->parentName); found != byName.end()) parents[i] = found->second;
    }
    return parents;
}

// "Circle (circle.json)"
std::string Named(const ClassToOrder& entry) {
    return Cp1252ToUtf8(entry.description->className) + " (" + std::string(entry.input) + ")";
}

// The loop told from the class on it that was given first.
RunParentLoop LoopOf(std::span<const ClassToOrder> classes, std::span<const std::size_t> loop) {
    const auto first = static_cast<std::size_t>(std::min_element(loop.begin(), loop.end()) - loop.begin());
    std::string chain;
    for (std::size_t step = 0; step < loop.size(); ++step)
        chain += Named(classes[loop[(first + step) % loop.size()]]) + " -> ";
    chain += Named(classes[loop[first]]);
    return {loop[first], Problem{"parent", "the parents form a loop: " + chain, std::string(kParentLoop)}};
}

}  // namespace

RunOrder OrderParentsFirst(std::span<const ClassToOrder> classes) {
    const std::vector<std::size_t> parents = ParentsInRun(classes);
    enum class State { Unseen, OnPath, Ordered };
    std::vector<State> states(classes.size(), State::Unseen);
    RunOrder run;
    std::vector<std::size_t> path;  // a class, then its parent, its parent's parent...
    for (std::size_t i = 0; i < classes.size(); ++i) {
        for (std::size_t next = i; next != kNoParent && states[next] == State::Unseen; next = parents[next]) {
            states[next] = State::OnPath;
            path.push_back(next);
        }
        const std::size_t last = path.empty() ? kNoParent : parents[path.back()];
        if (last != kNoParent && states[last] == State::OnPath) {
            const auto start = std::find(path.begin(), path.end(), last);
            run.loops.push_back(LoopOf(classes, std::span(start, path.end())));
        }
        for (auto at = path.rbegin(); at != path.rend(); ++at) {
            states[*at] = State::Ordered;
            run.order.push_back(*at);
        }
        path.clear();
    }
    return run;
}

namespace {

// Keeps the class file's bytes up to the line that ends its constructor,
// which is all that is read of an ancestor, and passes over the rest.
class DeclarationsOutput final : public ClassFileOutput {
public:
    std::size_t Write(std::string_view piece) noexcept override {
        if (ended_) return piece.size();
        const std::size_t searchFrom = bytes_.size() - std::min(bytes_.size(), class_file::kDeclarationsEnd.size());
        bytes_.append(piece);
        if (!end_) {
            const std::size_t at = FindInCode(bytes_, class_file::kDeclarationsEnd, searchFrom);
            if (at != std::string::npos) end_ = at;
        }
        const std::size_t lineEnd = end_ ? bytes_.find('\n', *end_) : std::string::npos;
        if (lineEnd != std::string::npos) {
            bytes_.resize(lineEnd + 1);
            ended_ = true;
        }
        return piece.size();
    }

    std::string TakeBytes() noexcept { return std::move(bytes_); }

private:
    std::string bytes_;
    std::optional<std::size_t> end_;
    bool ended_ = false;
};

}  // namespace

inheritance::ClassFileInRun ClassFileOfRun(const ClassDescription& description, std::string file) {
    NullTrace none;
    DeclarationsOutput output;
    GenerateClassFile(description, none, output);
    return {std::move(file), output.TakeBytes()};
}

}  // namespace quorvex::commands
