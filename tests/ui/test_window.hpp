#pragma once

#include <windows.h>

#include <string>

namespace quorvex::ui {

// Quorvex.exe, next to the test program.
std::string ProgramPath();

// A hidden window holding the main window's fields, status line and lists
// under their own numbers, so the Win32 implementations work on real
// controls. Records left in the lists are freed with the window.
class TestWindow {
public:
    TestWindow();
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND Window() const { return window_; }
    HWND Control(int id) const { return GetDlgItem(window_, id); }
    std::string Text(int id) const;
    void SetText(int id, const std::string& text) const { SetWindowTextA(Control(id), text.c_str()); }
    std::string ListText(int id, int index) const;

private:
    HWND window_;
};

// A fresh folder under the temporary folder, removed with what it holds.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);

// Points the standard output handle at a file for the test's lifetime.
class CapturedStdout {
public:
    explicit CapturedStdout(const std::string& path);
    ~CapturedStdout();
    CapturedStdout(const CapturedStdout&) = delete;
    CapturedStdout& operator=(const CapturedStdout&) = delete;
    std::string Bytes() const { return ReadFileBytes(path_); }

private:
    std::string path_;
    HANDLE previous_;
    HANDLE file_;
};

}  // namespace quorvex::ui
