/*
 * Property tests of the way from a description to a class file and back, on random descriptions.
 * Each property generates a file, reads it, in some cases passes the result through JSON, and
 * generates again; the second file must equal the first. Files are compared rather than
 * descriptions, so a description may differ where the file does not show it, as with a class name
 * longer than the 31 characters kept in the file.
 */
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include "class_file/class_file_reader.hpp"
#include "description/description.hpp"
#include "description/description_writer.hpp"
#include "doc_pages/imported_documentation.hpp"
#include "generate/generate_class.hpp"
#include "random_class.hpp"

namespace quorvex::update {

using class_file::ReadClass;
using class_file::ReadClassFile;

namespace {

using quorvex::testing::AddRandomDocumentation;
using quorvex::testing::RandomDescription;

std::string Generate(const ClassDescription& description) {
    NullTrace none;
    return GenerateClassFile(description, none);
}

RC_GTEST_PROP(round_trip_test, generating_from_the_read_description_gives_the_same_file, ()) {
    const std::string file = Generate(RandomDescription());
    const ReadClass read = ReadClassFile(file);
    RC_ASSERT(read.description.has_value());
    RC_ASSERT(Generate(*read.description) == file);
}

RC_GTEST_PROP(round_trip_test, the_json_of_the_read_description_loads_back, ()) {
    const std::string file = Generate(RandomDescription());
    const ReadClass read = ReadClassFile(file);
    RC_ASSERT(read.description.has_value());
    const LoadedDescription loaded = LoadDescription(DescriptionToJson(*read.description));
    // RC_FAIL ends the case with the loader's place and message, so the dereference below is
    // reached only with a description.
    if (!loaded.description) RC_FAIL(loaded.error.where + ": " + loaded.error.message);
    RC_ASSERT(Generate(*loaded.description) == file);
}

// What import reads back: the declarations, then the documentation blocks.
std::optional<ClassDescription> Import(const std::string& file) {
    ReadClass read = ReadClassFile(file);
    if (!read.description) return std::nullopt;
    // Adds the documentation to the description in place. A warning counts as a failed import, so
    // the properties that use Import also require generated documentation to read back without
    // one.
    const auto warnings = doc_pages::AddDocumentationOf(*read.description, file);
    if (!warnings.empty()) return std::nullopt;
    return read.description;
}

RC_GTEST_PROP(round_trip_test, documentation_fields_read_back, ()) {
    ClassDescription description = RandomDescription();
    AddRandomDocumentation(description);
    const std::string file = Generate(description);
    const std::optional<ClassDescription> imported = Import(file);
    RC_ASSERT(imported.has_value());
    RC_ASSERT(Generate(*imported) == file);
    const LoadedDescription loaded = LoadDescription(DescriptionToJson(*imported));
    if (!loaded.description) RC_FAIL(loaded.error.where + ": " + loaded.error.message);
    RC_ASSERT(Generate(*loaded.description) == file);
}

// Each line break CRLF or LF at random, and the last one perhaps missing.
RC_GTEST_PROP(round_trip_test, mixed_line_breaks_read_the_same, ()) {
    ClassDescription description = RandomDescription();
    AddRandomDocumentation(description);
    const std::string file = Generate(description);
    std::string crlf;
    for (const char c : file) crlf += c == '\n' && *rc::gen::arbitrary<bool>() ? std::string("\r\n") : std::string(1, c);
    // If the text ends in CRLF, this drops only the LF and leaves a lone CR at the end, which must
    // read the same too.
    if (*rc::gen::arbitrary<bool>()) crlf.pop_back();
    const std::optional<ClassDescription> imported = Import(crlf);
    RC_ASSERT(imported.has_value());
    RC_ASSERT(Generate(*imported) == file);
}

}  // namespace
}  // namespace quorvex::update
