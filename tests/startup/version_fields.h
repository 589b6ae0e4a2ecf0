#pragma once

#include <ostream>

// The version block's fields as the Linux build's ELF section spells them
// ("KEY=value"), with their values: both builds' readers check these, the
// section's (version_block_test.cpp) and the Windows resource's
// (version_resource_test.cpp).
struct Field {
  const char* name;
  const char* key;
  const char* value;
};

inline const Field kFields[] = {
    {"ResourceLanguage", "LANGUAGE", "0x0804"},
    {"FileVersion", "FILEVERSION", "1.0.0.1"},
    {"ProductVersion", "PRODUCTVERSION", "1.0.0.1"},
    {"FlagsMask", "FILEFLAGSMASK", "0x3F"},
    {"FlagsDebug", "FILEFLAGS", "0x1"},
    {"OsWindows32", "FILEOS", "0x4"},
    {"TypeApplication", "FILETYPE", "0x1"},
    {"StringTableBlock", "StringFileInfo.Block", "080404B0"},
    {"StringTableLanguage", "StringFileInfo.Language", "0x0804"},
    {"StringTableCodePage", "StringFileInfo.CodePage", "1200"},
    {"Comments", "StringFileInfo.Comments", ""},
    {"CompanyName", "StringFileInfo.CompanyName", ""},
    {"FileDescription", "StringFileInfo.FileDescription", "Torvane Microsoft 基础类应用程序"},
    {"FileVersionText", "StringFileInfo.FileVersion", "1, 0, 0, 1"},
    {"InternalName", "StringFileInfo.InternalName", "Torvane"},
    {"LegalTrademarks", "StringFileInfo.LegalTrademarks", ""},
    {"OriginalFilename", "StringFileInfo.OriginalFilename", "Torvane.EXE"},
    {"PrivateBuild", "StringFileInfo.PrivateBuild", ""},
    {"ProductName", "StringFileInfo.ProductName", "Torvane 应用程序"},
    {"ProductVersionText", "StringFileInfo.ProductVersion", "1, 0, 0, 1"},
    {"SpecialBuild", "StringFileInfo.SpecialBuild", ""},
};

// ctest lists each row by its name rather than by its bytes.
inline void PrintTo(const Field& c, std::ostream* out) {
  *out << c.name;
}
