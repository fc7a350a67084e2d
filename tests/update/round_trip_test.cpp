#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include "cli/class_build.hpp"
#include "cli/description.hpp"
#include "cli/description_writer.hpp"
#include "random_class.hpp"
#include "update/class_file_reader.hpp"

namespace quorvex::update {
namespace {

using quorvex::testing::RandomDescription;

std::string Generate(const ClassDescription& description) {
    NullTrace none;
    return cli::GenerateClassFile(description, none);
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
    const cli::LoadedDescription loaded = cli::LoadDescription(cli::DescriptionToJson(*read.description));
    if (!loaded.description) RC_FAIL(loaded.error.where + ": " + loaded.error.message);
    RC_ASSERT(Generate(*loaded.description) == file);
}

RC_GTEST_PROP(round_trip_test, crlf_breaks_read_the_same, ()) {
    const std::string file = Generate(RandomDescription());
    std::string crlf;
    for (const char c : file) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const ReadClass read = ReadClassFile(crlf);
    RC_ASSERT(read.description.has_value());
    RC_ASSERT(Generate(*read.description) == file);
}

}  // namespace
}  // namespace quorvex::update
