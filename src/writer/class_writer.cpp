/*
 * Writes a MASM class file from the names and record lists in file order: include guard, header,
 * prototypes, structure and initial data, then constructor, destructor and the methods'
 * procedures. Text is joined into pieces, each handed to the output in a single write; a short
 * write is remembered in one flag while the writing goes on. Slots and variables are walked in the
 * same order for the structure and for its data, because the two must match member by member. The
 * source must outlive the write, since names are held as views.
 */
#include "writer/class_writer.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <unordered_map>
#include <vector>

#include "common/text.hpp"
#include "writer/class_file_layout.hpp"

namespace quorvex {
namespace {

using namespace layout;

// Class and parent names are cut as the record names are, so at most 31
// characters reach the file.
constexpr std::size_t kNameLimit = 32;

// A name of 40 characters keeps its first 31; a shorter or empty one comes back whole.
std::string_view CutName(std::string_view name) { return name.substr(0, kNameLimit - 1); }

// Only a missing text gives the placeholder: one that is present but empty is written as empty.
std::string_view TextOr(const std::optional<std::string>& text, std::string_view placeholder) {
    return text ? std::string_view(*text) : placeholder;
}

// A documentation text in its block's layout: the first line goes where the
// caller puts it, every further line starts with `indent` (an empty one is
// ";" alone), and the text ends with "..".
std::string LaidOutText(std::string_view text, std::string_view indent) {
    // "a", an empty line and "b" become "a", ";" and the indent with "b..". A text that ends in a
    // line break gets a last line of ";..", as nothing follows the break to indent.
    std::string laidOut;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
        laidOut.append(text.substr(start, end - start));
        start = end + 1;
        laidOut.append("\n");
        laidOut.append(start < text.size() && text[start] != '\n' ? indent : std::string_view(";"));
    }
    laidOut.append(text.substr(start));
    laidOut.append("..");
    return laidOut;
}

constexpr std::string_view kDestructor = "destructor";

// An accessor's variable is its name after "get" or "set".
std::string_view AccessorVariable(std::string_view methodName) {
    // Goes by length alone: "getSize" gives "Size", and a name of three characters or fewer gives
    // an empty variable.
    return methodName.size() > 3 ? methodName.substr(3) : std::string_view();
}

// Each text ends in "[edi]." so that the variable's name can follow directly. The two narrow loads
// fill only part of eax, so eax is cleared first; otherwise the caller would get old upper bits
// with the value.
std::string_view GetterLoad(TypeCode type) {
    switch (type) {
        case TypeCode::Word: return "   xor eax, eax\n   mov ax, [edi].";
        case TypeCode::Byte: return "   xor eax, eax\n   mov al, [edi].";
        case TypeCode::Dword: break;
    }
    return "   mov eax, [edi].";
}

struct SetterParts {
    std::string_view type;      // completes the PROC line
    std::string_view load;      // between SetObject and the store
    std::string_view registerName;
};

// The parameter's type, the load and the register must agree in width, because the store into the
// variable takes its size from the register: a Byte goes through al, a Word through ax.
SetterParts SetterStore(TypeCode type) {
    switch (type) {
        case TypeCode::Word: return {":WORD", "   mov ax, DATA\n", "ax"};
        case TypeCode::Byte: return {":BYTE", "   mov al, DATA\n", "al"};
        case TypeCode::Dword: break;
    }
    return {":DWORD", "   mov eax, DATA\n", "eax"};
}

// Forms each piece whole in one buffer and writes it with one write,
// remembering whether any write failed or wrote short.
class ClassFileWriter {
public:
    ClassFileWriter(const ClassSource& source, ClassFileOutput& output, WriteProgress* progress)
        : source_(source), output_(output), progress_(progress) {
        // If a method is listed twice, the first entry stays, as try_emplace leaves an existing
        // key alone. The map points into the inheritance data and copies none of it.
        if (source_.inheritance)
            for (const InheritedCode::Overridden& entry : source_.inheritance->overridden)
                overridden_.try_emplace(entry.method, &entry);
    }

