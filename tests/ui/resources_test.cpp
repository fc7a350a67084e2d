// Reads the templates, pictures and version back out of Quorvex.exe, as the
// dialog manager and the loaders see them.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "resource.h"
#include "test_window.hpp"

namespace quorvex::ui {
namespace {

// Compares the dialogs, menu, shortcuts, icon, splash bitmap and version of the built program with
// values written out here. The fixture maps the program as data, ResourceBytes copies one resource
// out of it, and Reader steps through the copy field by field. Dialogs and menus are decoded from
// their binary layout and held against tables in template order, so a field read with the wrong
// width shifts all that follow it. The shortcuts and the version go through the Windows functions
// instead.
class ResourceBytes {
public:
    ResourceBytes(HMODULE module, LPCSTR name, LPCSTR type) {
        const HRSRC found = FindResourceA(module, name, type);
        if (!found) return;
        const auto* data = static_cast<const std::uint8_t*>(LockResource(LoadResource(module, found)));
        if (data) bytes_.assign(data, data + SizeofResource(module, found));
    }
    // A resource of zero length counts as not found, just as a missing one does.
    bool Found() const { return !bytes_.empty(); }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// Walks a template's fields in order.
class Reader {
public:
    // Keeps a reference, not a copy, so the vector must outlive the reader. The tests therefore
    // hold the ResourceBytes in a named local.
    explicit Reader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    // Reads one little-endian field and moves past it. When too few bytes are left it returns
    // zero, leaves the position alone and sets a flag that stays set, so callers can read on and
    // check Overrun once at the end. The copy by memcpy allows fields at odd offsets.
    template <typename T>
    T Next() {
        T value{};
        if (position_ + sizeof(T) > bytes_.size()) {
            overrun_ = true;
            return value;
        }
        std::memcpy(&value, bytes_.data() + position_, sizeof(T));
        position_ += sizeof(T);
        return value;
    }
    // A zero-terminated UTF-16 string, as ASCII (every text here is).
    std::string Text() {
        std::string text;
        // Past the end Next gives zero, which ends the loop just as a terminator does, so an
        // unterminated string cannot run on.
        for (std::uint16_t unit = Next<std::uint16_t>(); unit != 0 && !overrun_; unit = Next<std::uint16_t>())
            text += static_cast<char>(unit);
        return text;
    }
    // A string or an ordinal; an ordinal comes back as "#number".
    std::string TextOrOrdinal() {
        // The first 16-bit unit decides the form: 0 is an empty string, 0xFFFF announces an
        // ordinal, and anything else is already the first character. The units 0xFFFF, 0x0080 come
        // back as "#128".
        const std::uint16_t first = Next<std::uint16_t>();
        if (first == 0) return "";
        if (first == 0xFFFF) return "#" + std::to_string(Next<std::uint16_t>());
        // Steps back over the unit just read so that Text sees the whole string. An overrun read
        // gives 0 and has returned above, so there are always two bytes to go back over.
        position_ -= 2;
        return Text();
    }
    // Rounds up to a multiple of four, counted from the start of the resource: 5 becomes 8, while
    // 8 stays 8.
    void AlignToDword() { position_ = (position_ + 3) & ~std::size_t{3}; }
    // Moves without a bounds check; a jump past the end shows up in Overrun or at the next read.
    void Skip(std::size_t count) { position_ += count; }
    // The position may equal the size, which means everything was read. The second test catches a
    // Skip or an alignment that went past the end with no read after it.
    bool Overrun() const { return overrun_ || position_ > bytes_.size(); }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t position_ = 0;
    bool overrun_ = false;
};

// Each test gets a fresh fixture and so its own mapping of the program. If loading fails, the
// assertion in SetUp keeps the test body from running.
class ProgramResources : public ::testing::Test {
protected:
    void SetUp() override {
        module_ = LoadLibraryExA(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module_, nullptr) << ProgramPath();
    }
    void TearDown() override {
        // TearDown runs even after SetUp has failed, when the handle is still null.
        if (module_) FreeLibrary(module_);
    }
    HMODULE module_ = nullptr;
};

// Styles are compared as whole 32-bit values, so these must include the bits every control
// carries. SS_LEFT and BS_PUSHBUTTON are zero and only make the kind readable.
constexpr DWORD kVisibleChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kField = kVisibleChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kLabel = kVisibleChild | SS_LEFT;
constexpr DWORD kButton = kVisibleChild | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kGroup = kVisibleChild | BS_GROUPBOX;
constexpr DWORD kList = kVisibleChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_SORT | LBS_NOINTEGRALHEIGHT;

// One expected control. Position and size are in dialog units, as the template stores them, not in
// pixels. The id has 32 bits because an extended template stores it that way.
struct ControlRow {
    const char* kind;  // the predefined class's ordinal
    DWORD id;
    const char* text;
    short x, y, cx, cy;
    DWORD style;
};
// The id -1 as 32 bits, for labels and group boxes that have no number of their own.
constexpr DWORD kNoNumber = 0xFFFFFFFF;
// The predefined window classes in the form TextOrOrdinal returns: 0x80 button, 0x81 edit, 0x82
// static and 0x83 list box. Group boxes, radio buttons and check boxes are buttons too and differ
// only in style.
const char* const kButtonClass = "#128";
const char* const kEditClass = "#129";
const char* const kStaticClass = "#130";
const char* const kListClass = "#131";

// Rows stand in template order, which is also the order the dialog manager creates the controls in
// and Tab follows. Moving a control in the resource script means moving its row here.
const ControlRow kMainControls[] = {
    {kStaticClass, kNoNumber, "Object Class Name:", 7, 10, 65, 13, kLabel},
    {kEditClass, 6001, "", 74, 9, 82, 12, kField},
    {kStaticClass, kNoNumber, "INHERITS:", 166, 9, 65, 13, kLabel},
    {kEditClass, 6051, "", 230, 9, 82, 12, kField},
    {kButtonClass, 8002, "Add Method", 5, 26, 54, 16, kButton},
    {kButtonClass, 8003, "Add Variable", 62, 26, 53, 16, kButton},
    {kButtonClass, 8001, "BUILD", 277, 26, 53, 16, kButton},
    {kButtonClass, 8005, "QUIT", 334, 26, 52, 16, kButton},
    {kButtonClass, kNoNumber, "MASM ENTRY", 4, 49, 383, 29, kGroup},
    {kStaticClass, 7004, "MASM TEXT TO BE ADDED INTO THE FINAL OUTPUT HERE..", 10, 61, 321, 9, kLabel | SS_PATHELLIPSIS | SS_NOTIFY},
    {kButtonClass, 8007, "Delete", 335, 58, 48, 15, kButton},
    {kButtonClass, kNoNumber, "Methods", 4, 82, 186, 112, kGroup},
    {kListClass, 7001, "", 12, 93, 169, 93, kList},
    {kButtonClass, kNoNumber, "Private Variables", 194, 82, 193, 112, kGroup},
    {kListClass, 7002, "", 201, 93, 177, 93, kList},
    {kStaticClass, kNoNumber, "Save Path:", 7, 201, 41, 9, kLabel},
    {kStaticClass, 6002, "", 51, 200, 280, 12, kLabel | SS_PATHELLIPSIS | SS_NOTIFY},
    {kButtonClass, 8006, "Browse Path", 336, 199, 52, 13, kButton},
};

constexpr DWORD kRadio = kVisibleChild | WS_TABSTOP | BS_AUTORADIOBUTTON;
constexpr DWORD kCheck = kVisibleChild | WS_TABSTOP | BS_AUTOCHECKBOX;

// Texts are compared character for character, so a caption changed in the resource script has to
// be changed here as well.
const ControlRow kAddMethodControls[] = {
    {kEditClass, 6011, "", 9, 16, 270, 12, kField},
    {kEditClass, 6012, "", 10, 47, 270, 11, kField},
    {kButtonClass, kNoNumber, "Method Name", 5, 5, 278, 27, kGroup},
    {kButtonClass, kNoNumber, "Method PROTO List:", 6, 36, 278, 43, kGroup},
    {kButtonClass, 8011, "DWORD", 9, 62, 89, 13, kButton},
    {kButtonClass, 8012, "WORD", 103, 62, 90, 13, kButton},
    {kButtonClass, 8013, "BYTE", 197, 61, 84, 14, kButton},
    {kEditClass, 6013, "", 10, 92, 270, 13, kField},
    {kButtonClass, 8014, "OK", 6, 111, 62, 13, kButton},
    {kButtonClass, 8015, "CANCLE", 222, 111, 62, 13, kButton},
    {kButtonClass, kNoNumber, "Brief Method Description", 6, 82, 278, 27, kGroup},
};

const ControlRow kAddVariableControls[] = {
    {kEditClass, 6021, "", 9, 17, 270, 12, kField},
    {kButtonClass, 7031, "DWORD", 10, 45, 41, 12, kRadio},
    {kButtonClass, 7032, "WORD", 59, 45, 40, 11, kRadio},
    {kButtonClass, 7033, "BYTE", 107, 45, 40, 11, kRadio},
    {kButtonClass, 7034, "Make 'get' Method", 209, 40, 74, 9, kCheck},
    {kButtonClass, 7035, "Make 'set' Method", 209, 52, 73, 8, kCheck},
    {kEditClass, 6022, "", 10, 75, 270, 12, kField},
    {kButtonClass, kNoNumber, "Private Variable Name", 5, 6, 278, 27, kGroup},
    {kButtonClass, kNoNumber, "Initial Value On Creation", 6, 64, 278, 29, kGroup},
    {kButtonClass, 8019, "OK", 6, 97, 62, 13, kButton},
    {kButtonClass, 8020, "CANCLE", 222, 97, 62, 13, kButton},
    {kButtonClass, kNoNumber, "Variable Type", 5, 34, 278, 28, kGroup},
};

// Expected header of one dialog plus a view of its control rows. The span does not own the rows,
// so they must be arrays that live as long as the table.
struct DialogRow {
    WORD id;
    DWORD style;
    short cx, cy;
    const char* menu;       // "" for none
    const char* className;  // "" for the standard dialog class
    const char* caption;    // null: any text, since start-up replaces it
    std::span<const ControlRow> controls;
};

// DS_SETFONT matters for the reading too: the size, weight, italic, character set and face name
// are in the template only when it is set, and the test reads them for each dialog.
constexpr DWORD kAddDialogStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_3DLOOK;

const DialogRow kDialogs[] = {
    {IDD_MAIN,
     WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME | DS_3DLOOK | DS_SETFONT |
         DS_SETFOREGROUND | DS_CENTER,
     397, 218, "#600", "QUORVEX", nullptr, kMainControls},
    {IDD_ADD_METHOD, kAddDialogStyle, 290, 129, "", "", "Add Method", kAddMethodControls},
    {IDD_ADD_VARIABLE, kAddDialogStyle, 290, 114, "", "", "Add Variable", kAddVariableControls},
};

// Every dialog is an extended template at (10, 10) in the bold 8-point
// "MS Sans Serif", with no help ids, extended styles or creation data.
TEST_F(ProgramResources, dialog_templates_are_extended_with_their_style_font_and_controls) {
    for (const DialogRow& dialog : kDialogs) {
        SCOPED_TRACE("dialog " + std::to_string(dialog.id));
        const ResourceBytes resource(module_, MAKEINTRESOURCEA(dialog.id), RT_DIALOG);
        ASSERT_TRUE(resource.Found());
        // From here each expectation also consumes its field. A mismatch is reported without
        // stopping, so the later fields are still read from their right places.
        Reader reader(resource.Bytes());
        EXPECT_EQ(reader.Next<WORD>(), 1);       // version
        EXPECT_EQ(reader.Next<WORD>(), 0xFFFF);  // extended template
        EXPECT_EQ(reader.Next<DWORD>(), 0u);     // help id
        EXPECT_EQ(reader.Next<DWORD>(), 0u);     // extended style
        EXPECT_EQ(reader.Next<DWORD>(), dialog.style);
        // The loop below runs over the expected rows, so this count is what reveals a surplus
        // control in the template.
        EXPECT_EQ(reader.Next<WORD>(), dialog.controls.size());
        EXPECT_EQ(reader.Next<short>(), 10);
        EXPECT_EQ(reader.Next<short>(), 10);
        EXPECT_EQ(reader.Next<short>(), dialog.cx);
        EXPECT_EQ(reader.Next<short>(), dialog.cy);
        EXPECT_EQ(reader.TextOrOrdinal(), dialog.menu);
        EXPECT_EQ(reader.TextOrOrdinal(), dialog.className);
        // Read before the choice below, so the position moves past the caption whichever check
        // applies.
        const std::string caption = reader.Text();
        if (dialog.caption) EXPECT_EQ(caption, dialog.caption);
        else EXPECT_FALSE(caption.empty());
        EXPECT_EQ(reader.Next<WORD>(), 8);    // points
        EXPECT_EQ(reader.Next<WORD>(), 700);  // weight
        EXPECT_EQ(reader.Next<BYTE>(), 0);    // not italic
        EXPECT_EQ(reader.Next<BYTE>(), DEFAULT_CHARSET);
        EXPECT_EQ(reader.Text(), "MS Sans Serif");

        for (const ControlRow& row : dialog.controls) {
            // The cast makes a control without a number show as -1 in the trace.
            SCOPED_TRACE(std::string(row.text) + " " + std::to_string(static_cast<int>(row.id)));
            // Each control record starts on a 4-byte boundary, but the strings before it can end
            // on any even offset.
            reader.AlignToDword();
            EXPECT_EQ(reader.Next<DWORD>(), 0u);  // help id
            EXPECT_EQ(reader.Next<DWORD>(), 0u);  // extended style
            EXPECT_EQ(reader.Next<DWORD>(), row.style);
            EXPECT_EQ(reader.Next<short>(), row.x);
            EXPECT_EQ(reader.Next<short>(), row.y);
            EXPECT_EQ(reader.Next<short>(), row.cx);
            EXPECT_EQ(reader.Next<short>(), row.cy);
            EXPECT_EQ(reader.Next<DWORD>(), row.id);
            EXPECT_EQ(reader.TextOrOrdinal(), row.kind);
            EXPECT_EQ(reader.TextOrOrdinal(), row.text);
            // A count other than zero would put extra bytes before the next control, and this loop
            // does not skip them.
            EXPECT_EQ(reader.Next<WORD>(), 0);  // no creation data
        }
        EXPECT_FALSE(reader.Overrun());
    }
}

// One decoded entry of an extended menu. The help id and the nested items are filled only for a
// pop-up.
struct MenuItem {
    DWORD type, state, id;
    WORD flags;
    std::string text;
    DWORD helpId = 0;
    std::vector<MenuItem> items;
};

// Reads one level of the menu and calls itself for each pop-up. The reader is shared by reference,
// so when the inner call returns, the position stands at the pop-up's next sibling. Bit 0x80 marks
// the last item of its own level only.
std::vector<MenuItem> ReadMenuItems(Reader& reader) {
    std::vector<MenuItem> items;
    for (;;) {
        reader.AlignToDword();
        MenuItem item;
        item.type = reader.Next<DWORD>();
        item.state = reader.Next<DWORD>();
        item.id = reader.Next<DWORD>();
        item.flags = reader.Next<WORD>();
        item.text = reader.Text();
        if (item.flags & 0x01) {  // a pop-up: its help id, then its items
            reader.AlignToDword();
            item.helpId = reader.Next<DWORD>();
            item.items = ReadMenuItems(reader);
        }
        const bool last = (item.flags & 0x80) != 0;
        items.push_back(std::move(item));
        // The overrun test is needed for a cut-off resource: reads past the end give zero flags,
        // which never carry the last-item bit, and the loop would not end.
        if (last || reader.Overrun()) return items;
    }
}

TEST_F(ProgramResources, menu_is_an_extended_menu_with_file_edit_and_help) {
    const ResourceBytes resource(module_, MAKEINTRESOURCEA(IDM_MAIN_MENU), RT_MENU);
    ASSERT_TRUE(resource.Found());
    Reader reader(resource.Bytes());
    ASSERT_EQ(reader.Next<WORD>(), 1) << "a plain menu, not an extended one";
    // The offset counts from the end of this field to the first item. A value of 4 skips just the
    // help id of the menu.
    const WORD offset = reader.Next<WORD>();
    reader.Skip(offset);
    const std::vector<MenuItem> bar = ReadMenuItems(reader);
    ASSERT_FALSE(reader.Overrun());

    struct Item {
        const char* text;  // "" for a separator
        DWORD command;
    };
    const struct {
        const char* menu;
        std::vector<Item> items;
    } expected[] = {
        {"&File",
         {{"&New\tCtrl+N", 1013},
          {"&Open...\tCtrl+O", 1011},
          {"Classes in &Folder...\tCtrl+T", 1015},
          {"&Save Description\tCtrl+S", 1012},
          {"Save Description &As...\tCtrl+Shift+S", 1014},
          {"", 0},
          {"&Exit", 1010}}},
        {"&Edit", {{"&Change Entry...\tF2", 1110}, {"&Delete Entry\tDel", 1111}, {"&Override Method...\tCtrl+M", 1112}}},
        {"&Help", {{"&About", 1900}}},
    };
    // The sizes must agree before the loop, since it indexes the expected table by the position in
    // the bar. The same holds for the items of each pop-up below.
    ASSERT_EQ(bar.size(), std::size(expected));
    for (std::size_t i = 0; i < bar.size(); ++i) {
        SCOPED_TRACE(expected[i].menu);
        const MenuItem& popup = bar[i];
        EXPECT_EQ(popup.text, expected[i].menu);
        // MFT_STRING and MFS_ENABLED are both zero, so these checks also rule out any additional
        // type or state bit, such as greyed or checked.
        EXPECT_EQ(popup.type, static_cast<DWORD>(MFT_STRING));
        EXPECT_EQ(popup.state, static_cast<DWORD>(MFS_ENABLED));
        EXPECT_EQ(popup.helpId, 0u);
        ASSERT_EQ(popup.items.size(), expected[i].items.size());
        for (std::size_t j = 0; j < popup.items.size(); ++j) {
            const MenuItem& item = popup.items[j];
            const Item& want = expected[i].items[j];
            SCOPED_TRACE(want.text);
            EXPECT_EQ(item.text, want.text);
            EXPECT_EQ(item.id, want.command);
            // An empty expected text stands for a separator and so selects the type to compare
            // with.
            EXPECT_EQ(item.type, static_cast<DWORD>(*want.text ? MFT_STRING : MFT_SEPARATOR));
            EXPECT_EQ(item.state, static_cast<DWORD>(MFS_ENABLED));
            // No entry may open a further pop-up; the expected table has just one level below the
            // bar.
            EXPECT_EQ(item.flags & 0x01, 0);
        }
    }
}

TEST_F(ProgramResources, shortcuts_are_the_ones_the_menu_shows) {
    const HACCEL table = LoadAcceleratorsA(module_, MAKEINTRESOURCEA(IDA_MAIN));
    ASSERT_NE(table, nullptr);
    // One slot more than the seven expected entries. An eighth shortcut then makes the count 8 and
    // fails the test, whereas an array of seven would cut it off unnoticed.
    ACCEL keys[8];
    const int count = CopyAcceleratorTableA(table, keys, 8);
    const struct {
        WORD key;
        BYTE modifiers;
        WORD command;
    } expected[] = {{'N', FVIRTKEY | FCONTROL, 1013},
                    {'O', FVIRTKEY | FCONTROL, 1011},
                    {'T', FVIRTKEY | FCONTROL, 1015},
                    {'S', FVIRTKEY | FCONTROL, 1012},
                    {'S', FVIRTKEY | FCONTROL | FSHIFT, 1014},
                    {VK_F2, FVIRTKEY, 1110},
                    {'M', FVIRTKEY | FCONTROL, 1112}};
    ASSERT_EQ(count, static_cast<int>(std::size(expected)));
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(keys[i].key, expected[i].key);
        // Bit 0x80 marks the last entry of a stored table and is no modifier, so it is masked out.
        // Entries are compared in table order.
        EXPECT_EQ(keys[i].fVirt & ~0x80, expected[i].modifiers);
        EXPECT_EQ(keys[i].cmd, expected[i].command);
    }
}

BITMAPINFOHEADER HeaderOf(const ResourceBytes& resource) {
    BITMAPINFOHEADER header{};
    if (resource.Bytes().size() >= sizeof header) std::memcpy(&header, resource.Bytes().data(), sizeof header);
    return header;
}

TEST_F(ProgramResources, icon_is_one_32_by_32_image_with_256_colours) {
    const ResourceBytes group(module_, MAKEINTRESOURCEA(IDI_APP), RT_GROUP_ICON);
    ASSERT_TRUE(group.Found());
    // The group is a directory: a 6-byte header, then 14 bytes for each image. The image itself is
    // a separate resource, found through the id at the end of its entry.
    Reader reader(group.Bytes());
    EXPECT_EQ(reader.Next<WORD>(), 0);
    EXPECT_EQ(reader.Next<WORD>(), 1);  // icons, not cursors
    ASSERT_EQ(reader.Next<WORD>(), 1);  // one image
    EXPECT_EQ(reader.Next<BYTE>(), 32);
    EXPECT_EQ(reader.Next<BYTE>(), 32);
    EXPECT_EQ(reader.Next<BYTE>(), 0);  // 0 colours counted: 256 or more
    reader.Skip(1);
    EXPECT_EQ(reader.Next<WORD>(), 1);  // planes
    EXPECT_EQ(reader.Next<WORD>(), 8);  // bits per pixel
    // Passes over the 4-byte size of the image data.
    reader.Skip(4);
    // In a resource the entry ends in a 16-bit id, where an .ico file has a 32-bit file offset.
    const WORD imageId = reader.Next<WORD>();
    ASSERT_FALSE(reader.Overrun());

    const ResourceBytes image(module_, MAKEINTRESOURCEA(imageId), RT_ICON);
    ASSERT_TRUE(image.Found());
    const BITMAPINFOHEADER header = HeaderOf(image);
    EXPECT_EQ(header.biWidth, 32);
    EXPECT_EQ(header.biHeight, 64);  // the colour image and its mask
    EXPECT_EQ(header.biBitCount, 8);
    // Zero means the full palette for the bit depth, which is 256 colours at 8 bits, so both
    // values describe the same image.
    EXPECT_TRUE(header.biClrUsed == 0 || header.biClrUsed == 256) << header.biClrUsed;
    EXPECT_NE(LoadIconA(module_, MAKEINTRESOURCEA(IDI_APP)), nullptr);
}

TEST_F(ProgramResources, splash_bitmap_is_320_by_167_uncompressed_8_bits_with_256_colours) {
    const ResourceBytes bitmap(module_, "abitmap", RT_BITMAP);  // names match without regard to case
    ASSERT_TRUE(bitmap.Found());
    const BITMAPINFOHEADER header = HeaderOf(bitmap);
    EXPECT_EQ(header.biSize, sizeof(BITMAPINFOHEADER));
    EXPECT_EQ(header.biWidth, 320);
    EXPECT_EQ(header.biHeight, 167);
    EXPECT_EQ(header.biPlanes, 1);
    EXPECT_EQ(header.biBitCount, 8);
    EXPECT_EQ(header.biCompression, static_cast<DWORD>(BI_RGB));
    EXPECT_TRUE(header.biClrUsed == 0 || header.biClrUsed == 256) << header.biClrUsed;
    // Bitmap rows are padded to a multiple of four bytes. A width of 320 needs no padding: 323
    // with the low two bits cleared is 320.
    const std::size_t rowBytes = (320 + 3) & ~3u;
    // Header, palette and pixels must fill the resource exactly: 40 + 1024 + 53440 = 54504 bytes.
    // This also proves that all 256 palette entries are there when the header gives the count as
    // zero.
    EXPECT_EQ(bitmap.Bytes().size(), sizeof header + 256 * sizeof(RGBQUAD) + rowBytes * 167);
}

// Works from the path through the version functions and so needs no fixture. Each assertion guards
// the next step: the size before the buffer is used, the query before its pointer is read.
TEST(program_version, names_the_product) {
    const std::string path = ProgramPath();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<char> data(size);
    ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, data.data()));
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(data.data(), "\\StringFileInfo\\040904E4\\ProductName", &value, &length));
    EXPECT_STREQ(static_cast<const char*>(value), "Quorvex for MASM 32");
    // The root block holds the fixed, binary part of the version data. The pointer is reused and
    // still refers into the buffer, which has to stay alive until the last check.
    ASSERT_TRUE(VerQueryValueA(data.data(), "\\", &value, &length));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    // The signature is the same in each valid block, so it confirms that the pointer really is at
    // such a structure before the file type is judged.
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

}  // namespace
}  // namespace quorvex::ui
