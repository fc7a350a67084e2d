#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/documentation.hpp"
#include "model/problem.hpp"
#include "model/records.hpp"

namespace quorvex {

// A class as a description file gives it: what the window's fields and
// dialogs would hold. Every text is Windows-1252 and already cut to what its
// field holds.
struct MethodDescription {
    std::string name;
    std::string proto;
    std::string description;
    MethodDocumentation doc{};
    // Overrides the nearest ancestor's method of its name; its proto is the
    // ancestor's, and when it was left out, the params are in the order the
    // description gave them until the ancestor's list puts them in order.
    bool overrides = false;
    bool protoGiven = true;
    // Its slot holds a procedure that stops the program until a class
    // below overrides it; never an override itself.
    bool abstract = false;
};

struct VariableDescription {
    std::string name;
    TypeCode type = TypeCode::Dword;
    std::string value;
    bool get = false;
    bool set = false;
};

// A slot of an ancestor that the constructor fills: with the procedure of
// an override, the class's own or an ancestor's.
struct InheritedSlot {
    std::string member;     // the ancestor's method
    std::string procedure;  // such as "Squa_Draw_Funct"
    std::string ancestor;   // the class whose override it is
};

// What a class with a parent writes beyond its own slots.
struct InheritedCode {
    // The ancestors' overrides that the class does not override itself, root
    // first: the initialisation data fills only each class's own slots.
    std::vector<InheritedSlot> stores;
    // For each override of the class, the ancestor whose method it
    // overrides, and that method's PROTO list.
    struct Overridden {
        std::string method;
        std::string ancestor;
        std::string proto;
    };
    std::vector<Overridden> overridden;

    const Overridden* OverriddenBy(std::string_view method) const {
        for (const Overridden& entry : overridden)
            if (entry.method == method) return &entry;
        return nullptr;
    }
    bool Empty() const { return stores.empty() && overridden.empty(); }
};

struct ClassDescription {
    std::string className;   // up to 127 characters, the most a file name takes
    std::string parentName;  // up to 31 characters; empty: no parent
    std::vector<MethodDescription> methods;
    std::vector<VariableDescription> variables;
    HeaderDocumentation documentation{};
    InheritedCode inherited{};  // filled once the ancestors are known
    bool abstract = false;      // said so; a class with an abstract method is abstract all the same

    bool IsAbstract() const {
        if (abstract) return true;
        for (const MethodDescription& method : methods)
            if (method.abstract) return true;
        return false;
    }
};

}  // namespace quorvex