    // The names are cut before anything is written, and the prefix is made from the cut name, so
    // every later piece uses the same spelling.
    bool Run() {
        className_ = CutName(source_.className);
        parentName_ = CutName(source_.parentName);
        prefix_ = ClassPrefix(className_);
        WriteDeclarations();
        WriteCode();
        return complete_;
    }

private:
    // A piece of one part is written straight from that part; the others
    // are joined in a buffer that keeps its largest size, so forming a
    // piece neither allocates nor copies a fixed block twice.
    void Piece(std::initializer_list<std::string_view> parts) {
        std::string_view piece = parts.size() == 1 ? *parts.begin() : Join(parts);
        // A short write does not end the run: later pieces still go out, and the flag is never set
        // back to true.
        if (output_.Write(piece) != piece.size()) complete_ = false;
    }

    // The view given back points into line_ and holds only until the next Join, so a piece must be
    // written before another is formed.
    std::string_view Join(std::initializer_list<std::string_view> parts) {
        std::size_t length = 0;
        for (const std::string_view part : parts) length += part.size();
        // Growth at least doubles the buffer: with 80 bytes held and 100 needed it becomes 160. It
        // never shrinks, so the length is given back apart from the buffer's size.
        if (line_.size() < length) line_.resize(std::max(length, 2 * line_.size()));
        char* next = line_.data();
        for (const std::string_view part : parts) {
            // An empty view may hold a null pointer, which memcpy must not be given even for zero
            // bytes.
            if (!part.empty()) std::memcpy(next, part.data(), part.size());
            next += part.size();
        }
        return {line_.data(), length};
    }

    std::string_view ClassName() const { return className_; }
    std::string_view ParentName() const { return parentName_; }

    // Positions without a record are passed over, so a visitor can take its record as present.
    template <typename Record, typename Visit>
    static void Walk(const RecordList<Record>& list, Visit visit) {
        const std::size_t count = list.Count();
        for (std::size_t index = 0; index < count; ++index)
            if (const Record* record = list.RecordAt(index)) visit(*record);
    }

    // The methods with a slot of their own: all but the overrides.
    template <typename Visit>
    void WalkSlots(Visit visit) const {
        // The function pointer types, the structure's CMETHOD lines and the initial addresses all
        // come from this walk, which keeps their order the same. An override is left out because
        // it is stored into a slot that an ancestor declares.
        Walk(source_.methods, [&](const MethodRecord& method) {
            if (method.kind != MethodKind::Override) visit(method);
        });
    }

    void WriteDeclarations() {
        // This guard stays open over the whole file; WriteCode's last piece closes it with ENDIF.
        Piece({"IFNDEF _", ClassName(), "_\n_", ClassName(), "_ equ 1\n\n"});
        Piece({kSeparatorLine});
        const HeaderDocumentation& header = Header();
        Piece({"; #CLASS:    ", ClassName(), " \n", source_.abstractClass ? AbstractClassLine() : std::string_view(),
               "; #VERSION:  ", TextOr(header.version, kVersionPlaceholder), "\n", kSeparatorLine, "; ", kCredit1, "\n; ", kCredit2, "\n;\n"});
        Piece({"; ", kCredit3, "\n; ", kCredit4, "\n;\n", kSeparatorLine});
        // LaidOutText leaves the first line without its indent, so the indent is put in front
        // here.
        const std::string description =
            header.description
                ? std::string(kClassTextIndent) + LaidOutText(*header.description, kClassTextIndent) + "\n"
                : std::string(kClassDescriptionBlock);
        Piece({"; #AUTHOR: ", TextOr(header.author, kAuthorPlaceholder), " \n; #DATE:   ", TextOr(header.date, kDatePlaceholder),
               "\n;\n; #DESCRIPTION:\n;\n", description, ";\n", kSeparatorLine});
        Piece({"; CLASS METHOD PROTOS\n"});
        Piece({kSeparatorLine});
        // The constructor is named with the whole class name, whereas the destructor and the
        // methods use the short prefix.
        Piece({"   ", ClassName(), "_Init    PROTO  :DWORD\n"});
        Piece({"\n", kSeparatorLine});
        Piece({"; FUNCTION POINTER PROTOS\n"});
        Piece({kSeparatorLine});
        Piece({"   ", prefix_, kDestructor, "Pto    TYPEDEF  PROTO  :DWORD ", "\n"});
        WalkSlots([&](const MethodRecord& method) {
            // The first :DWORD is the object itself. The method's list follows with nothing
            // between, so a list that is not empty has to bring its own leading comma.
            Piece({"   ", prefix_, FieldText(method.name), "Pto    TYPEDEF  PROTO  :DWORD",
                   FieldText(method.protoList), "\n"});
        });
        Piece({"\n", kSeparatorLine});
        Piece({"; CLASS STRUCTURE\n"});
        Piece({kSeparatorLine});
        // Takes the underscore off again: "Circ_" gives "Circ", and "Box", which has none, stays
        // "Box".
        Piece({"   CLASS ", ClassName(), ", ", std::string_view(prefix_).substr(0, 4), "\n"});
        WriteFirstMember();
        WalkSlots([&](const MethodRecord& method) {
            Piece({"      CMETHOD ", FieldText(method.name), "    ; ", FieldText(method.description), "\n"});
        });
        Walk(source_.variables, [&](const VariableRecord& variable) {
            Piece({"      ", FieldText(variable.name), "     ", FieldText(variable.directive), "    ?\n"});
        });
        Piece({"   ", ClassName(), " ENDS\n\n.data\n\n"});
        Piece({"   BEGIN_INIT \n"});
        // The destructor's address opens the data with or without a parent, although the structure
        // names the destructor only when there is no parent.
        Piece({"      dd offset ", prefix_, kDestructor, "_Funct\n"});
        WalkSlots([&](const MethodRecord& method) {
            // An abstract method still fills its slot, with the procedure that WriteAbstract
            // writes, so the name's tail must be the same in both places.
            Piece({"      dd offset ", prefix_, FieldText(method.name),
                   method.kind == MethodKind::Abstract ? kAbstractTail : std::string_view("_Funct"), "\n"});
        });
        // Values follow in the order of the structure's variables; a different order would start
        // variables with each other's values.
        Walk(source_.variables, [&](const VariableRecord& variable) {
            Piece({"      ", DirectiveText(variable.type), " ", FieldText(variable.initialValue), "\n"});
        });
        // No line break here: the ".code" piece begins with the breaks that end this line.
        Piece({"   END_INIT"});
    }

