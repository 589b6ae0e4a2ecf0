// A failed start of a window program started from the desktop, with no
// standard error: a message box says why, and the exit status is 255 once
// it is dismissed.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <string>
#include <thread>

#include "wide_text.h"

namespace {

// The message box the probe shows, found by the system's dialog class and
// the application's title; null when none shows within the wait.
HWND WaitForBox(const wchar_t* title, std::chrono::seconds wait) {
  const auto end = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (HWND box = FindWindowW(L"#32770", title)) return box;
    if (std::chrono::steady_clock::now() > end) return nullptr;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

TEST(FailedStartWithoutStandardError, SaysWhyInAMessageBox) {
  std::wstring commandLine = L"failed_start_probe";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const std::wstring program = WideFromUtf8(TORVANE_FAILED_START_PROBE);
  ASSERT_TRUE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                             DETACHED_PROCESS, nullptr, nullptr, &startup, &process));
  HWND box = WaitForBox(L"failed_start_probe", std::chrono::seconds(30));
  EXPECT_NE(nullptr, box);
  if (box) {
    wchar_t text[256] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 256);  // the box's text, a static control
    EXPECT_EQ("cannot initialise the window system", Utf8FromWide(text));
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  }
  if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
    ADD_FAILURE() << "the probe did not end";
  }
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  EXPECT_EQ(255u, status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

}  // namespace
