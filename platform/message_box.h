#pragma once

#include <QString>

class QWidget;

// A modal warning box with the text and one "确定" button, titled with the
// application title and owned by owner, which takes no input while it is
// open. Returns IDOK once the box is dismissed (Enter, Space, Escape or the
// button).
int AfxMessageBox(const QString& text, QWidget* owner);
