// BrowseFolder over a stand-in shell: the browse request, and for each
// outcome the flag, the message box, and the calls in their order.
#include <gtest/gtest.h>

#include <windows.h>

#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

#include "resource.h"
#include "test_window.hpp"
#include "ui/browse_folder.hpp"

namespace quorvex::ui {
namespace {

constexpr char kChosenPath[] = "C:\\Projects\\Classes";

// Logs what BrowseFolder asks of the shell and of its allocator.
class FakeShell final : public BrowseShell, public IMalloc {
public:
    // These three settings choose the outcome; left alone, they give a folder chosen with a path.
    HRESULT mallocResult = S_OK;
    bool chooses = true;
    bool hasPath = true;
    // Shell and allocator calls go into one log, so their order relative to each other can be
    // checked.
    std::vector<std::string> calls;
    BROWSEINFOA request{};
    // Copied as text during the call, so the check does not depend on how long the title's buffer
    // lives.
    std::string title;
    std::string boxText, boxCaption;
    HWND boxOwner = nullptr;
    UINT boxType = 0;
    // Stays null until Free is called.
    void* freed = nullptr;
    // Only its address matters: it stands for the chosen folder and must come back in
    // PathFromIdList and Free.
    ITEMIDLIST list{};  // what the dialog "returns"

    void Initialize() override { calls.push_back("CoInitialize"); }
    void Uninitialize() override { calls.push_back("CoUninitialize"); }
    // The fake is its own allocator, so Free and Release on the pointer given here are logged as
    // well.
    HRESULT GetMalloc(IMalloc** malloc) override {
        calls.push_back("SHGetMalloc");
        *malloc = SUCCEEDED(mallocResult) ? this : nullptr;
        return mallocResult;
    }
    PIDLIST_ABSOLUTE Browse(BROWSEINFOA& browse) override {
        calls.push_back("SHBrowseForFolderA");
        request = browse;
        title = browse.lpszTitle ? browse.lpszTitle : "<none>";
        // The display name goes into the caller's path buffer first, so after a failed path lookup
        // that buffer holds "Classes" and not an empty text.
        std::strcpy(browse.pszDisplayName, "Classes");
        // Null is how the shell reports a cancelled dialog.
        return chooses ? &list : nullptr;
    }
    bool PathFromIdList(PCIDLIST_ABSOLUTE chosen, char* path) override {
        calls.push_back("SHGetPathFromIDListA");
        // Another list than the one Browse gave counts as a failure, so passing on a wrong pointer
        // shows up as a missing path.
        if (chosen != &list || !hasPath) return false;
        std::strcpy(path, kChosenPath);
        return true;
    }
    void ShowError(HWND owner, const char* text, const char* caption, UINT type) override {
        calls.push_back("MessageBoxA");
        boxOwner = owner;
        boxText = text;
        boxCaption = caption;
        boxType = type;
    }

