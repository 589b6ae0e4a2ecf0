#pragma once

// Qt's own accessible interface for a line edit calls every one editable,
// even one that refuses edits. Installed once, this gives each EditControl
// an interface that says which kind it is: an input is editable, a
// read-only field is read only and offers no editable text, and both keep
// their text, caret and selection for screen readers.
void InstallEditControlAccessibility();
