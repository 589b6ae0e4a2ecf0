// The help opener on Windows: the shell's association for the help file's
// kind, started with the path as the file to open, never through a command
// interpreter.
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include "os.h"
#include "wide_text.h"

bool LaunchHelp(const std::string& helpFilePath) {
  const std::wstring path = WideFromUtf8(helpFilePath);
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return false;
  }
  SHELLEXECUTEINFOW request{};
  request.cbSize = sizeof request;
  // No dialog of the shell's own (such as its "open with" chooser where no
  // program opens the file): the failure is the caller's to report.
  request.fMask = SEE_MASK_FLAG_NO_UI;
  request.lpFile = path.c_str();
  request.nShow = SW_SHOWNORMAL;
  const BOOL started = ShellExecuteExW(&request);
  // As ShellExecute reports it: a value of 32 or less is an error code.
  return started != FALSE && reinterpret_cast<INT_PTR>(request.hInstApp) > 32;
}
