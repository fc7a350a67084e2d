#pragma once

#include <span>
#include <string>
#include <vector>

#include "doc_pages/class_doc.hpp"

namespace quorvex::doc_pages {

struct DocumentedClass {
    std::string source;  // the class file's name, UTF-8, as the page footer shows it
    ClassDoc doc;
};

struct Page {
    std::string fileName;  // in the output folder
    std::string content;   // UTF-8
};

// The static reference: index.html, style.css and a page per class, each
// linking only to the others, with no script.
std::vector<Page> ReferencePages(std::span<const DocumentedClass> classes);

// The first sentence of a description, for the index.
std::string Summary(std::string_view description);

}  // namespace quorvex::doc_pages
