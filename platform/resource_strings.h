#pragma once

#include <QString>

// The string of that id from the string table; empty when there is none.
QString LoadResourceString(unsigned id);
