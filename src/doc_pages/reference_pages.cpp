/*
 * Turns parsed class documentation into a small static HTML site held in memory as named pages.
 * ReferencePages builds a ReferenceWriter, which first fixes one file name per class and a lookup
 * from class name to page, since every link and diagram depends on them. Run then renders the
 * index, the style sheet and the class pages. Names and code are converted from CP1252 to UTF-8
 * and escaped, while documentation texts go through the HTML filter instead, so that they may
 * carry markup. Classes are referred to by their position in the input, which ties each one to its
 * page name and its diagram.
 */
#include "doc_pages/reference_pages.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>

#include "common/cp1252.hpp"
#include "common/text.hpp"
#include "doc_pages/hierarchy_diagram.hpp"
#include "doc_pages/html_filter.hpp"

namespace quorvex::doc_pages {
namespace {

// Written out verbatim as style.css. The selectors rely on class names that the markup below
// writes as plain strings, such as facts, params, method and none, so a name has to change in both
// places.
constexpr std::string_view kStyleSheet = R"(body { font: 15px/1.5 system-ui, sans-serif; color: #1d1f21; margin: 0; }
nav, main, footer { max-width: 58rem; margin: 0 auto; padding: 0 1.5rem; }
nav { padding-top: 1rem; }
footer { color: #666; font-size: 13px; padding-bottom: 2rem; }
h1 { font-size: 1.9rem; margin: .6rem 0 1rem; }
h2 { font-size: 1.3rem; border-bottom: 1px solid #d0d4d8; margin-top: 2rem; }
h3 { font-size: 1.1rem; margin: 1.6rem 0 .4rem; }
h4 { font-size: .95rem; margin: .8rem 0 .2rem; color: #444; }
code, pre { font: 14px/1.4 ui-monospace, Consolas, monospace; }
h1 code, h3 code { font-size: inherit; }
pre { background: #f4f5f6; padding: .6rem; overflow: auto; }
a { color: #0b5cad; }
table { border-collapse: collapse; width: 100%; }
th, td { text-align: left; vertical-align: top; padding: .3rem .8rem .3rem 0; border-bottom: 1px solid #e4e6e8; }
dl.facts { display: grid; grid-template-columns: max-content auto; gap: .2rem 1.2rem; }
dl.facts dt { font-weight: 600; }
dl.facts dd { margin: 0; }
dl.params dt { margin-top: .4rem; }
.method { border-left: 3px solid #d0d4d8; padding-left: 1rem; }
.none { color: #888; font-style: italic; }
figure.hierarchy { margin: 1rem 0; overflow-x: auto; }
.hierarchy text { font: 13px ui-monospace, Consolas, "DejaVu Sans Mono", monospace; fill: #1d1f21; }
.hierarchy text.note { font-size: 11px; fill: #555; }
.hierarchy rect { fill: #f4f5f6; stroke: #8a949e; }
.hierarchy a text.name { fill: #0b5cad; }
.hierarchy a:hover rect, .hierarchy a:focus rect { stroke: #0b5cad; }
.hierarchy .abstract text.name { font-style: italic; }
.hierarchy .abstract rect { fill: #fff; }
.hierarchy .self rect { fill: #dcebfa; stroke: #0b5cad; }
.hierarchy .self rect, .hierarchy .unimplemented rect, .hierarchy .loop rect { stroke-width: 2; }
.hierarchy .unimplemented rect { stroke: #b36b00; }
.hierarchy .loop rect { stroke: #b3261e; }
.hierarchy .outside rect { fill: none; stroke-dasharray: 4 3; }
.hierarchy .edges { fill: none; stroke: #8a949e; }
.hierarchy .edges.outside { stroke-dasharray: 4 3; }
)";

// Ready-made HTML, so it must be inserted as it is; passing it through Escaped would show the tags
// as text.
constexpr std::string_view kNotDocumented = "<span class=\"none\">not documented</span>";

std::string Utf8(std::string_view text) { return Cp1252ToUtf8(text); }
// Converts before escaping, so it takes CP1252 input. Text that is already UTF-8 must go to
// EscapeHtml directly, or its non-ASCII characters would be converted twice.
std::string Escaped(std::string_view text) { return EscapeHtml(Utf8(text)); }
std::string Code(std::string_view text) { return "<code>" + Escaped(text) + "</code>"; }

// A documentation text, filtered, or the mark of one never filled in.
std::string Documented(const std::optional<std::string>& text) {
    // A text of nothing but blanks, tabs and newlines counts as missing, so an empty version or
    // author shows the mark rather than an empty cell.
    if (!text || text->find_first_not_of(" \t\n") == std::string::npos) return std::string(kNotDocumented);
    return FilterHtml(Utf8(*text));
}

std::string Block(const std::optional<std::string>& text) { return "<div>" + Documented(text) + "</div>\n"; }

// A file name for each class that no other class shares, even where file
// names ignore case, and that is never index.html.
class PageNames {
public:
    // Names depend on the order of the calls: the first class to ask for a name gets it unnumbered
    // and later ones that clash get a number. For "Foo" and then "foo" the results are Foo.html
    // and foo-2.html.
    std::string Add(std::string_view className) {
        std::string base;
        for (const char c : className) {
            const auto byte = static_cast<unsigned char>(c);
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') {
                base += c;
            } else {
                // Three characters and the terminator, which exactly fill the array. The hyphen is
                // itself escaped, as "-2D", so a hyphen in the escaped text always starts an
                // escape; Shortened relies on that.
                char hex[4];
                std::snprintf(hex, sizeof hex, "-%02X", byte);
                base += hex;
            }
        }
        // An empty class name would otherwise give a file called ".html".
        if (base.empty()) base = "class";
        if (base.size() > kLongestBase) base = Shortened(base);
        std::string name = base;
        // insert reports failure when the lowered name is already taken, and the loop then tries
        // the next number. A number can itself match an escaped name, as "a-20" is also the escape
        // of "a" and a space, so each candidate is tested in turn. A class named Index becomes
        // Index-2.html because "index" is taken from the start.
        for (int n = 2; !taken_.insert(Lowered(name)).second; ++n) name = base + "-" + std::to_string(n);
        return name + ".html";
    }

private:
    // A file name takes 255 bytes; this leaves room for the hash, a number
    // and ".html".
    static constexpr std::size_t kLongestBase = 200;

    // Cut between escapes, with a hash of the whole name, so that names
    // cut to the same start still differ.
    static std::string Shortened(const std::string& base) {
        std::uint32_t hash = 2166136261u;  // FNV-1a
        for (const char c : base) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        std::size_t cut = kLongestBase;
        // An escape is three characters, so a cut at 200 splits one when its hyphen is at position
        // 199 or 198; the cut then moves back to that hyphen. A hyphen at 197 has its whole escape
        // before the cut and needs no change.
        for (std::size_t back = 1; back <= 2; ++back)
            if (base[kLongestBase - back] == '-') cut = kLongestBase - back;
        char suffix[16];
        // A hyphen and eight hex digits, so a shortened base has at most 209 characters before any
        // number is added.
        std::snprintf(suffix, sizeof suffix, "-%08x", static_cast<unsigned>(hash));
        return base.substr(0, cut) + suffix;
    }

    // ASCII letters are enough here, because Add has already turned every other kind of byte into
    // an escape.
    static std::string Lowered(std::string text) {
        for (char& c : text)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return text;
    }
    // Holds lowered names without ".html". The entry present from the start keeps a class page
    // from replacing the index.
    std::set<std::string> taken_{"index"};
};

// The title goes in unescaped, so the caller has to escape it, as ClassPage does with the class
// name.
std::string PageStart(std::string_view title) {
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + std::string(title) +
           "</title>\n<link rel=\"stylesheet\" href=\"style.css\">\n</head>\n<body>\n";
}

// Closes a main element that PageStart does not open, so each page has to write "<main>" itself in
// between. The footer is taken as HTML and must already be escaped.
std::string PageEnd(std::string_view footer) {
    return "</main>\n<footer><p>" + std::string(footer) + "</p></footer>\n</body>\n</html>\n";
}

// Does all its lookups in the constructor and only reads them afterwards. It keeps a span, not a
// copy, so the classes must outlive the writer.
class ReferenceWriter {
public:
    // Members are initialised in the order they are declared, so classes_ and pages_ must stay
    // declared before diagrams_, whose constructor is given both.
    explicit ReferenceWriter(std::span<const DocumentedClass> classes)
        : classes_(classes), pages_(PageNamesOf(classes)), diagrams_(classes_, pages_) {
        for (std::size_t i = 0; i < classes_.size(); ++i) {
            byName_.emplace(classes_[i].doc.name, pages_[i]);  // the first of equal names
            indexByName_.emplace(classes_[i].doc.name, i);
        }
    }

    // The class pages keep the order of the input; only the table in the index is sorted.
    std::vector<Page> Run() {
        std::vector<Page> pages{{"index.html", Index()}, {"style.css", std::string(kStyleSheet)}};
        for (std::size_t i = 0; i < classes_.size(); ++i) pages.push_back({pages_[i], ClassPage(i)});
        return pages;
    }

private:
    // Gives one name per class in input order, so that pages_[i] belongs to classes_[i]. Equal
    // class names still get pages of their own.
    static std::vector<std::string> PageNamesOf(std::span<const DocumentedClass> classes) {
        PageNames names;
        std::vector<std::string> pages;
        for (const DocumentedClass& documented : classes) pages.push_back(names.Add(documented.doc.name));
        return pages;
    }

    // Differs from ClassLink in showing "none" for a class without a parent. A parent that is not
    // in the reference is shown as plain code, with no link to a page that does not exist.
    std::string ParentCell(std::string_view parent) const {
        if (parent.empty()) return "none";
        const auto found = byName_.find(std::string(parent));
        if (found == byName_.end()) return Code(parent);
        return "<a href=\"" + found->second + "\">" + Code(parent) + "</a>";
    }

    std::string Index() const {
        // Sorts positions rather than the classes, because the positions also select the page
        // names. The stable sort keeps names that differ only in case in input order.
        std::vector<std::size_t> order(classes_.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return LessIgnoringAsciiCase(classes_[a].doc.name, classes_[b].doc.name);
        });
        std::string html = PageStart("Class reference") + "<main>\n<h1>Class reference</h1>\n<table>\n"
                           "<thead><tr><th>Class</th><th>Summary</th><th>Parent</th></tr></thead>\n<tbody>\n";
        for (const std::size_t i : order) {
            const ClassDoc& doc = classes_[i].doc;
            // A missing description stays missing instead of becoming an empty summary; Documented
            // then writes the mark for it.
            const std::optional<std::string> summary =
                doc.description ? std::optional<std::string>(Summary(*doc.description)) : std::nullopt;
            html += "<tr><td><a href=\"" + pages_[i] + "\">" + Code(doc.name) + "</a>" + AbstractMark(doc.IsAbstract()) +
                    "</td><td>" +
                    Documented(summary) + "</td><td>" + ParentCell(doc.parent) + "</td></tr>\n";
        }
        return html + "</tbody>\n</table>\n<h2>Hierarchy</h2>\n" + diagrams_.Whole() + PageEnd("Written by quorvex doc.");
    }

    std::string ClassPage(std::size_t index) const {
        const DocumentedClass& documented = classes_[index];
        const ClassDoc& doc = documented.doc;
        std::string html = PageStart(Escaped(doc.name) + " - class reference") +
                           "<nav><a href=\"index.html\">All classes</a></nav>\n<main>\n<h1>Class " + Code(doc.name) +
                           AbstractMark(doc.IsAbstract()) + "</h1>\n<dl class=\"facts\">\n<dt>Parent</dt><dd>" + ParentCell(doc.parent) +
                           "</dd>\n<dt>Version</dt><dd>" + Documented(doc.version) + "</dd>\n<dt>Author</dt><dd>" +
                           Documented(doc.author) + "</dd>\n<dt>Date</dt><dd>" + Documented(doc.date) +
                           "</dd>\n</dl>\n<h2>Description</h2>\n" + Block(doc.description) + "<h2>Hierarchy</h2>\n" +
                           diagrams_.Around(index);
        // Members comes before the procedures but links down to them, so both must count
        // procedures by the same positions in doc.procedures.
        html += Members(doc);
        html += Inherited(doc);
        html += "<h2>Procedures</h2>\n";
        for (std::size_t i = 0; i < doc.procedures.size(); ++i)
            html += Procedure(doc.procedures[i], i, OverridesNote(doc.procedures[i]));
        // The source name is already UTF-8, so it is escaped without the conversion that Escaped
        // would add.
        return html + PageEnd("Written by quorvex doc from " + EscapeHtml(documented.source) + ".");
    }

    // The anchor of a procedure, counted from 1: position 0 gives "p1". It uses the position
    // because two procedures may share a title, which would make ids taken from titles ambiguous.
    static std::string ProcedureId(std::size_t index) { return "p" + std::to_string(index + 1); }

    // The structure's methods link to their procedures by name: the first
    // procedure of each name.
    static std::string MethodCell(const std::map<std::string_view, std::size_t>& procedures, std::string_view name) {
        // The match is exact, including case. A method of the structure without a procedure of
        // that title is shown without a link.
        const auto found = procedures.find(name);
        if (found == procedures.end()) return Code(name);
        return "<a href=\"#" + ProcedureId(found->second) + "\">" + Code(name) + "</a>";
    }

    static std::string Members(const ClassDoc& doc) {
        std::string html = "<h2>Structure</h2>\n<h3>Methods</h3>\n";
        if (doc.methods.empty()) {
            html += "<p>none</p>\n";
        } else {
            std::map<std::string_view, std::size_t> procedures;
            // emplace leaves an existing entry alone, so a repeated title keeps its first
            // position. The keys are views into doc.procedures, which outlives this local map.
            for (std::size_t i = 0; i < doc.procedures.size(); ++i) procedures.emplace(doc.procedures[i].title, i);
            html += "<table>\n<thead><tr><th>Method</th><th>Parameters after lpTHIS</th><th>Comment</th></tr>"
                    "</thead>\n<tbody>\n";
            for (const MemberMethod& method : doc.methods)
                html += "<tr><td>" + MethodCell(procedures, method.name) + "</td><td>" +
                        (method.proto.empty() ? std::string("none") : Code(method.proto)) + "</td><td>" +
                        Escaped(method.comment) + "</td></tr>\n";
            html += "</tbody>\n</table>\n";
        }
        html += "<h3>Variables</h3>\n";
        if (doc.variables.empty()) return html + "<p>none</p>\n";
        html += "<table>\n<thead><tr><th>Variable</th><th>Type</th><th>Initial value</th></tr></thead>\n<tbody>\n";
        for (const MemberVariable& variable : doc.variables)
            html += "<tr><td>" + Code(variable.name) + "</td><td>" + Code(variable.type) + "</td><td>" +
                    Code(variable.value) + "</td></tr>\n";
        return html + "</tbody>\n</table>\n";
    }

    // The class's name, linked to its page when the reference has one.
    std::string ClassLink(std::string_view name) const {
        const auto found = byName_.find(std::string(name));
        if (found == byName_.end()) return Code(name);
        return "<a href=\"" + found->second + "\">" + Code(name) + "</a>";
    }

    static std::string AbstractMark(bool abstract) {
        return abstract ? " <span class=\"abstract\">abstract</span>" : std::string();
    }

    std::string OverridesNote(const MethodDoc& method) const {
        // Tested first, so a method that is abstract and also overrides another gets the abstract
        // note alone.
        if (method.abstract)
            return "<p class=\"abstract\">abstract: each class below that is not abstract overrides it</p>\n";
        if (method.overrides.empty()) return {};
        return "<p class=\"overrides\">Overrides " + Code(method.title) + " of " + ClassLink(method.overrides) + "</p>\n";
    }

    // The members of the ancestors in the reference, the parent's first, each
    // with the class that declares it; an override of the class is marked.
    // The chain ends at the first ancestor the reference does not hold.
    std::string Inherited(const ClassDoc& doc) const {
        // Without a parent the whole section is left out, heading included; with a parent but no
        // rows the heading stays, with a line that says so.
        if (doc.parent.empty()) return {};
        std::set<std::string_view> overridden;
        // Overrides are known from the documentation blocks, not from the structure, so a method
        // gets the mark only if its block names the class it overrides.
        for (const MethodDoc& procedure : doc.procedures)
            if (!procedure.overrides.empty()) overridden.insert(procedure.title);
        std::string rows;
        // Starts with the class itself, so that a circular chain ends. If A has parent B and B has
        // parent A, the page of A lists the members of B and stops when A comes up again.
        std::set<std::string> seen{doc.name};
        for (std::string parent = doc.parent; !parent.empty() && seen.insert(parent).second;) {
            const auto found = indexByName_.find(parent);
            if (found == indexByName_.end()) break;
            const ClassDoc& ancestor = classes_[found->second].doc;
            for (const MemberMethod& method : ancestor.methods) {
                // An ancestor's destructor is not listed as an inherited member.
                if (method.name == "destructor") continue;
                const std::string mark = overridden.contains(method.name) ? " (overridden here)" : "";
                rows += "<tr><td>" + Code(method.name) + "</td><td>method" + mark + "</td><td>" +
                        ClassLink(ancestor.name) + "</td></tr>\n";
            }
            for (const MemberVariable& variable : ancestor.variables)
                rows += "<tr><td>" + Code(variable.name) + "</td><td>variable</td><td>" + ClassLink(ancestor.name) +
                        "</td></tr>\n";
            // Copies the name into the loop's own string; the loop condition then checks that it
            // is neither empty nor seen before.
            parent = ancestor.parent;
        }
        std::string html = "<h3>Inherited</h3>\n";
        if (rows.empty()) return html + "<p>none in this reference</p>\n";
        return html + "<table>\n<thead><tr><th>Member</th><th>Kind</th><th>Declared by</th></tr></thead>\n<tbody>\n" +
               rows + "</tbody>\n</table>\n";
    }

    // The index must be the procedure's position in doc.procedures, or the links from the methods
    // table miss it. The note is inserted as HTML.
    static std::string Procedure(const MethodDoc& method, std::size_t index, const std::string& note) {
        std::string html = "<section class=\"method\" id=\"" + ProcedureId(index) + "\">\n<h3>" +
                           Code(method.title) + " (" + (method.list.empty() ? std::string() : Code(method.list)) +
                           ")</h3>\n" + note;
        // When nothing at all was filled in, one mark stands for the whole procedure instead of
        // one under each heading.
        if (!method.description && method.params.empty() && method.paramPlaceholder && !method.returns)
            return html + "<div>" + std::string(kNotDocumented) + "</div>\n</section>\n";
        html += Block(method.description) + "<h4>Parameters</h4>\n";
        if (method.params.empty()) {
            // No parameters can mean two things: a placeholder left in place shows as not
            // documented, while a block with no parameter line at all shows as "none".
            html += method.paramPlaceholder ? "<div>" + std::string(kNotDocumented) + "</div>\n" : "<p>none</p>\n";
        } else {
            html += "<dl class=\"params\">\n";
            for (const ParamDoc& param : method.params)
                html += "<dt>" + Code(param.name) + "</dt>\n<dd>" + Documented(param.text) + "</dd>\n";
            html += "</dl>\n";
        }
        return html + "<h4>Returns</h4>\n" + Block(method.returns) + "</section>\n";
    }

    std::span<const DocumentedClass> classes_;
    std::vector<std::string> pages_;
    HierarchyDiagrams diagrams_;
    // Both maps keep the first of equal names, so a link and the walk through the ancestors agree
    // on which class a name means.
    std::map<std::string, std::string> byName_;
    std::map<std::string, std::size_t> indexByName_;
};

}  // namespace

// Ends at the first full stop followed by a blank, a tab, a newline or the end of the text, or
// before an empty line, whichever comes first. In "Reads 1.5 MB. Then stops." the stop in "1.5" is
// followed by a digit, so the result is "Reads 1.5 MB."
std::string Summary(std::string_view description) {
    for (std::size_t i = 0; i < description.size(); ++i) {
        const char c = description[i];
        // Tags are skipped whole, so a full stop inside an attribute does not end the sentence.
        // After a "<" that is never closed the search gives up and the whole description is
        // returned.
        if (c == '<') {
            const std::size_t end = description.find('>', i);
            if (end == std::string_view::npos) break;
            i = end;
        } else if (c == '.' && (i + 1 == description.size() || description[i + 1] == ' ' ||
                                description[i + 1] == '\n' || description[i + 1] == '\t')) {
            return std::string(description.substr(0, i + 1));
        } else if (c == '\n' && i + 1 < description.size() && description[i + 1] == '\n') {
            // The text before the empty line is returned without its newline, as a heading or
            // first paragraph may have no full stop.
            return std::string(description.substr(0, i));
        }
    }
    return std::string(description);
}

std::vector<Page> ReferencePages(std::span<const DocumentedClass> classes) { return ReferenceWriter(classes).Run(); }

}  // namespace quorvex::doc_pages
