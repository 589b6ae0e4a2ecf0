#pragma once

#include <QString>
#include <string_view>

// The application title: the title of every message box. The entry point
// sets it once at start-up.
const QString& AfxGetAppTitle();
void AfxSetAppTitle(const QString& title);

// A file's name without its directory and without its last extension:
// "/usr/bin/Torvane" gives "Torvane", "calc.v2.bin" gives "calc.v2".
QString AppTitleFromPath(std::string_view path);