    // The destructor comes first, unless the class inherits: then the parent
    // stands in its place.
    void WriteFirstMember() {
        const std::string_view parent = ParentName();
        if (!parent.empty())
            Piece({"      ", parent, "     <>         ; Inherited Class\n"});
        else
            Piece({"      CMETHOD ", kDestructor, "    ; ", "MUST BE THE FIRST, OR OBJECTS.INC WILL FAIL", "\n"});
    }

    // The static string is built once and lives on, so the view given back stays valid.
    static std::string_view AbstractClassLine() {
        static const std::string line = std::string(kAbstractClassTag) + std::string(kAbstractClassText) + "\n";
        return line;
    }

    // Without documentation an empty header stands in, and TextOr then gives the placeholder for
    // each of its texts.
    const HeaderDocumentation& Header() const {
        static const HeaderDocumentation kNone;
        return source_.documentation ? source_.documentation->Header() : kNone;
    }

    // Null covers both a class without documentation and a method without its own; MethodHeader
    // treats the two alike.
    const MethodDocumentation* DocumentationOf(const MethodRecord& method) const {
        return source_.documentation ? source_.documentation->ForMethod(method) : nullptr;
    }

    // `tag` is the line after the #METHOD line that an override or an
    // abstract method has.
    void MethodHeader(std::string_view title, std::string_view list, const MethodDocumentation* doc = nullptr,
                      std::string_view tag = {}) {
        Piece({"\n", kSeparatorLine});
        if (doc && doc->description)
            Piece({kMethodTitleLead, title, " (", list, ")\n", tag, ";\n; #DESCRIPTION: ",
                   LaidOutText(*doc->description, kMethodTextIndent), "\n"});
        else
            Piece({kMethodTitleLead, title, " (", list, ")\n", tag, kMethodDescriptionBlock});
        // One documented part is enough to write both, the other then with its own placeholder.
        // The joint block is used when neither is there.
        if (doc && (doc->params || doc->returns))
            Piece({ParamsText(*doc), ReturnText(*doc)});
        else
            Piece({kParamBlock});
        Piece({kSeparatorLine});
    }

    static std::string ParamsText(const MethodDocumentation& doc) {
        // A parameter list that is present but empty writes no #PARAM line, while a missing one
        // writes the placeholder.
        if (!doc.params) return std::string(kParamPlaceholderBlock);
        std::string text;
        for (const ParamDocumentation& param : *doc.params)
            text += ";\n; #PARAM:       " + param.name + "  " + LaidOutText(param.text, kParamTextIndent) + "\n";
        return text;
    }

