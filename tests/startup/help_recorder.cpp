// Stands in for the program an association opens a file with: writes the
// arguments it was given (as the C runtime splits its command line), one
// UTF-8 line each, to "opened.record" beside itself.
#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv) {
  std::wstring record = std::wstring(argv[0]);
  record = record.substr(0, record.find_last_of(L"\\/") + 1) + L"opened.record";
  std::string lines;
  for (int i = 1; i < argc; ++i) {
    char buffer[4096];
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, buffer, sizeof buffer, nullptr, nullptr);
    if (length > 0) lines.append(buffer, static_cast<std::size_t>(length - 1));
    lines += '\n';
  }
  FILE* out = _wfopen((record + L".part").c_str(), L"wb");
  if (!out) return 1;
  std::fwrite(lines.data(), 1, lines.size(), out);
  std::fclose(out);
  // Complete once it appears under its name.
  return MoveFileW((record + L".part").c_str(), record.c_str()) ? 0 : 1;
}
