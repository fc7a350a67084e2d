#pragma once

#include "model/documentation.hpp"
#include "model/records.hpp"

namespace quorvex {

// The documentation that a front end has for a class. The window has none,
// so its files keep every placeholder.
class ClassDocumentation {
public:
    virtual ~ClassDocumentation() = default;
    virtual const HeaderDocumentation& Header() const = 0;
    // Null when the method has no documentation of its own.
    virtual const MethodDocumentation* ForMethod(const MethodRecord& method) const = 0;
};

}  // namespace quorvex
