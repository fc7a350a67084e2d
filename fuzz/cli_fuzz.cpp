// Runs the whole command-line path in process on arbitrary bytes: the
// description is read from a file, loaded, and written once into a folder
// and once to a memory stream, with the trace checked as it comes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/run.hpp"
#include "common/cp1252.hpp"
#include "common/trace.hpp"
#include "description/description.hpp"
#include "files/class_file_name.hpp"
#include "generate/generate_class.hpp"

namespace {

using namespace quorvex;
using namespace quorvex::cli;
namespace fs = std::filesystem;

// Aborting is what the fuzzer records as a crash. Unlike assert, this also works in builds that
// define NDEBUG.
void Check(bool condition) {
    if (!condition) std::abort();
}

// Collects the trace and checks it whole: every line well formed, one
// GHeap line for each accessor made, the method count, then every record
// freed exactly once, methods before variables.
class CheckingTrace final : public TraceSink {
public:
    // Only collects the text, so it does not matter how a run splits its lines over calls. Parsing
    // waits for CheckFor.
    std::size_t Write(std::string_view text) noexcept override {
        bytes_.append(text);
        return text.size();
    }

    // Takes the trace apart in order, with `at` carried from one section to the next. Three plain
    // methods and one variable with both accessors must give two new accessors, a count of 5, five
    // freed methods and one freed variable: nine lines.
    void CheckFor(const ClassDescription& description) const {
        std::size_t accessors = 0;
        for (const VariableDescription& variable : description.variables) accessors += variable.get + variable.set;
        const std::vector<Line> lines = Lines();
        std::size_t at = 0;
        const std::vector<std::uint32_t> made = Take(lines, at, trace_label::kNewAccessor);
        Check(made.size() == accessors);
        const std::vector<std::uint32_t> count = Take(lines, at, trace_label::kMethodCount);
        Check(count.size() == 1 && count[0] == description.methods.size() + accessors);
        const std::vector<std::uint32_t> methods = Take(lines, at, trace_label::kMethodFreed);
        const std::vector<std::uint32_t> variables = Take(lines, at, trace_label::kVariableFreed);
        // A line out of its section's order stops Take early, so reaching the end shows that no
        // line is misplaced or left over.
        Check(at == lines.size());
        Check(methods.size() == count[0] && variables.size() == description.variables.size());
        const std::set<std::uint32_t> freedMethods(methods.begin(), methods.end());
        // A set drops duplicates, so equal sizes mean that no record was freed twice.
        Check(freedMethods.size() == methods.size());
        Check(std::set<std::uint32_t>(variables.begin(), variables.end()).size() == variables.size());
        // Values of new accessors must come up again among the freed methods. Plain methods have
        // no such line when made, so for them only the total can be checked.
        for (const std::uint32_t accessor : made) Check(freedMethods.count(accessor) == 1);
        Check(std::set<std::uint32_t>(made.begin(), made.end()).size() == made.size());
    }

    bool Empty() const { return bytes_.empty(); }

private:
    struct Line {
        std::string_view label;
        std::uint32_t value;
    };

    // Accepts upper-case digits only: "0000001F" gives 31. Callers pass eight digits, which fill
    // the 32 bits exactly, so nothing is shifted out.
    static std::uint32_t Hex(std::string_view digits) {
        std::uint32_t value = 0;
        for (const char digit : digits) {
            Check((digit >= '0' && digit <= '9') || (digit >= 'A' && digit <= 'F'));
            value = value << 4 | static_cast<std::uint32_t>(digit <= '9' ? digit - '0' : digit - 'A' + 10);
        }
        return value;
    }

    std::vector<Line> Lines() const {
        static constexpr std::string_view kLabels[] = {trace_label::kNewAccessor, trace_label::kMethodCount,
                                                       trace_label::kMethodFreed, trace_label::kVariableFreed};
        std::vector<Line> lines;
        std::string_view rest = bytes_;
        while (!rest.empty()) {
            std::string_view label;
            for (const std::string_view known : kLabels)
                if (rest.starts_with(known)) label = known;
            // A line is its label, eight digits and a three-character ending, hence 11 beyond the
            // label. This test comes first because the substr calls below rely on that length.
            Check(!label.empty() && rest.size() >= label.size() + 11);
            const std::string_view tail = rest.substr(label.size() + 8, 3);
            Check(tail == "H\r\n");
            // The stored label views the constant in kLabels, not the collected bytes.
            lines.push_back({label, Hex(rest.substr(label.size(), 8))});
            rest.remove_prefix(label.size() + 11);
        }
        return lines;
    }

    // Returns the values of the run of lines that starts at `at`, and moves `at` past it. If the
    // label is not next, the result is empty and `at` stays, which is right for a class without
    // accessors.
    static std::vector<std::uint32_t> Take(const std::vector<Line>& lines, std::size_t& at, std::string_view label) {
        std::vector<std::uint32_t> values;
        for (; at < lines.size() && lines[at].label == label; ++at) values.push_back(lines[at].value);
        return values;
    }

