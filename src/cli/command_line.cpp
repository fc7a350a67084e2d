/*
 * Turns the program's arguments into one run: the generator by default, or the doc, import,
 * refresh or tags subcommand when the first argument names it. RunCommandLine declares the option
 * structs, binds them to a CLI11 app, parses, and then hands the filled struct to the matching run
 * function. The subcommands go through RunReporting, which turns an exception into an exit code;
 * the generator goes through Generate, which first refuses inputs that cannot go together. The
 * warning list near the top feeds both the help's footer and the values that --no-warn accepts,
 * and is checked against the codes table at compile time.
 */
#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

#include "checks/warning_codes.hpp"
#include "cli/command_line.hpp"
#include "cli/diagnostics_option.hpp"
#include "cli/doc_command.hpp"
#include "cli/import_command.hpp"
#include "cli/messages.hpp"
#include "cli/refresh_command.hpp"
#include "cli/run.hpp"
#include "cli/tags_command.hpp"
#include "cli/update_command.hpp"
#include "common/trace.hpp"
#include "description/schema.hpp"

namespace {

using namespace quorvex;
using namespace quorvex::cli;

class StandardErrorTrace final : public TraceSink {
public:
    // Gives the number of bytes written, which is less than the text's size when standard error
    // fails; nothing is thrown.
    std::size_t Write(std::string_view text) noexcept override {
        return std::fwrite(text.data(), 1, text.size(), stderr);
    }
};

// The warnings in the order --help lists them: related ones together.
constexpr std::array kWarningsListed = {
    kReservedWord, kNotIdentifier, kDuplicateMember, kSharedPrefix,  kParameterName,  kAccessorField, kProtoCut,
    kProtoForm,    kProtoVararg,   kProtoType,       kEmptyString,   kMacroName,      kPredefinedName, kValueRange,
    kTextCut,      kLongClassName, kSameClass,       kParentMember,  kSymbolClash,    kAbstractUnimplemented,
    kKeptProcedure, kRenameLeftBehind,
};

constexpr bool ListsEachWarningOnce() {
    // Equal sizes matter as well as the counts below: the counts alone would let through a listed
    // name that the table does not have.
    if (kWarningsListed.size() != checks::kWarningCodes.size()) return false;
    return std::all_of(checks::kWarningCodes.begin(), checks::kWarningCodes.end(), [](const checks::WarningCode& code) {
        return std::count(kWarningsListed.begin(), kWarningsListed.end(), code.code) == 1;
    });
}
// A code added to the table but not to kWarningsListed stops the build here, so the help and
// --no-warn cannot fall behind the table.
static_assert(ListsEachWarningOnce(), "--help lists every warning of the codes table, each once");

const checks::WarningCode& WarningCodeNamed(std::string_view name) {
    // The result of the search is dereferenced without a test, so `name` must be in the table. The
    // names passed here come from kWarningsListed, which the assertion above ties to the table.
    return *std::find_if(checks::kWarningCodes.begin(), checks::kWarningCodes.end(),
                         [&](const checks::WarningCode& code) { return code.code == name; });
}

// The same list serves as the permitted values of --no-warn, so a code is accepted exactly when
// the help shows it.
std::vector<std::string> WarningCodeNames() { return {kWarningsListed.begin(), kWarningsListed.end()}; }

std::string WarningCodesHelp() {
    std::string help = "Warning codes (silence one with --no-warn CODE):\n";
    for (const std::string_view listed : kWarningsListed) {
        const checks::WarningCode& code = WarningCodeNamed(listed);
        std::string name(code.code);
        // Pads the code so that the summaries line up at 18 characters, with at least two blanks
        // after it: a code of 10 characters gets 8 blanks, and one of 20 gets 2 and pushes its
        // summary to the right.
        name.resize(std::max<std::size_t>(name.size() + 2, 18), ' ');
        help += "  " + name + std::string(code.summary) + "\n";
    }
    return help;
}

CLI::Validator RenameForm() {
    return CLI::Validator(
        [](std::string& rename) {
            const std::size_t equals = rename.find('=');
            // Exactly one "=" with text on both sides: "Old=New" passes, while "=New", "Old=" and
            // "A=B=C" are refused. CLI11 takes an empty string from a validator as success and
            // anything else as the complaint.
            const bool named = equals != std::string::npos && equals > 0 && equals + 1 < rename.size() &&
                               rename.find('=', equals + 1) == std::string::npos;
            return named ? std::string() : "expected OLD=NEW, found " + rename;
        },
        "OLD=NEW");
}

// What takes one description only; gives the complaint, or nothing.
std::string OneInputOnly(const Options& options) {
    // Standard input can be read to its end only once, so a second "-" would have nothing left to
    // read. This is tested before the count of inputs, so it is the complaint given even when
    // --stdout is there too.
    if (std::count(options.inputs.begin(), options.inputs.end(), "-") > 1)
        return "- (standard input) can be given once only";
    if (options.inputs.size() < 2) return {};
    if (options.toStdout) return "--stdout takes one description only";
    return {};
}

// Failures that nothing below caught, such as a stream that throws, end the
// run as an I/O error with their message.
template <typename Command>
int RunReporting(Command&& command) {
    try {
        return command();
    } catch (const std::exception& error) {
        Say(std::cerr, error.what());
        return kIoError;
    }
}

// The generator's own options; gives the descriptions' positional.
CLI::Option* AddGenerateOptions(CLI::App& app, Options& options) {
    // The app keeps references to the fields of `options` and fills them during the parse, so
    // `options` must outlive the app's use. The pointers kept here are for the excludes and needs
    // rules further down, which can name only options already added.
    CLI::Option* description =
        app.add_option("description", options.inputs,
                       "The class descriptions, UTF-8 JSON; - reads standard input. Each gives its own class file")
            ->required()
            ->type_name("CLASS.json...");
    CLI::Option* folder = app.add_option("-o,--output", options.folder,
                                         "Folder to write <class name>.asm into, made when missing (default: the "
                                         "current folder)")
                              ->type_name("DIR");
    // The options about files on disk (-o, --update, --diff, --check, --depfile) each exclude this
    // one; CLI11 applies an exclusion in both directions, so the order on the command line does
    // not matter.
    CLI::Option* toStdout =
        app.add_flag("--stdout", options.toStdout, "Write the class file to standard output instead")->excludes(folder);
    CLI::Option* update =
        app.add_flag("--update", options.change.update, "Keep the hand edits of an existing class file")
            ->excludes(toStdout);
    CLI::Option* diff =
        app.add_flag("--diff", options.change.diff,
                     "Write nothing; print a unified diff from the file to what would be written")
            ->excludes(toStdout);
    // Excludes only --stdout, so --check can be joined with --diff, and with --depfile too.
    app.add_flag("--check", options.change.check, "Write nothing; exit 3 if a file would change")->excludes(toStdout);
    app.add_option("--depfile", options.depfile,
                   "Write a Make-format dependency file: each class file written or checked, and what it is made from")
        ->type_name("FILE")
        ->excludes(toStdout)
        ->excludes(diff);
    // Without --update the parse itself fails, so a rename never reaches a run that would not keep
    // the old code.
    app.add_option("--rename", options.change.renames,
                   "With --update: the method or variable OLD of the file is NEW of the description, and keeps its "
                   "code; in a run of many, in each class file that has OLD, overrides too (may be repeated)")
        ->type_name("OLD=NEW")
        ->needs(update)
        ->check(RenameForm());
    app.add_option("--rename-class", options.change.classRenames,
                   "With --update: the class file of OLD becomes NEW's, keeping its hand edits, and OLD's is removed; "
                   "the children of OLD in the run follow (may be repeated)")
        ->type_name("OLD=NEW")
        ->needs(update)
        ->check(RenameForm());
    app.add_option("-I", options.includes,
                   "A folder to look for the ancestors' class files in, after the output folder (may be repeated)")
        ->type_name("DIR");
    AddDiagnosticsOption(app);
    app.add_flag("--trace", options.trace, "Write the trace lines to standard error");
    app.add_flag("--strict", options.strict, "Treat every warning as an error: write nothing when there is one");
    // The validator's own description is emptied because it would put the whole list of codes into
    // this option's help line; the footer already lists them with their summaries.
    app.add_option("--no-warn", options.silenced, "Do not show warnings with this code (may be repeated)")
        ->type_name("CODE")
        ->check(CLI::IsMember(WarningCodeNames()).description(""));
    // The subcommands are hidden from CLI11's own listing by NamedFirst, so these lines are where
    // the general help shows them; a new subcommand needs its line here.
    app.footer("quorvex import FILE.asm [-o OUT.json] reads a class file back into a description.\n"
               "quorvex doc FILE.asm... -o DIR builds an HTML reference from class files.\n"
               "quorvex refresh [--check] [--diff] [-I DIR]... PATH... brings class files up to date with their "
               "ancestors.\n"
               "quorvex tags PATH... [-o FILE] [-I DIR]... writes a tags file for editors from class files.\n\n" +
               WarningCodesHelp());
    // The two strings are joined by the compiler, so QUORVEX_VERSION must be defined as a string
    // literal.
    app.set_version_flag("--version", "quorvex " QUORVEX_VERSION);
    app.add_flag_callback(
        "--schema",
        [] {
            std::cout << DescriptionSchema() << std::flush;
            // Success is a ParseError in CLI11, so this leaves the parse for the catch in
            // RunCommandLine, where app.exit gives 0 and no class is generated.
            throw CLI::Success();
        },
        "Print the JSON Schema of a class description and exit");
    return description;
}

// Only the first argument names a subcommand: later, "doc" is a
// description's file name. A disabled subcommand is neither matched nor
// marked in the usage line, and one without a group is not listed (the
// footer names them); so the generator's help stays as it is, and a
// subcommand's help has none of the generator's footer. Gives whether the
// first argument names one.
bool NamedFirst(int argc, char** argv, std::initializer_list<CLI::App*> subcommands) {
    bool named = false;
    for (CLI::App* subcommand : subcommands) {
        // The count is tested first, since without arguments argv[1] is no string to compare with.
        const bool first = argc > 1 && subcommand->get_name() == argv[1];
        subcommand->disabled(!first)->group("")->footer("")->allow_windows_style_options(false);
        // No early return on a match: each subcommand must still be disabled or enabled by the
        // line above.
        named |= first;
    }
    return named;
}

int Generate(const Options& options) {
    // Done before RunGenerator is called, so a refused combination of inputs reads no description
    // and writes no file.
    if (const std::string misuse = OneInputOnly(options); !misuse.empty()) {
        SayMisuse(std::cerr, misuse);
        return kInputError;
    }
    StandardErrorTrace toStderr;
    return RunGenerator(options, {std::cout, std::cerr, toStderr},
               [&](const std::filesystem::path& target, const ClassDescription& description, std::string bytes) {
                   // `bytes` is this callback's own copy, so it can be moved on; the target and
                   // the description are only borrowed for the call.
                   return RunChange(options, target, description, std::move(bytes));
               });
}

}  // namespace