    // COM asks for a null result along with E_NOINTERFACE.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    // Logs the call and deletes nothing, because the object belongs to the test's stack.
    ULONG STDMETHODCALLTYPE Release() override {
        calls.push_back("Release");
        return 1;
    }
    void* STDMETHODCALLTYPE Alloc(SIZE_T) override { return nullptr; }
    void* STDMETHODCALLTYPE Realloc(void*, SIZE_T) override { return nullptr; }
    // The block is a member of this object, so it is noted and not freed.
    void STDMETHODCALLTYPE Free(void* block) override {
        calls.push_back("Free");
        freed = block;
    }
    SIZE_T STDMETHODCALLTYPE GetSize(void*) override { return 0; }
    int STDMETHODCALLTYPE DidAlloc(void*) override { return -1; }
    void STDMETHODCALLTYPE HeapMinimize() override {}
};

TEST(browse_folder_test, asks_for_file_system_folders_under_the_desktop_opening_at_the_start_folder) {
    TestWindow window;
    FakeShell shell;
    char path[MAX_PATH] = {};
    const char start[] = "C:\\Projects";
    BrowseFolder(shell, window.Window(), path, kBrowseBuildFolder, 0, start);

    EXPECT_EQ(shell.request.hwndOwner, window.Window());
    EXPECT_EQ(shell.request.pidlRoot, nullptr);
    // The pointers in the copied request can still be compared after the call, since path and
    // start belong to this test.
    EXPECT_EQ(shell.request.pszDisplayName, path);
    EXPECT_EQ(shell.title, "Select Folder To Build In...");
    // Compared as a whole, so an added flag fails the test as much as a lost one.
    EXPECT_EQ(shell.request.ulFlags, UINT{BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN});
    // The dialog's callback opens it at the start folder.
    EXPECT_NE(shell.request.lpfn, nullptr);
    // The callback gets the start folder through lParam as an address, so the text has to outlive
    // the dialog.
    EXPECT_EQ(shell.request.lParam, reinterpret_cast<LPARAM>(start));
    EXPECT_EQ(shell.request.iImage, 0);
}

TEST(browse_folder_test, each_outcome_sets_the_flag_shows_its_message_and_gives_back_what_it_holds) {
    // CoUninitialize comes last in every case. Free precedes Release because it needs the
    // allocator, and neither is called when no allocator was obtained. Cancelling sets the flag
    // but shows no message.
    const struct {
        const char* name;
        HRESULT mallocResult;
        bool chooses, hasPath;
        int targetId;
        DWORD flagBefore, flagAfter;
        const char* message;  // null: no message box
        std::vector<std::string> calls;
    } cases[] = {
        {"success, path into the label", S_OK, true, true, IDT_MAIN_SAVE_PATH, 0, 0, nullptr,
         {"CoInitialize", "SHGetMalloc", "SHBrowseForFolderA", "SHGetPathFromIDListA", "Free", "Release",
          "CoUninitialize"}},
        {"success leaves a set flag set", S_OK, true, true, 0, 1, 1, nullptr,
         {"CoInitialize", "SHGetMalloc", "SHBrowseForFolderA", "SHGetPathFromIDListA", "Free", "Release",
          "CoUninitialize"}},
        {"no allocator", E_FAIL, true, true, IDT_MAIN_SAVE_PATH, 0, 1, "Failed to get an IMalloc interface",
         {"CoInitialize", "SHGetMalloc", "MessageBoxA", "CoUninitialize"}},
        {"cancelled", S_OK, false, true, IDT_MAIN_SAVE_PATH, 0, 1, nullptr,
         {"CoInitialize", "SHGetMalloc", "SHBrowseForFolderA", "Release", "CoUninitialize"}},
        {"no path", S_OK, true, false, IDT_MAIN_SAVE_PATH, 0, 1, "Failed to retrieve the path from the IDList",
         {"CoInitialize", "SHGetMalloc", "SHBrowseForFolderA", "SHGetPathFromIDListA", "MessageBoxA", "Free",
          "Release", "CoUninitialize"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWindow window;
        // A known text in the label shows whether BrowseFolder wrote to it.
        window.SetText(IDT_MAIN_SAVE_PATH, "D:\\Before");
        FakeShell shell;
        shell.mallocResult = c.mallocResult;
        shell.chooses = c.chooses;
        shell.hasPath = c.hasPath;
        char path[MAX_PATH] = {};
        // The flag is global and success does not clear it, as the case that starts at 1 shows, so
        // a caller that wants to read the outcome has to set it to 0 first.
        BrowseFailed = c.flagBefore;

        BrowseFolder(shell, window.Window(), path, kBrowseBuildFolder, c.targetId);

        EXPECT_EQ(BrowseFailed, c.flagAfter);
        // This also proves that no message box came up where message is null, since MessageBoxA
        // would be in the log.
        EXPECT_EQ(shell.calls, c.calls);
        const bool succeeded = SUCCEEDED(c.mallocResult) && c.chooses && c.hasPath;
        if (c.message) {
            EXPECT_EQ(shell.boxText, c.message);
            EXPECT_EQ(shell.boxCaption, "Shell Browse Error");
            EXPECT_EQ(shell.boxOwner, window.Window());
            EXPECT_EQ(shell.boxType, UINT{MB_OK | MB_ICONERROR});
        }
        // Whether Free had to be called is settled by the log; this checks only that it got the
        // right list.
        if (shell.freed) {
            EXPECT_EQ(shell.freed, &shell.list);
        }
        if (succeeded) {
            EXPECT_STREQ(path, kChosenPath);
        }
        // The label changes only on success with a target. The second case succeeds with target 0,
        // so "D:\Before" stays although path is filled.
        EXPECT_EQ(window.Text(IDT_MAIN_SAVE_PATH), succeeded && c.targetId ? kChosenPath : "D:\\Before");
    }
    // Left at 1 by the last case, the flag would carry over into later tests in the same process.
    BrowseFailed = 0;
}

}  // namespace
}  // namespace quorvex::ui
