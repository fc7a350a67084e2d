/*
 * Checks that renaming a class in its assembly file gives the same text as generating the class
 * under the new name and adding the equivalent hand edits. The renamer returns the new text or an
 * error, along with the symbol pairs it used. Those pairs locate the edited place in the expected
 * file and also update references in a child's code. Renamed files from the case table then go
 * through the updater, which must give them back unchanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generate/generate_class.hpp"
#include "update/class_rename.hpp"
#include "update/class_update.hpp"

namespace quorvex::update {
namespace {

std::string Generate(const ClassDescription& description) {
    NullTrace none;
    return GenerateClassFile(description, none);
}

// The file with lines of the user's after the first line that holds `after`.
std::string Edited(std::string file, const std::string& after, const std::string& lines) {
    const std::size_t at = file.find(after);
    // ASSERT would return without a value, which a function returning a string cannot do; the
    // early return below keeps npos out of insert.
    EXPECT_NE(at, std::string::npos) << after;
    if (at == std::string::npos) return file;
    file.insert(file.find('\n', at) + 1, lines);
    return file;
}

// Works on its own copy, so the caller's description keeps the old name.
ClassDescription Named(ClassDescription description, const std::string& name) {
    description.className = name;
    return description;
}

// The class file of the old name, edited by hand, becomes the new class's
// generated file with the same edits: their code names the new class's
// symbols, their comments and quoted texts are left as they are.
TEST(class_rename_test, the_file_takes_the_new_name_and_keeps_its_hand_edits) {
    // Point gives the symbol prefix Poin_ and Pixel gives Pixe_, while the three-letter Dog gives
    // Dog with no underscore. Point and Pointer share Poin_, so that case turns on names holding
    // the whole class name, such as Point_Init.
    ClassDescription point{"Point", "", {{"Move", ", :DWORD", "Moves"}}, {{"X", TypeCode::Dword, "0", true, true}}};
    ClassDescription dog{"Dog", "", {{"Run", "", ""}}, {}};
    ClassDescription shape{"Shape", "", {{"Draw", ", :DWORD", ""}}, {}};
    // Makes the procedure's name end in _Abstract instead of _Funct, as the last case's search
    // text expects.
    shape.methods[0].abstract = true;
    const struct {
        const char* name;
        ClassDescription before;
        std::string to;
        std::string after;  // where the edit goes, in both files
        std::string edit, renamedEdit;
    } cases[] = {
        {"procedures, the structure and the guard", point, "Pixel", "Poin_Move_Funct  PROC",
         "   invoke Poin_getX_Funct, edi    ; Point's X, not Poin_getX_Funct\n   lea eax, [edi + Point.X]\n"
         "   mov ecx, (Point PTR [edi]).X\n   szName db \"Point\", 0\n",
         "   invoke Pixe_getX_Funct, edi    ; Point's X, not Poin_getX_Funct\n   lea eax, [edi + Pixel.X]\n"
         "   mov ecx, (Pixel PTR [edi]).X\n   szName db \"Point\", 0\n"},
        {"the same prefix", point, "Pointer", "Point_Init  PROC", "   mov eax, sizeof Point\n",
         "   mov eax, sizeof Pointer\n"},
        {"a short name, its own prefix", dog, "Cat", "DogRun_Funct  PROC", "   call DogRun_Funct\n",
         "   call CatRun_Funct\n"},
        {"an abstract method", shape, "Form", "Shap_Draw_Abstract  PROC", "   ; Shape by hand\n",
         "   ; Shape by hand\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ClassDescription after = Named(c.before, c.to);
        const RenamedClassFile renamed =
            RenameClassFile(Edited(Generate(c.before), c.after, c.edit), c.before.className, c.to);
        ASSERT_TRUE(renamed.text.has_value()) << renamed.error;
        std::string afterLine = c.after;
        // The line to edit after is renamed too: Poin_Move_Funct becomes Pixe_Move_Funct. The
        // blank after the symbol keeps a shorter symbol from matching the start of a longer one.
        for (const auto& [from, to] : renamed.rename.symbols)
            if (afterLine.starts_with(from + " ")) afterLine = to + afterLine.substr(from.size());
        const std::string wanted = Edited(Generate(after), afterLine, c.renamedEdit);
        EXPECT_EQ(*renamed.text, wanted);
        // The description already matches the renamed file, so the update must keep the hand edits
        // byte for byte.
        const UpdateResult updated = UpdateClassFile(*renamed.text, after, Generate(after));
        ASSERT_TRUE(updated.bytes.has_value());
        EXPECT_EQ(*updated.bytes, wanted);
    }
}

TEST(class_rename_test, refuses_a_file_of_another_class) {
    const std::string circle = Generate({"Circle", "", {{"Grow", "", ""}}, {}});
    // The name found in the file decides, not the one passed in; on a mismatch there is an error
    // and no text.
    const RenamedClassFile renamed = RenameClassFile(circle, "Point", "Pixel");
    EXPECT_FALSE(renamed.text.has_value());
    EXPECT_EQ(renamed.error, "the file holds the class \"Circle\", not \"Point\"");
}

// A child's hand-written call of its parent's procedure follows the parent's new name.
TEST(class_rename_test, a_child_names_the_renamed_parents_symbols_anew) {
    const RenamedClassFile renamed = RenameClassFile(Generate({"Shape", "", {{"Draw", ", :DWORD", ""}}, {}}), "Shape", "Form");
    ASSERT_TRUE(renamed.text.has_value()) << renamed.error;
    // Shap_ becomes Form_ in the code, while the comment, the other class's Circ_ symbol and the
    // CRLF line breaks stay as they are.
    EXPECT_EQ(RenameClassReferences("   invoke Shap_Draw_Funct, edi, A    ; Shape's Draw\r\n   call Circ_Draw_Funct\r\n",
                                    renamed.rename),
              "   invoke Form_Draw_Funct, edi, A    ; Shape's Draw\r\n   call Circ_Draw_Funct\r\n");
}

}  // namespace
}  // namespace quorvex::update
