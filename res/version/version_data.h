/* The version block's values, the one source of both forms the executable
   carries: the ELF section on Linux (version_block.cpp) and the Windows
   version resource (version_block.rc). Plain preprocessor definitions, so
   that the resource compiler reads them as the C++ compiler does; strings
   are UTF-8. */
#ifndef TORVANE_VERSION_DATA_H
#define TORVANE_VERSION_DATA_H

/* The numbers, as the resource compiler takes them (comma-separated) and as
   the ELF section spells them. */
#define TORVANE_VERSION_NUMBERS 1, 0, 0, 1
#define TORVANE_VERSION_DOTTED "1.0.0.1"

/* Fixed file information: the debug flag of mask 0x3F, 32-bit Windows, an
   application. */
#define TORVANE_FILEFLAGSMASK 0x3F
#define TORVANE_FILEFLAGS 0x1
#define TORVANE_FILEOS 0x4
#define TORVANE_FILETYPE 0x1

/* The one string table: Chinese (PRC) in code page 1200 (UTF-16). */
#define TORVANE_VERSION_LANGUAGE 0x0804
#define TORVANE_VERSION_CODEPAGE 1200
#define TORVANE_STRING_BLOCK "080404B0"

#define TORVANE_COMMENTS ""
#define TORVANE_COMPANY_NAME ""
#define TORVANE_FILE_DESCRIPTION "Torvane Microsoft 基础类应用程序"
#define TORVANE_FILE_VERSION_TEXT "1, 0, 0, 1"
#define TORVANE_INTERNAL_NAME "Torvane"
#define TORVANE_LEGAL_TRADEMARKS ""
#define TORVANE_ORIGINAL_FILENAME "Torvane.EXE"
#define TORVANE_PRIVATE_BUILD ""
#define TORVANE_PRODUCT_NAME "Torvane 应用程序"
#define TORVANE_PRODUCT_VERSION_TEXT "1, 0, 0, 1"
#define TORVANE_SPECIAL_BUILD ""

#endif