    std::string bytes_;
};

// Every message line starts with the program's name or, when it is about
// the description, with the description's path and place, and holds no raw
// input: only UTF-8 without control characters.
void CheckMessages(const std::string& messages, const std::string& input) {
    std::istringstream lines(messages);
    for (std::string line; std::getline(lines, line);) {
        // A line break let through from the input would start a new line without either prefix, so
        // this also catches the one control character that getline removes.
        Check(line.starts_with("quorvex: ") || line.starts_with(input + ":"));
        // The loop has no step of its own: DecodeUtf8 moves `position` past the character it
        // reads.
        for (std::size_t position = 0; position < line.size();) {
            const char32_t codePoint = DecodeUtf8(line, position);
            Check(codePoint != kNotUtf8 && codePoint >= 0x20 && !(codePoint >= 0x7F && codePoint <= 0x9F));
        }
    }
}

// Holds the input file and, in a subfolder of its own, the output, so that listing "out" finds
// generated files only. An abort runs no destructors, so after a failed check the folder stays on
// disk.
struct Folder {
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "quorvex-cli-fuzz-XXXXXX").string();
        // mkdtemp fills in the X's within the string, so `path` may be set only afterwards.
        Check(mkdtemp(pattern.data()) != nullptr);
        path = pattern;
        fs::create_directory(path / "out");
    }
    ~Folder() { fs::remove_all(path); }
    fs::path path;
};

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Messages are checked here for successful runs as well as refused ones. The options must name at
// least one input.
Outcome RunOnce(const Options& options, CheckingTrace& trace) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunGenerator(options, {out, err, trace});
    CheckMessages(err.str(), options.inputs.front());
    return {status, out.str(), err.str()};
}

// An empty or unreadable file gives an empty string, so the caller has to know that the file
// exists.
std::string ReadWhole(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The paths are gathered first, so the caller can delete the files without disturbing a running
// iteration. Their order is unspecified.
std::vector<fs::path> Entries(const fs::path& folder) {
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(folder)) entries.push_back(entry.path());
    return entries;
}

}  // namespace

// Runs the generator twice on the same input, then loads the bytes directly to learn which outcome
// both runs must have had. The cases go from refusal to success, and each one returns once its
// checks are done.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Folder folder;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const fs::path input = folder.path / "class.json";
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the first run opens it. Opening it also truncates the previous input.
    std::ofstream(input, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const fs::path out = folder.path / "out";

    CheckingTrace toStdoutTrace;
    const Outcome toStdout = RunOnce({{input.string()}, "", true, true}, toStdoutTrace);
    CheckingTrace toFolderTrace;
    const Outcome toFolder = RunOnce({{input.string()}, out.string(), false, true}, toFolderTrace);
    // Output is listed, read and deleted before any check, because the early returns below would
    // otherwise leave files for the next input to find.
    const std::vector<fs::path> written = Entries(out);
    const std::string content = written.size() == 1 ? ReadWhole(written[0]) : std::string();
    for (const fs::path& path : written) fs::remove_all(path);

    const LoadedDescription loaded = LoadDescription(bytes);
    if (!loaded.description) {
        // A description that does not load must fail both runs alike, with no output, no file and
        // no trace line.
        Check(toStdout.status == kInputError && toFolder.status == kInputError);
        Check(toStdout.out.empty() && toFolder.out.empty() && written.empty());
        Check(toStdoutTrace.Empty() && toFolderTrace.Empty());
        return 0;
    }
    const auto overrides = [](const MethodDescription& method) { return method.overrides; };
    // Tested before the parent's name, so a description with both problems is expected to report
    // the override.
    if (std::any_of(loaded.description->methods.begin(), loaded.description->methods.end(), overrides)) {
        // The fuzzing folder holds no ancestor's class file, so every override is refused.
        Check(toStdout.status == kInputError && toFolder.status == kInputError);
        Check(toStdout.out.empty() && toFolder.out.empty() && written.empty());
        Check(toStdout.err.find("cannot override") != std::string::npos);
        return 0;
    }
    if (!loaded.description->parentName.empty() && files::ClassFileNameProblem(loaded.description->parentName)) {
        // A parent is a class name, never a path: one that cannot name a class file is refused.
        Check(toStdout.status == kInputError && toFolder.status == kInputError);
        Check(toStdout.out.empty() && toFolder.out.empty() && written.empty());
        Check(toStdout.err.find("[parent-name]") != std::string::npos);
        return 0;
    }
    // From here on the description is acceptable, and the run to the memory stream has no file
    // name that could stop it.
    Check(toStdout.status == 0);
    Check(toStdout.out.starts_with("IFNDEF _") && toStdout.out.ends_with("\nENDIF\n"));
    toStdoutTrace.CheckFor(*loaded.description);
    if (toFolder.status == kInputError) {
        // Only a file name too long for the file system stops the folder run.
        Check(toFolder.err.find(": class: the file name ") != std::string::npos);
        // Even this late refusal must come before any trace line is written or any file is left in
        // the folder.
        Check(written.empty() && toFolderTrace.Empty());
        return 0;
    }
    Check(toFolder.status == 0 && written.size() == 1);
    Check(written[0].filename() == fs::path(ClassFileName(*loaded.description)));
    // The folder run prints only the path of the file it wrote. The class text itself must match
    // the other run byte for byte.
    Check(toFolder.out == (out / ClassFileName(*loaded.description)).string() + "\n");
    Check(content == toStdout.out);
    toFolderTrace.CheckFor(*loaded.description);
    return 0;
}
