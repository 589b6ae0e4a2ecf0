#pragma once

// The standard command and string ids that the dialogs and the application
// share with the platform layer.

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

constexpr unsigned ID_HELP = 0xE146;  // F1: the help command, routed to the application

constexpr unsigned IDS_HELP_FAILED = 0xF107;  // "启动帮助失败。"
// IDS_ENTER_NUMBER (0xF111) is the form's (form_ids.h).
