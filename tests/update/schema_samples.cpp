// Writes the descriptions that the property tests load, one JSON file each,
// into the folder given as the argument, for the schema's test to validate.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <rapidcheck.h>

#include "class_file/class_file_reader.hpp"
#include "description/description.hpp"
#include "description/description_writer.hpp"
#include "doc_pages/imported_documentation.hpp"
#include "generate/generate_class.hpp"
#include "random_class.hpp"

namespace fs = std::filesystem;
using namespace quorvex;

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const fs::path folder = argv[1];
    // Whatever the folder holds is deleted, so samples of an earlier run do not mix with these.
    fs::remove_all(folder);
    fs::create_directories(folder);
    int count = 0;
    const auto write = [&](const std::string& json) {
        // Loading comes before writing, and RC_FAIL throws, so a JSON text that does not load
        // leaves no file. The throw is caught by rc::check, so write may be called only from
        // inside it.
        const LoadedDescription loaded = LoadDescription(json);
        if (!loaded.description) RC_FAIL(loaded.error.where + ": " + loaded.error.message);
        std::ofstream(folder / ("sample-" + std::to_string(++count) + ".json"), std::ios::binary) << json;
    };
    const bool passed = rc::check("the descriptions of the property tests load", [&] {
        ClassDescription description = testing::RandomDescription();
        testing::AddRandomDocumentation(description);
        NullTrace none;
        const std::string file = GenerateClassFile(description, none);
        class_file::ReadClass read = class_file::ReadClassFile(file);
        RC_ASSERT(read.description.has_value());
        // Each case gives two samples, one from the declarations alone and one after the
        // documentation blocks are added.
        write(DescriptionToJson(*read.description));
        doc_pages::AddDocumentationOf(*read.description, file);
        write(DescriptionToJson(*read.description));
    });
    // A run that wrote no sample fails as well, or the schema's test would have nothing to
    // validate.
    return passed && count > 0 ? 0 : 1;
}
