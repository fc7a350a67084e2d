/*
 * Gathers the window's fields, method list and variable list into one ClassDescription. The
 * methods that IsDescribedMethod passes are copied as they stand, while getters and setters come
 * back as two ticks on their variable. Accessors counts them beforehand, and DescribeWindowClass
 * uses the counts up as it walks the variables.
 */
#include "window/window_class.hpp"

#include <array>
#include <map>
#include <string>
#include <utility>

#include "common/text.hpp"
#include "model/accessors.hpp"

namespace quorvex {
namespace {

constexpr std::size_t kClassNameBytes = 128;

// The string is first filled to `limit` to serve as the buffer, then cut to the length that Read
// returns, so no padding stays in the name.
std::string ReadField(const FieldTexts& fields, Field field, std::size_t limit) {
    std::string text(limit, '\0');
    text.resize(fields.Read(field, text));
    return text;
}

// The accessors in the method list, counted by kind and name, so that two
// variables of one name each find an accessor of their own.
class Accessors {
public:
    explicit Accessors(const MethodList& methods) {
        for (std::size_t i = 0; i < methods.Count(); ++i) {
            const MethodRecord* record = methods.RecordAt(i);
            if (record && (record->kind == MethodKind::Getter || record->kind == MethodKind::Setter)) ++count_[{record->kind, std::string(FieldText(record->name))}];
        }
    }

    // Whether the variable has an accessor of that kind left, which it then takes.
    bool Take(MethodKind kind, std::string_view variableName) {
        // A successful call uses up one accessor. With two variables named Size and a single
        // getSize, the first in the list gets the tick and the second does not, so the order of
        // the calls decides.
        const auto found = count_.find({kind, AccessorName(kind, variableName)});
        if (found == count_.end() || found->second == 0) return false;
        --found->second;
        return true;
    }

private:
    std::map<std::pair<MethodKind, std::string>, std::size_t> count_;
};

}  // namespace

ClassDescription DescribeWindowClass(const FieldTexts& fields, const MethodList& methods,
                                     const VariableList& variables) {
    ClassDescription description;
    description.className = ReadField(fields, Field::ClassName, kClassNameBytes);
    description.parentName = ReadField(fields, Field::ParentName, sizeof(MethodRecord::name));
    description.abstract = fields.ClassAbstract();
    for (std::size_t i = 0; i < methods.Count(); ++i) {
        const MethodRecord* record = methods.RecordAt(i);
        // Entries without a record are passed over here, in Accessors and among the variables, so
        // an index in the description can be lower than the one in the window's list.
        if (!record || !IsDescribedMethod(record->kind)) continue;
        description.methods.push_back({std::string(FieldText(record->name)), std::string(FieldText(record->protoList)),
                                       std::string(FieldText(record->description))});
        description.methods.back().abstract = record->kind == MethodKind::Abstract;
        // An override's PROTO list is always its ancestor's.
        if (record->kind == MethodKind::Override) {
            description.methods.back().overrides = true;
            description.methods.back().protoGiven = false;
        }
    }
    // Built from the whole method list before the first variable is looked at, and used for this
    // one walk only, since Take lowers its counts.
    Accessors accessors(methods);
    for (std::size_t i = 0; i < variables.Count(); ++i) {
        const VariableRecord* record = variables.RecordAt(i);
        if (!record) continue;
        const std::string name(FieldText(record->name));
        description.variables.push_back({name, record->type, std::string(FieldText(record->initialValue)),
                                         accessors.Take(MethodKind::Getter, name),
                                         accessors.Take(MethodKind::Setter, name)});
    }
    return description;
}

}  // namespace quorvex
