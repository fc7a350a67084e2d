// Feeds arbitrary bytes through the command-line generator's path: load the
// description, fill the lists, write the class file into memory.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cli/class_build.hpp"
#include "common/cp1252.hpp"
#include "cli/description.hpp"
#include "common/trace.hpp"
#include "docs/class_doc_reader.hpp"
#include "docs/html_filter.hpp"
#include "docs/reference_pages.hpp"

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

// The filter lets through only the tags it keeps, whatever it is given.
void CheckFiltered(std::string_view html) {
    static constexpr std::string_view kKept[] = {"b>", "i>", "u>", "em>", "strong>", "code>", "pre>", "br>",
                                                 "p>", "ul>", "ol>", "li>", "a href=\"", "a>"};
    for (std::size_t at = html.find('<'); at != std::string_view::npos; at = html.find('<', at + 1)) {
        std::string_view tag = html.substr(at + 1);
        if (tag.starts_with('/')) tag.remove_prefix(1);
        bool kept = false;
        for (const std::string_view name : kKept) kept = kept || tag.starts_with(name);
        Check(kept);
    }
}

// Whatever a class file holds, reading it and writing its pages is safe.
void CheckDocumentation(std::string_view text) {
    const docs::ReadDoc read = docs::ReadClassDoc(text);
    if (!read.doc) return;
    const docs::DocumentedClass documented[] = {{"fuzz.asm", *read.doc}};
    for (const docs::Page& page : docs::ReferencePages(documented))
        Check(page.content.find("<script") == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckRoundTrip(bytes);
    CheckFiltered(docs::FilterHtml(bytes));
    CheckDocumentation(bytes);
    const LoadedDescription loaded = LoadDescription(bytes);
    if (!loaded.description) {
        Check(!loaded.error.message.empty());
        return 0;
    }
    CheckDescription(*loaded.description);
    NullTrace trace;
    const std::string file = GenerateClassFile(*loaded.description, trace);
    Check(file.starts_with("IFNDEF _") && file.ends_with("\nENDIF\n"));
    Check(file.find('\r') == std::string::npos);
    Check(GenerateClassFile(*loaded.description, trace) == file);
    Check(docs::ReadClassDoc(file).doc.has_value());
    CheckDocumentation(file);
    return 0;
}
