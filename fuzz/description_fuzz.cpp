// Feeds arbitrary bytes through the command-line generator's path: load the
// description, check the class, fill the lists, write the class file into
// memory.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "checks/class_checks.hpp"
#include "checks/warning_codes.hpp"
#include "cli/class_build.hpp"
#include "common/cp1252.hpp"
#include "cli/description.hpp"
#include "common/trace.hpp"

namespace {

using namespace quorvex;
using namespace quorvex::cli;

void Check(bool condition) {
    if (!condition) std::abort();
}

// What ToCp1252 accepts, Cp1252ToUtf8 gives back unchanged.
void CheckRoundTrip(std::string_view bytes) {
    const Cp1252Text converted = ToCp1252(bytes);
    if (!converted.error) Check(Cp1252ToUtf8(converted.bytes) == bytes);
}

void CheckDescription(const ClassDescription& description) {
    Check(!description.className.empty() && description.className.size() <= kFileNameLimit);
    Check(description.className != "." && description.className != "..");
    Check(description.className.find_first_of(std::string_view("/\\:*?\"<>|\0", 10)) == std::string::npos);
    Check(description.parentName.size() <= kNameLimit);
    for (const MethodDescription& method : description.methods)
        Check(!method.name.empty() && method.name.size() <= kNameLimit && method.proto.size() <= kProtoLimit &&
              method.description.size() <= kDescriptionLimit);
    for (const VariableDescription& variable : description.variables)
        Check(!variable.name.empty() && variable.name.size() <= kNameLimit && !variable.value.empty() &&
              variable.value.size() <= kValueLimit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckRoundTrip(bytes);
    const LoadedDescription loaded = LoadDescription(bytes);
    if (!loaded.description) {
        Check(!loaded.error.message.empty());
        return 0;
    }
    CheckDescription(*loaded.description);
    for (const Problem& warning : checks::CheckClass(*loaded.description, {}, loaded.warnings))
        Check(!warning.message.empty() && std::any_of(checks::kWarningCodes.begin(), checks::kWarningCodes.end(),
                                                      [&](const auto& code) { return code.code == warning.code; }));
    NullTrace trace;
    const std::string file = GenerateClassFile(*loaded.description, trace);
    Check(file.starts_with("IFNDEF _") && file.ends_with("\nENDIF\n"));
    Check(file.find('\r') == std::string::npos);
    Check(GenerateClassFile(*loaded.description, trace) == file);
    return 0;
}
