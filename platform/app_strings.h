#pragma once

#include <QString>

// What the application says in its own words: its title, which every message
// box carries, and the strings of its string table. Nothing here knows of a
// window.

// The application title. The entry point sets it once at start-up, from the
// executable's file name (AppTitleFromExePath).
const QString& AfxGetAppTitle();
void AfxSetAppTitle(const QString& title);

// The string of that id from the string table; empty when there is none.
QString LoadResourceString(unsigned id);
