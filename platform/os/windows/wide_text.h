#pragma once

#include <string>
#include <string_view>

// The program's UTF-8 texts and paths as Windows' UTF-16 and back.
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);
