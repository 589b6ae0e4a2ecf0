#pragma once

// What screen readers and magnifiers are told about a dialog window and the
// controls it is built of, through Qt's accessibility bridge.
//
// Qt's own interface for a line edit calls every one editable, even one that
// refuses edits: an EditControl's interface says which kind it is (an input
// is editable; a read-only field is read only and offers no editable text),
// and both keep their text, caret and selection (accessible_line_edit.h).
//
// Qt's own interfaces answer in device-independent pixels, which the bridge
// hands on unchanged, so at a scale factor (QT_SCALE_FACTOR, Xft.dpi) every
// control would be reported where it is not drawn. The interfaces of the
// platform's own windows, a DialogWindow and a message box, and of the
// static texts and icons, push buttons and edit controls in them, answer in
// the screen's own pixels. Menus keep Qt's interfaces.
//
// Installed once, by the entry point (and a test's main) right after the
// QApplication, before the first window is built.
void InstallDialogAccessibility();
