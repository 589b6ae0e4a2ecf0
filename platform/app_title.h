#pragma once

#include <QString>

// The application title: the title of every message box. The entry point
// sets it once at start-up, from the executable's file name
// (AppTitleFromExePath).
const QString& AfxGetAppTitle();
void AfxSetAppTitle(const QString& title);
