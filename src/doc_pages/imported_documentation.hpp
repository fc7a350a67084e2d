#pragma once

#include <string>
#include <vector>

#include "doc_pages/class_doc.hpp"
#include "doc_pages/class_doc_reader.hpp"
#include "model/class_description.hpp"

namespace quorvex::doc_pages {

// Gives a description read back from a class file the documentation fields
// that its blocks hold, so that generating from it writes them again. Each
// method takes the block of its own procedure; a #PARAM that names no
// parameter of its method is left out, with a warning.
std::vector<std::string> AddDocumentation(ClassDescription& description, const ClassDoc& doc);

// The same from the class file's text, with the reader's warnings first; a
// warning that concerns no one line has line 0.
LineWarnings AddDocumentationOf(ClassDescription& description, std::string_view classFile);

}  // namespace quorvex::doc_pages
