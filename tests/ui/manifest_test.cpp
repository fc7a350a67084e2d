// Reads the application manifests back out of both programs and has Windows
// build an activation context from each, which parses the manifest and
// finds the assemblies it depends on; and reads their version resources.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

namespace {

// Inspects the built window and command-line programs as files on disk, without running them.
// ManifestOf hands back the embedded manifest and VersionText one version string; both give an
// empty string when the resource cannot be read. The manifest tests first search that text for
// required entries, then let Windows build a context from the same resource, which catches errors
// a text search cannot.
std::string ManifestOf(const char* program) {
    const HMODULE module = LoadLibraryExA(program, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) return {};
    std::string text;
    if (const HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24))) {
        const HGLOBAL loaded = LoadResource(module, found);
        // The locked pointer lies inside the mapped module, so the text has to be copied before
        // FreeLibrary.
        text.assign(static_cast<const char*>(LockResource(loaded)), SizeofResource(module, found));
    }
    FreeLibrary(module);
    return text;
}

bool ActivationContextBuilds(const char* program) {
    ACTCTXA context{};
    context.cbSize = sizeof context;
    // Without this flag CreateActCtxA ignores lpResourceName. Failure comes back as
    // INVALID_HANDLE_VALUE, not as null.
    context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    context.lpSource = program;
    context.lpResourceName = MAKEINTRESOURCEA(1);
    const HANDLE handle = CreateActCtxA(&context);
    if (handle == INVALID_HANDLE_VALUE) return false;
    ReleaseActCtx(handle);
    return true;
}

const char* const kWindows7To11[] = {
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
};

void ExpectCommonParts(const std::string& manifest) {
    EXPECT_NE(manifest.find(R"(level="asInvoker")"), std::string::npos);
    for (const char* os : kWindows7To11) EXPECT_NE(manifest.find(os), std::string::npos) << os;
}

TEST(manifest_test, the_window_program_asks_for_common_controls_6_and_dpi_awareness) {
    const std::string manifest = ManifestOf(QUORVEX_WINDOW_PROGRAM);
    ASSERT_FALSE(manifest.empty());
    ExpectCommonParts(manifest);
    EXPECT_NE(manifest.find(R"(name="Microsoft.Windows.Common-Controls" version="6.0.0.0")"), std::string::npos);
    EXPECT_NE(manifest.find(">true</dpiAware>"), std::string::npos);
    EXPECT_TRUE(ActivationContextBuilds(QUORVEX_WINDOW_PROGRAM)) << "error " << GetLastError();
}

TEST(manifest_test, the_command_line_program_runs_as_invoker) {
    const std::string manifest = ManifestOf(QUORVEX_COMMAND_LINE_PROGRAM);
    // This must stop the test: on an empty text the search for Common-Controls below finds nothing
    // and would pass.
    ASSERT_FALSE(manifest.empty());
    ExpectCommonParts(manifest);
    EXPECT_EQ(manifest.find("Common-Controls"), std::string::npos);
    EXPECT_TRUE(ActivationContextBuilds(QUORVEX_COMMAND_LINE_PROGRAM)) << "error " << GetLastError();
}

// Looks the name up in the string table for US English (0409) and code page 1252 (04E4,
// hexadecimal). The size is tested first, so a program without version data never reaches the
// query. The value points into the local buffer, and the returned string copies it before the
// buffer goes.
std::string VersionText(const char* program, const char* name) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(program, &ignored);
    std::vector<char> data(size);
    void* value = nullptr;
    UINT length = 0;
    if (size == 0 || !GetFileVersionInfoA(program, 0, size, data.data()) ||
        !VerQueryValueA(data.data(), (std::string("\\StringFileInfo\\040904E4\\") + name).c_str(), &value, &length))
        return {};
    return static_cast<const char*>(value);
}

TEST(version_test, both_programs_name_their_file_and_the_license) {
    const struct {
        const char* program;
        const char* file;
    } programs[] = {{QUORVEX_WINDOW_PROGRAM, "Quorvex.exe"}, {QUORVEX_COMMAND_LINE_PROGRAM, "quorvex.exe"}};
    // The two expected file names differ only in the case of their first letter, and the
    // comparison is case-sensitive, so swapped resources would fail.
    for (const auto& p : programs) {
        SCOPED_TRACE(p.program);
        EXPECT_EQ(VersionText(p.program, "OriginalFilename"), p.file);
        EXPECT_EQ(VersionText(p.program, "ProductName"), "Quorvex for MASM 32");
        EXPECT_NE(VersionText(p.program, "LegalCopyright").find("MIT License"), std::string::npos);
    }
}

}  // namespace