    static std::string ReturnText(const MethodDocumentation& doc) {
        if (!doc.returns) return std::string(kReturnPlaceholderBlock);
        return ";\n; #RETURN:      " + LaidOutText(*doc.returns, kMethodTextIndent) + "\n";
    }

    // Ends what SetObject began in the getters, setters, plain methods and overrides. The name
    // must be the one on the PROC line, since MASM requires ENDP to match it.
    void ClosingPiece(std::string_view methodName) {
        Piece({"   ReleaseObject edi\n   ret\n", prefix_, methodName, "_Funct  ENDP\n"});
    }

    // The list is walked three times, so the file groups the procedures: Draw, setX, getX in the
    // list come out as getX, setX, Draw. Within a group the list's order stays.
    void WriteCode() {
        Piece({"\n\n.code"});
        WriteConstructor();
        WriteDestructor();
        Walk(source_.methods, [&](const MethodRecord& method) {
            if (method.kind == MethodKind::Getter) WriteGetter(method);
        });
        Walk(source_.methods, [&](const MethodRecord& method) {
            if (method.kind == MethodKind::Setter) WriteSetter(method);
        });
        Walk(source_.methods, [&](const MethodRecord& method) {
            if (method.kind == MethodKind::Plain || method.kind == MethodKind::Override) WritePlain(method);
            if (method.kind == MethodKind::Abstract) WriteAbstract(method);
        });
        // Remembered because the closing piece can still clear the flag. If an earlier piece
        // failed, that has been told already and is not told twice.
        const bool completeSoFar = complete_;
        Tell(completeSoFar);
        Piece({"\nENDIF\n"});
        if (completeSoFar && !complete_) Tell(false);
    }

    void Tell(bool whole) {
        if (progress_) progress_->Whole(whole);
    }

    void WriteConstructor() {
        MethodHeader("CONSTRUCTOR", "NONE");
        Piece({ClassName(), "_Init  PROC uses edi esi lpTHIS:DWORD\n"});
        const std::string_view parent = ParentName();
        if (!parent.empty())
            Piece({"   SET_CLASS ", ClassName(), " INHERITS ", parent, "\n"});
        else
            Piece({"   SET_CLASS ", ClassName(), "\n"});
        // Both branches give the same lines around the object's setup; the override stores go
        // between them. They must follow SetObject, because they reach the slots through edi.
        if (HasOverrides()) {
            Piece({"   SetObject edi, ", ClassName(), "\n"});
            WriteOverrideStores();
            Piece({"\n"});
        } else {
            Piece({"   SetObject edi, ", ClassName(), "\n\n"});
        }
        Piece({"\n   ReleaseObject edi\n   ret\n", ClassName(), "_Init ENDP\n"});
    }

    // Stores inherited from ancestors count too, so a class without an override of its own can
    // still need them.
    bool HasOverrides() const {
        if (source_.inheritance && !source_.inheritance->stores.empty()) return true;
        bool found = false;
        Walk(source_.methods, [&](const MethodRecord& method) { found |= method.kind == MethodKind::Override; });
        return found;
    }

    // The ancestors' overrides root first, then the class's own.
    void WriteOverrideStores() {
        // When several stores name the same member, the last one to run stays in the slot. Root
        // first and own class last therefore lets the nearest override win.
        if (source_.inheritance)
            for (const InheritedSlot& slot : source_.inheritance->stores)
                Piece({OverrideStoreLine(slot.member, slot.procedure, std::string(kInheritedStoreComment) + slot.ancestor)});
        Walk(source_.methods, [&](const MethodRecord& method) {
            if (method.kind != MethodKind::Override) return;
            const std::string_view name = FieldText(method.name);
            Piece({OverrideStoreLine(name, ProcedureName(prefix_, name), FieldText(method.description))});
        });
    }

    // Written for every class, as the initial data always names it; its body only takes and
    // releases the object.
    void WriteDestructor() {
        MethodHeader(kDestructor, "NONE");
        Piece({prefix_, kDestructor, "_Funct  PROC uses edi lpTHIS:DWORD", " ", "\n"});
        Piece({"   SetObject edi, ", ClassName(), "\n\n"});
        Piece({"\n"});
        Piece({"   ReleaseObject edi\n   ret\n", prefix_, kDestructor, "_Funct  ENDP\n"});
    }

