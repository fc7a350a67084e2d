/*
 * Turns a set of classes into inline SVG trees that grow from left to right. The constructor
 * builds the forest once and fills tables with one element per forest entry; Whole and Around only
 * read these, make a DiagramBox of each entry they show, and hand the boxes to Layout, which
 * places them and writes the markup. Three kinds of index meet here, those of classes, entries and
 * boxes: an entry's `link` leads to its class, and entryOfClass_ leads back. Classes and pages are
 * held as spans, so both must outlive the object.
 */
#include "doc_pages/hierarchy_diagram.hpp"

#include <algorithm>
#include <map>
#include <string_view>

#include "common/cp1252.hpp"
#include "common/text.hpp"
#include "doc_pages/html_filter.hpp"
#include "inheritance/abstract_methods.hpp"

namespace quorvex::doc_pages {

// A box and the boxes it stands over. Texts are Windows-1252, one character
// a byte, so that a text's length is its width in characters.
struct DiagramBox {
    std::string name;
    std::string note{};   // the second line; empty: none
    std::string title{};  // what a pointer over the box shows
    std::string href{};   // empty: a class outside the set, not linked
    std::string kind{};   // its CSS classes
    // Indexes into the vector that holds this box, which stay right when the vector grows, in
    // their order from top to bottom. A box with none takes a row of its own.
    std::vector<std::size_t> children{};
};

namespace {

// The style sheet sets the names in 13px and the notes in 11px of a
// monospaced font, whose characters advance at most 0.6em.
constexpr int kNameCharWidth = 8;
// Both widths are rounded up, 13 * 0.6 = 7.8 to 8 and 11 * 0.6 = 6.6 to 7, so that a text does not
// run out of its box.
constexpr int kNoteCharWidth = 7;
constexpr int kPadding = 8;
constexpr int kOneLineHeight = 24;
constexpr int kTwoLineHeight = 38;
// Both baselines are measured from the box's top edge.
constexpr int kNameBaseline = 16;
constexpr int kNoteBaseline = 31;
// Must stay above kTwoLineHeight: 48 - 38 leaves 10 pixels between two-line boxes in neighbouring
// rows.
constexpr int kRowPitch = 48;
// Edges turn in the middle of this gap, 18 pixels before the child's column.
constexpr int kColumnGap = 36;
constexpr int kMargin = 2;  // room for the widest stroke

// XML holds no control character but tab and line breaks: one in a name
// edited by hand shows as the replacement character.
std::string Text(std::string_view cp1252) {
    std::string text;
    for (const char c : EscapeHtml(Cp1252ToUtf8(cp1252))) {
        // The cast matters where char is signed: the bytes of a multi-byte UTF-8 character would
        // be negative there and count as control characters.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
            text += "\xEF\xBF\xBD";
        else
            text += c;
    }
    return text;
}
std::string Number(int value) { return std::to_string(value); }

int Width(const DiagramBox& box) {
    const auto chars = [](const std::string& text) { return static_cast<int>(text.size()); };
    // Counts the Windows-1252 bytes, before escaping makes "&" longer. Name "Foo" with note
    // "abstract" gives max(3 * 8, 8 * 7) + 16 = 72.
    return std::max(chars(box.name) * kNameCharWidth, chars(box.note) * kNoteCharWidth) + 2 * kPadding;
}

int Height(const DiagramBox& box) { return box.note.empty() ? kOneLineHeight : kTwoLineHeight; }

std::string Counted(std::size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// Where each box goes: a column for each depth, as wide as its widest box;
// a row for each box without children, in the order of a walk from the
// roots; each parent level with the middle of its children.
class Layout {
public:
    Layout(const std::vector<DiagramBox>& boxes, const std::vector<std::size_t>& roots)
        : boxes_(boxes), depth_(boxes.size()), x_(boxes.size()), y_(boxes.size()) {
        // Walk also fills depth_, which the loops below read.
        const std::vector<std::size_t> order = Walk(roots);
        std::vector<int> columnWidth;
        int rows = 0;
        for (const std::size_t box : order) {
            if (depth_[box] >= columnWidth.size()) columnWidth.resize(depth_[box] + 1);
            columnWidth[depth_[box]] = std::max(columnWidth[depth_[box]], Width(boxes[box]));
            // Rows are counted over the whole drawing, so leaves of different depths never share
            // one. The first three centres are 24, 72 and 120.
            if (boxes[box].children.empty()) y_[box] = rows++ * kRowPitch + kRowPitch / 2;
        }
        // Backwards through the walk, children come before their parent, so their heights are
        // final when the parent needs them. Over leaves at 24 and 72 the parent stands at 48.
        for (auto box = order.rbegin(); box != order.rend(); ++box)
            if (!boxes[*box].children.empty())
                y_[*box] = (y_[boxes[*box].children.front()] + y_[boxes[*box].children.back()]) / 2;
        std::vector<int> columnX{kMargin};
        for (const int width : columnWidth) columnX.push_back(columnX.back() + width + kColumnGap);
        for (const std::size_t box : order) x_[box] = columnX[depth_[box]];
        // The last column has no gap after it, so that one is taken off again. Columns 100 and 60
        // wide start at 2 and 138, columnX ends with 234, and the width is 234 - 36 + 2 = 200.
        width_ = columnX.back() - kColumnGap + kMargin;
        height_ = rows * kRowPitch;
    }

    std::string Svg(std::string_view label) const {
        std::string edges, outsideEdges, shapes;
        // Draws all boxes, not just those the walk met: a box that no root leads to would land at
        // 0, 0.
        for (std::size_t box = 0; box < boxes_.size(); ++box) {
            for (const std::size_t child : boxes_[box].children)
                (boxes_[box].href.empty() ? outsideEdges : edges) += Edge(box, child);
            shapes += Shape(box);
        }
        std::string svg = "<figure class=\"hierarchy\">\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                          Number(width_) + "\" height=\"" + Number(height_) + "\" viewBox=\"0 0 " + Number(width_) +
                          " " + Number(height_) + "\" aria-label=\"" + Text(label) + "\">\n";
        // Lines go before the boxes, since SVG paints later elements over earlier ones. Those from
        // a parent outside the set get a path of their own for the style sheet to tell apart.
        if (!edges.empty()) svg += "<path class=\"edges\" d=\"" + edges + "\"/>\n";
        if (!outsideEdges.empty()) svg += "<path class=\"edges outside\" d=\"" + outsideEdges + "\"/>\n";
        return svg + shapes + "</svg>\n</figure>\n";
    }

private:
    // Gives the boxes with parents before children and sets each child's depth. The stack gives
    // back last what went in first, so roots and children are pushed in reverse to come out in
    // order. The boxes must form a forest: one under two parents would be placed twice, and a
    // cycle would never end.
    std::vector<std::size_t> Walk(const std::vector<std::size_t>& roots) {
        std::vector<std::size_t> order, pending(roots.rbegin(), roots.rend());
        while (!pending.empty()) {
            const std::size_t box = pending.back();
            pending.pop_back();
            order.push_back(box);
            for (auto child = boxes_[box].children.rbegin(); child != boxes_[box].children.rend(); ++child) {
                depth_[*child] = depth_[box] + 1;
                pending.push_back(*child);
            }
        }
        return order;
    }

    // From the parent's right side to the column's gap, down or up, and into the child's left side.
    std::string Edge(std::size_t parent, std::size_t child) const {
        // With a parent ending at 102 and its child at 138, the line turns at 120. The turn is
        // measured from the child, so siblings share one vertical stroke even where the parent is
        // narrower than its column.
        return "M" + Number(x_[parent] + Width(boxes_[parent])) + " " + Number(y_[parent]) + "H" +
               Number(x_[child] - kColumnGap / 2) + "V" + Number(y_[child]) + "H" + Number(x_[child]);
    }

    std::string Shape(std::size_t index) const {
        const DiagramBox& box = boxes_[index];
        // y_ holds the middle of the box. A two-line box at 48 has its top at 48 - 19 = 29 and its
        // baselines at 45 and 60.
        const int top = y_[index] - Height(box) / 2;
        const std::string textX = Number(x_[index] + kPadding);
        std::string shape = "<g class=\"" + box.kind + "\"><rect x=\"" + Number(x_[index]) + "\" y=\"" + Number(top) +
                            "\" width=\"" + Number(Width(box)) + "\" height=\"" + Number(Height(box)) +
                            "\" rx=\"3\"/><text class=\"name\" x=\"" + textX + "\" y=\"" + Number(top + kNameBaseline) +
                            "\">" + Text(box.name) + "</text>";
        if (!box.note.empty())
            shape += "<text class=\"note\" x=\"" + textX + "\" y=\"" + Number(top + kNoteBaseline) + "\">" +
                     Text(box.note) + "</text>";
        shape += "</g>";
        // Stands first inside the link or group, where browsers take it as the tooltip of
        // everything in it.
        const std::string title = "<title>" + Text(box.title) + "</title>";
        if (box.href.empty()) return "<g>" + title + shape + "</g>\n";
        return "<a href=\"" + box.href + "\">" + title + shape + "</a>\n";
    }

    // Only a reference: the caller's boxes must live as long as the layout.
    const std::vector<DiagramBox>& boxes_;
    std::vector<std::size_t> depth_;
    std::vector<int> x_, y_;
    int width_ = 0, height_ = 0;
};

// Leaves href empty, which makes Shape write a plain group instead of a link and Svg put the edges
// among the outside ones.
DiagramBox OutsideBox(const std::string& parent) {
    return {.name = parent,
            .note = "not in this reference",
            .title = parent + ": not in this reference",
            .kind = "outside"};
}

std::vector<std::string> OverriddenTitles(const ClassDoc& doc) {
    std::vector<std::string> titles;
    for (const MethodDoc& procedure : doc.procedures)
        if (!procedure.overrides.empty()) titles.push_back(procedure.title);
    return titles;
}

}  // namespace

HierarchyDiagrams::HierarchyDiagrams(std::span<const DocumentedClass> classes, std::span<const std::string> pages)
    : classes_(classes), pages_(pages) {
    // Keeps the order of `classes`, so one link index serves links_, classes_ and pages_ alike.
    for (const DocumentedClass& documented : classes) links_.push_back({documented.doc.name, documented.doc.parent});
    entries_ = inheritance::ClassForest(links_);
    entryOfClass_.resize(classes.size());
    childEntries_.resize(entries_.size());
    for (std::size_t entry = 0; entry < entries_.size(); ++entry) {
        // The inverse of `link`, for Around, which is asked by class.
        entryOfClass_[entries_[entry].link] = entry;
        if (entries_[entry].above) childEntries_[*entries_[entry].above].push_back(entry);
        // One string for each entry, empty ones included, so that loops_ can be read by entry
        // index.
        loops_.push_back(entries_[entry].loopStart
                             ? Joined(inheritance::LoopNames(links_, entries_, entry), ", ")
                             : std::string());
    }
    // Must come last, since it climbs the finished entries_.
    FollowAbstractMethods();
}

void HierarchyDiagrams::FollowAbstractMethods() {
    for (std::size_t entry = 0; entry < entries_.size(); ++entry) unimplemented_.push_back(Unimplemented(entry));
}

std::string HierarchyDiagrams::Whole() const {
    if (entries_.empty()) return {};
    std::vector<DiagramBox> boxes;
    std::vector<std::size_t> roots, boxOfEntry(entries_.size());
    std::map<std::string, std::size_t> outsideBoxes;  // one box for each parent outside the set
    for (std::size_t entry = 0; entry < entries_.size(); ++entry) {
        // Outside boxes are put in between, so box and entry indexes drift apart. If the first
        // entry is an orphan, it takes box 0, its parent box 1, and the second entry box 2.
        boxOfEntry[entry] = boxes.size();
        boxes.push_back(ClassBox(entry, false));
        if (entries_[entry].above) {
            // Relies on a parent's entry coming before those of its children: its place in
            // boxOfEntry is still 0 until its turn.
            boxes[boxOfEntry[*entries_[entry].above]].children.push_back(boxOfEntry[entry]);
        } else if (entries_[entry].orphan) {
            const std::string& parent = links_[entries_[entry].link].parent;
            // The size is the index the outside box gets if it is new. For a parent already met
            // the stored index stays, and the orphan joins its siblings there.
            const auto [outside, added] = outsideBoxes.try_emplace(parent, boxes.size());
            if (added) {
                boxes.push_back(OutsideBox(parent));
                roots.push_back(outside->second);
            }
            boxes[outside->second].children.push_back(boxOfEntry[entry]);
        } else {
            roots.push_back(boxOfEntry[entry]);
        }
    }
    return Layout(boxes, roots).Svg("The classes of this reference by parent");
}

std::string HierarchyDiagrams::Around(std::size_t classIndex) const {
    const std::size_t self = entryOfClass_[classIndex];
    const std::vector<std::size_t> chain = ChainTo(self);
    std::vector<DiagramBox> boxes;
    // The outside parent goes in first, so box 0 is the root of the drawing with or without it.
    if (entries_[chain.front()].orphan) boxes.push_back(OutsideBox(links_[entries_[chain.front()].link].parent));
    for (const std::size_t entry : chain) {
        // Each box gets the next one as its child; the size is the index that one is about to
        // take.
        if (!boxes.empty()) boxes.back().children.push_back(boxes.size());
        boxes.push_back(ClassBox(entry, entry == self));
    }
    // The chain ends with the class itself. An index is kept rather than a reference, because the
    // push_back below may move the boxes.
    const std::size_t selfBox = boxes.size() - 1;
    // One level only: these boxes get no children, even where their classes have some.
    for (const std::size_t child : childEntries_[self]) {
        boxes[selfBox].children.push_back(boxes.size());
        boxes.push_back(ClassBox(child, false));
    }
    return Layout(boxes, {0}).Svg("The ancestors of " + classes_[classIndex].doc.name + " and the classes below it");
}

DiagramBox HierarchyDiagrams::ClassBox(std::size_t entry, bool self) const {
    const inheritance::ForestEntry& place = entries_[entry];
    const ClassDoc& doc = classes_[place.link].doc;
    // The kind grows into a list of CSS classes, such as "class abstract self", while notes and
    // titles gather the short and the long wording of the same facts.
    DiagramBox box{.name = doc.name, .href = pages_[place.link], .kind = "class"};
    std::vector<std::string> notes, titles{doc.name};
    if (doc.IsAbstract()) {
        box.kind += " abstract";
        notes.push_back("abstract");
        titles.push_back("abstract");
    }
    if (const std::vector<std::string> overridden = OverriddenTitles(doc); !overridden.empty()) {
        notes.push_back(Counted(overridden.size(), "override", "overrides"));
        titles.push_back("overrides " + Joined(overridden, ", "));
    }
    if (const std::vector<std::string>& left = unimplemented_[entry]; !left.empty()) {
        // An abstract class may leave methods open, so it gets the count but not the marking.
        if (!doc.IsAbstract()) box.kind += " unimplemented";
        notes.push_back(Counted(left.size(), "unimplemented", "unimplemented"));
        titles.push_back("leaves abstract " + Joined(left, ", ") + " without an override");
    }
    // All members of a loop are marked; the entry that starts it also spells out the names.
    if (place.inLoop) box.kind += " loop";
    if (place.loopStart) {
        notes.push_back("loop: " + loops_[entry]);
        titles.push_back("a loop of parents: " + loops_[entry]);
    }
    if (self) box.kind += " self";
    // An abstract class with two overrides reads "abstract, 2 overrides"; the title begins with
    // the class name and parts its facts with semicolons.
    box.note = Joined(notes, ", ");
    box.title = Joined(titles, "; ");
    return box;
}

std::vector<std::size_t> HierarchyDiagrams::ChainTo(std::size_t entry) const {
    // Collected from the bottom up and then turned round. The climb ends only if `above` never
    // leads in a circle, even for classes whose parents do.
    std::vector<std::size_t> chain{entry};
    while (entries_[chain.back()].above) chain.push_back(*entries_[chain.back()].above);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

// The abstract methods of the ancestors in the set that the class is left to fill.
std::vector<std::string> HierarchyDiagrams::Unimplemented(std::size_t entry) const {
    // Holds the class itself as its last link, so its own overrides count, and so do abstract
    // methods it declares.
    const std::vector<std::size_t> chain = ChainTo(entry);
    std::vector<inheritance::ChainLink> links;
    for (const std::size_t above : chain) {
        inheritance::ChainLink& link = links.emplace_back();
        for (const MethodDoc& procedure : classes_[entries_[above].link].doc.procedures) {
            // A procedure that overrides is passed on as an override alone, and its abstract flag
            // is not looked at.
            if (!procedure.overrides.empty())
                link.overrides.push_back(procedure.title);
            else
                link.methods.push_back({procedure.title, procedure.abstract});
        }
    }
    std::vector<std::string> left;
    for (const inheritance::UnimplementedMethod& method : inheritance::UnimplementedAbstractMethods(links))
        left.emplace_back(method.name);
    return left;
}

}  // namespace quorvex::doc_pages
