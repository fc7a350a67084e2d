#include "window/open_file.hpp"

#include "common/text.hpp"
#include "description/description.hpp"
#include "class_file/class_file_reader.hpp"
#include "update/procedure_proto.hpp"

namespace quorvex {

using class_file::ReadClass;
using class_file::ReadClassFile;

namespace {

bool IsDescriptionName(std::string_view fileName) {
    constexpr std::string_view kExtension = ".json";
    return fileName.size() >= kExtension.size() &&
           EqualIgnoringAsciiCase(fileName.substr(fileName.size() - kExtension.size()), kExtension);
}

std::string Located(const Problem& problem) {
    return (problem.where.empty() ? "" : problem.where + ": ") + problem.message;
}

OpenedFile ReadDescriptionFile(std::string_view bytes) {
    LoadedDescription loaded = LoadDescription(bytes);
    OpenedFile opened;
    if (!loaded.description) {
        opened.error = Located(loaded.error);
        return opened;
    }
    opened.description = std::move(loaded.description);
    opened.warnings = std::move(loaded.warnings);
    return opened;
}

OpenedFile ReadClassFileText(std::string_view bytes) {
    ReadClass read = ReadClassFile(bytes);
    OpenedFile opened;
    opened.classFile = true;
    if (!read.description) {
        opened.error = class_file::LineErrorText(read.error);
        return opened;
    }
    for (const update::ProtoDisagreement& disagreement : update::ProtoDisagreements(bytes, read))
        opened.disagreements.push_back(update::DisagreementText(disagreement, *read.description));
    opened.description = std::move(read.description);
    return opened;
}

}  // namespace

OpenedFile ReadOpenedFile(std::string_view fileName, std::string_view bytes) {
    return IsDescriptionName(fileName) ? ReadDescriptionFile(bytes) : ReadClassFileText(bytes);
}

}  // namespace quorvex
