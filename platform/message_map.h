#pragma once

#include <array>
#include <cstddef>

#include "win_defs.h"

// A message table: which message, or which command id and notification, goes
// to which handler of class T. Each class keeps its table as data beside it
// and dispatches through it before handing the message to its base class.
//
// Entries are made by the functions below, one per kind of message, each
// taking the handler with the signature that message needs, so a handler of
// the wrong shape fails to compile.
template <class T>
struct MessageEntry {
  unsigned message;
  unsigned code;  // notification, for WM_COMMAND
  unsigned firstId;
  unsigned lastId;
  void (T::*onPlain)() = nullptr;
  void (T::*onSysCommand)(unsigned id, LPARAM param) = nullptr;
  HICON (T::*onQueryIcon)() = nullptr;
};

template <class T>
constexpr MessageEntry<T> OnCommandEntry(unsigned id, unsigned code, void (T::*handler)()) {
  MessageEntry<T> entry{WM_COMMAND, code, id, id};
  entry.onPlain = handler;
  return entry;
}

template <class T>
constexpr MessageEntry<T> OnButtonClickedEntry(int id, void (T::*handler)()) {
  return OnCommandEntry<T>(static_cast<unsigned>(id), BN_CLICKED, handler);
}

template <class T>
constexpr MessageEntry<T> OnPaintEntry(void (T::*handler)()) {
  MessageEntry<T> entry{WM_PAINT, 0, 0, 0};
  entry.onPlain = handler;
  return entry;
}

template <class T>
constexpr MessageEntry<T> OnSysCommandEntry(void (T::*handler)(unsigned, LPARAM)) {
  MessageEntry<T> entry{WM_SYSCOMMAND, 0, 0, 0};
  entry.onSysCommand = handler;
  return entry;
}

template <class T>
constexpr MessageEntry<T> OnQueryDragIconEntry(HICON (T::*handler)()) {
  MessageEntry<T> entry{WM_QUERYDRAGICON, 0, 0, 0};
  entry.onQueryIcon = handler;
  return entry;
}

// Runs the first entry of the table that matches the message; false when none.
template <class T, std::size_t N>
bool DispatchMessageMap(T& target, const std::array<MessageEntry<T>, N>& table, const Message& msg,
                        LRESULT& result) {
  for (const MessageEntry<T>& entry : table) {
    if (entry.message != msg.message) continue;
    if (msg.message == WM_COMMAND &&
        (msg.id < entry.firstId || msg.id > entry.lastId || msg.code != entry.code)) {
      continue;
    }
    if (entry.onPlain) {
      (target.*entry.onPlain)();
    } else if (entry.onSysCommand) {
      (target.*entry.onSysCommand)(msg.id, msg.param);
    } else if (entry.onQueryIcon) {
      result = reinterpret_cast<LRESULT>((target.*entry.onQueryIcon)());
    }
    return true;
  }
  return false;
}
