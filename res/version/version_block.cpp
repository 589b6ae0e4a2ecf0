// The version block: the fixed file information and the one string table of
// the executable, as the Windows build carries them in its version resource
// (version_block.rc, from the same values in version_data.h). Here they
// travel in the ELF section "torvane_version", one NUL-terminated
// "key=value" line (UTF-8) per field, so that standard tools read them from
// the installed program:
//
//   readelf -p torvane_version Torvane
//   objcopy -O binary --only-section=torvane_version Torvane version.bin
//
// Numbers keep their Windows meaning: FILEFLAGS 0x1 is the debug flag of mask
// 0x3F, FILEOS 0x4 is 32-bit Windows, FILETYPE 0x1 is an application. The
// string table is language 0x0804 (Chinese, PRC) in code page 1200 (UTF-16
// there, hence block name 080404B0); empty entries are present and empty.

#include "version_data.h"

#define TORVANE_STRINGIFY(x) #x
#define TORVANE_TEXT(x) TORVANE_STRINGIFY(x)

// "retain" keeps the section through --gc-sections, "used" keeps the object
// although no code reads it.
__attribute__((section("torvane_version"), used, retain)) const char kVersionBlock[] =
    "LANGUAGE=" TORVANE_TEXT(TORVANE_VERSION_LANGUAGE) "\0"
    "FILEVERSION=" TORVANE_VERSION_DOTTED "\0"
    "PRODUCTVERSION=" TORVANE_VERSION_DOTTED "\0"
    "FILEFLAGSMASK=" TORVANE_TEXT(TORVANE_FILEFLAGSMASK) "\0"
    "FILEFLAGS=" TORVANE_TEXT(TORVANE_FILEFLAGS) "\0"
    "FILEOS=" TORVANE_TEXT(TORVANE_FILEOS) "\0"
    "FILETYPE=" TORVANE_TEXT(TORVANE_FILETYPE) "\0"
    "StringFileInfo.Block=" TORVANE_STRING_BLOCK "\0"
    "StringFileInfo.Language=" TORVANE_TEXT(TORVANE_VERSION_LANGUAGE) "\0"
    "StringFileInfo.CodePage=" TORVANE_TEXT(TORVANE_VERSION_CODEPAGE) "\0"
    "StringFileInfo.Comments=" TORVANE_COMMENTS "\0"
    "StringFileInfo.CompanyName=" TORVANE_COMPANY_NAME "\0"
    "StringFileInfo.FileDescription=" TORVANE_FILE_DESCRIPTION "\0"
    "StringFileInfo.FileVersion=" TORVANE_FILE_VERSION_TEXT "\0"
    "StringFileInfo.InternalName=" TORVANE_INTERNAL_NAME "\0"
    "StringFileInfo.LegalTrademarks=" TORVANE_LEGAL_TRADEMARKS "\0"
    "StringFileInfo.OriginalFilename=" TORVANE_ORIGINAL_FILENAME "\0"
    "StringFileInfo.PrivateBuild=" TORVANE_PRIVATE_BUILD "\0"
    "StringFileInfo.ProductName=" TORVANE_PRODUCT_NAME "\0"
    "StringFileInfo.ProductVersion=" TORVANE_PRODUCT_VERSION_TEXT "\0"
    "StringFileInfo.SpecialBuild=" TORVANE_SPECIAL_BUILD;