int quorvex::cli::RunCommandLine(int argc, char** argv) {
    CLI::App app{"Writes a MASM class skeleton for the OBJECTS.INC object macros from a JSON class description.",
                 "quorvex"};
    // The same options everywhere: on Windows CLI11 would also read "/name"
    // as an option, and so a path that starts at the drive's root.
    app.allow_windows_style_options(false);
    Options options;
    CLI::Option* description = AddGenerateOptions(app, options);
    DocOptions doc;
    ImportOptions import;
    RefreshOptions refresh;
    CLI::App* docCommand = AddDocCommand(app, doc);
    CLI::App* importCommand = AddImportCommand(app, import);
    CLI::App* refreshCommand = AddRefreshCommand(app, refresh);
    TagsOptions tags;
    CLI::App* tagsCommand = AddTagsCommand(app, tags);
    // A required description would take a subcommand's name for one; and a
    // second "import" is an argument not expected, not a second run.
    description->required(!NamedFirst(argc, argv, {docCommand, importCommand, refreshCommand, tagsCommand}));
    // None means the generator runs; the upper limit of one means that at most one of the parsed()
    // tests below can hold, so their order is free.
    app.require_subcommand(0, 1);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 exits with its own codes (100 and up); a usage error is 2.
        return app.exit(error) == 0 ? 0 : kInputError;
    }
    // From here on the parse has succeeded and `doc` holds its values; the lambda puts off the run
    // until RunReporting's try block is entered.
    if (docCommand->parsed()) return RunReporting([&] { return RunDoc(doc); });
    if (importCommand->parsed()) return RunReporting([&] { return RunImport(import); });
    if (refreshCommand->parsed()) return RunReporting([&] { return RunRefresh(refresh); });
    if (tagsCommand->parsed()) return RunReporting([&] { return RunTags(tags); });
    return Generate(options);
}
