#include "ui/override_command.hpp"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/cp1252.hpp"
#include "common/text.hpp"
#include "description/description.hpp"
#include "files/utf8_path.hpp"
#include "inheritance/ancestors.hpp"
#include "inheritance/overrides.hpp"
#include "ui/control_texts.hpp"
#include "ui/list_box_records.hpp"
#include "ui/override_method_dialog.hpp"
#include "window/build_status.hpp"

namespace quorvex::ui {
namespace {

constexpr std::string_view kNoParent = "the class has no parent";
constexpr std::string_view kNothingLeft = "every method of the ancestors is overridden already";

std::string FieldOf(const ControlFields& fields, Field field) {
    std::array<char, 260> text{};
    // Read's result is the length of the text, so the string is built from that count and not from
    // a terminator.
    return std::string(text.data(), fields.Read(field, text));
}

std::vector<std::string> OverriddenNames(const MethodList& methods) {
    std::vector<std::string> names;
    // Only records of kind Override count; a method listed as any other kind does not hide an
    // ancestor's method here.
    for (std::size_t i = 0; i < methods.Count(); ++i)
        if (const MethodRecord* record = methods.RecordAt(i); record && record->kind == MethodKind::Override)
            names.emplace_back(FieldText(record->name));
    return names;
}

}  // namespace

void OnOverrideMethod(HWND window, const EntryControls& controls) {
    ControlFields fields(window);
    ControlStatusLine status(controls.statusLine);
    const std::string parent = FieldOf(fields, Field::ParentName).substr(0, kNameLimit);
    if (parent.empty()) {
        status.Show(std::string(kOverrideMethodStatus) + std::string(kNoParent));
        return;
    }
    const std::filesystem::path folders[] = {files::PathFromUtf8(Cp1252ToUtf8(FieldOf(fields, Field::SavePath)))};
    const inheritance::Ancestors ancestors =
        inheritance::FindAncestors(FieldOf(fields, Field::ClassName).substr(0, kNameLimit), parent, folders);
    if (!ancestors.Complete()) {
        status.Show(std::string(kOverrideMethodStatus) +
                    WindowText(ancestors.error ? ancestors.error->message : inheritance::WhereNotFound(ancestors)));
        return;
    }
    ListBoxRecordList<MethodRecord> methods(controls.methodList);
    const std::vector<inheritance::Overridable> overridable =
        inheritance::OverridableMethods(ancestors, OverriddenNames(methods));
    if (overridable.empty()) {
        status.Show(std::string(kOverrideMethodStatus) + std::string(kNothingLeft));
        return;
    }
    // The menu and its key leave the focus where it was: it goes back there.
    const HWND focus = GetFocus();
    auto record = std::make_unique<MethodRecord>();
    const bool confirmed = OverrideMethodDialog(window, overridable, *record);
    if (focus && IsWindow(focus)) SetFocus(focus);
    if (!confirmed) return;
    HighlightEntry(controls, controls.methodList, AddRecord(methods, std::move(record)));
}

}  // namespace quorvex::ui