    void WriteGetter(const MethodRecord& method) {
        const std::string_view name = FieldText(method.name);
        MethodHeader(name, "NONE");
        Piece({prefix_, name, "_Funct  PROC uses edi lpTHIS:DWORD\n   SetObject edi, ", ClassName(), "\n\n"});
        // For a Word variable and "getSize" this writes "xor eax, eax" and "mov ax, [edi].Size",
        // leaving the value in eax.
        Piece({GetterLoad(method.type), AccessorVariable(name), "\n\n"});
        ClosingPiece(name);
    }

    void WriteSetter(const MethodRecord& method) {
        const std::string_view name = FieldText(method.name);
        const SetterParts setter = SetterStore(method.type);
        MethodHeader(name, "ParamSize");
        // The line is left open after DATA, and the next piece completes it with the type. For a
        // Byte and "setSize" the body is "mov al, DATA" and "mov [edi].Size, al".
        Piece({prefix_, name, "_Funct  PROC uses edi lpTHIS:DWORD, DATA"});
        Piece({setter.type, "\n   SetObject edi, ", ClassName(), "\n\n", setter.load, "   mov [edi].",
               AccessorVariable(name), ", ", setter.registerName, "\n\n"});
        ClosingPiece(name);
    }

    // An override's PROTO list is its ancestor's, whatever its record holds.
    void WritePlain(const MethodRecord& method) {
        const std::string_view name = FieldText(method.name);
        // Only an override is looked up, so a plain method that shares a name with an entry keeps
        // its own list. An override without an entry also falls back to its record's list and gets
        // no tag line.
        const auto found = method.kind == MethodKind::Override ? overridden_.find(name) : overridden_.end();
        const InheritedCode::Overridden* overridden = found == overridden_.end() ? nullptr : found->second;
        const std::string_view list = overridden ? std::string_view(overridden->proto) : FieldText(method.protoList);
        const std::string tag =
            overridden ? std::string(kOverridesTag) + overridden->ancestor + "\n" : std::string();
        MethodHeader(name, DocumentedList(list), DocumentationOf(method), tag);
        // The header shows the list as documentation, but the PROC line needs a name before each
        // type, which LetterParameters adds.
        Piece({prefix_, name, kStubProcLead, LetterParameters(list), "\n"});
        Piece({"   SetObject edi, ", ClassName(), "\n\n"});
        ClosingPiece(name);
    }

    // The slot's procedure stops the program where a debugger shows the
    // class and the method, and never returns: a continued break comes back
    // to the break.
    void WriteAbstract(const MethodRecord& method) {
        const std::string_view name = FieldText(method.name);
        const std::string_view list = FieldText(method.protoList);
        static const std::string tag = std::string(kAbstractTag) + std::string(kAbstractMethodText) + "\n";
        MethodHeader(name, DocumentedList(list), DocumentationOf(method), tag);
        // Takes the same parameters as the slot's type. It sets up and releases no object, because
        // control never reaches a return.
        Piece({prefix_, name, kAbstractTail, "  PROC lpTHIS:DWORD", LetterParameters(list), "\n"});
        Piece({"   ; ", ClassName(), ".", name, " is abstract: the object's class has no override of it\n",
               "@@:\n   int 3\n   jmp @B\n", prefix_, name, kAbstractTail, "  ENDP\n"});
    }

    const ClassSource& source_;
    // The overrides' ancestors and PROTO lists by method name.
    std::unordered_map<std::string_view, const InheritedCode::Overridden*> overridden_;
    ClassFileOutput& output_;
    WriteProgress* progress_;
    std::string prefix_;
    // Join's buffer: its size is the largest reached, and what lies past the current piece is left
    // over from earlier ones.
    std::vector<char> line_;
    std::string_view className_;
    std::string_view parentName_;
    bool complete_ = true;
};

}  // namespace

// Each call makes its own writer, so no failure or buffer carries over from one file to the next.
bool WriteClassFile(const ClassSource& source, ClassFileOutput& output, WriteProgress* progress) {
    return ClassFileWriter(source, output, progress).Run();
}

}  // namespace quorvex
