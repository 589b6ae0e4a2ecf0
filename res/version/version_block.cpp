// The version block: the fixed file information and the one string table of
// the executable, as the Windows build carried them in its resources. Here
// they travel in the ELF section "torvane_version", one NUL-terminated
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

// "retain" keeps the section through --gc-sections, "used" keeps the object
// although no code reads it.
__attribute__((section("torvane_version"), used, retain)) const char kVersionBlock[] =
    "LANGUAGE=0x0804\0"
    "FILEVERSION=1.0.0.1\0"
    "PRODUCTVERSION=1.0.0.1\0"
    "FILEFLAGSMASK=0x3F\0"
    "FILEFLAGS=0x1\0"
    "FILEOS=0x4\0"
    "FILETYPE=0x1\0"
    "StringFileInfo.Block=080404B0\0"
    "StringFileInfo.Language=0x0804\0"
    "StringFileInfo.CodePage=1200\0"
    "StringFileInfo.Comments=\0"
    "StringFileInfo.CompanyName=\0"
    "StringFileInfo.FileDescription=Torvane Microsoft 基础类应用程序\0"
    "StringFileInfo.FileVersion=1, 0, 0, 1\0"
    "StringFileInfo.InternalName=Torvane\0"
    "StringFileInfo.LegalTrademarks=\0"
    "StringFileInfo.OriginalFilename=Torvane.EXE\0"
    "StringFileInfo.PrivateBuild=\0"
    "StringFileInfo.ProductName=Torvane 应用程序\0"
    "StringFileInfo.ProductVersion=1, 0, 0, 1\0"
    "StringFileInfo.SpecialBuild=";
