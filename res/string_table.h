#pragma once

#include <string_view>

// The string of that id from the program's string table (UTF-8), or an empty
// view when there is none.
std::string_view FindResourceString(unsigned id);
