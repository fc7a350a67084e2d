/*
 * Adds the option that switches the process's message form during parsing, so messages printed
 * before it is parsed do not follow it.
 */
#pragma once

#include <map>
#include <string>

#include <CLI/CLI.hpp>

#include "cli/messages.hpp"

namespace quorvex::cli {

// --diagnostics=gnu|msvc, for every command; sets the form as it is parsed.
inline void AddDiagnosticsOption(CLI::App& app) {
    static const std::map<std::string, DiagnosticForm> forms = {{"gnu", DiagnosticForm::Gnu},
                                                                {"msvc", DiagnosticForm::Msvc}};
    // The IsMember check runs before this function, so at() meets only keys of the map; both lists
    // must name the same forms.
    app.add_option_function<std::string>(
           "--diagnostics", [](const std::string& form) { UseDiagnosticForm(forms.at(form)); },
           "How a message names its place: gnu (file:line:column: ..., the default) or msvc "
           "(file(line,column): ... QVnnn, as MSBuild reads it)")
        ->type_name("FORM")
        ->check(CLI::IsMember({"gnu", "msvc"}));
}

}  // namespace quorvex::cli
