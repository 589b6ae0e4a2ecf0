#pragma once

#include <optional>
#include <tuple>
#include <variant>

#include "message.h"

// A message table: which message, or which command id and notification, goes
// to which handler of class T. Each class keeps its table as data inside its
// OnWndMsg (or OnCmdMsg), where its protected handlers can be named, and
// dispatches through it before handing the message to its base class.
//
// A table is a tuple of entries, tried in order. Each entry is made by the
// maker of its kind, which takes the handler with the signature that kind
// needs, so a handler of the wrong shape fails to compile; its Run reads the
// fields of its own kind only. Run answers the message's result when the
// entry takes it (0 for a handler that answers nothing) and none for any
// other message.

// WM_COMMAND from one id with one notification.
template <class T>
struct CommandEntry {
  unsigned id;
  unsigned code;
  void (T::*handler)();

  std::optional<MessageResult> Run(T& target, const Message& msg) const {
    const auto* command = std::get_if<CommandMessage>(&msg);
    if (!command || command->id != id || command->code != code) return std::nullopt;
    (target.*handler)();
    return MessageResult(LRESULT{0});
  }
};

template <class T>
constexpr CommandEntry<T> OnCommandEntry(unsigned id, unsigned code, void (T::*handler)()) {
  return {id, code, handler};
}

template <class T>
constexpr CommandEntry<T> OnButtonClickedEntry(int id, void (T::*handler)()) {
  return OnCommandEntry<T>(static_cast<unsigned>(id), BN_CLICKED, handler);
}

// WM_SYSCOMMAND, any command.
template <class T>
struct SysCommandEntry {
  void (T::*handler)(unsigned id, LPARAM param);

  std::optional<MessageResult> Run(T& target, const Message& msg) const {
    const auto* command = std::get_if<SysCommandMessage>(&msg);
    if (!command) return std::nullopt;
    (target.*handler)(command->command, command->param);
    return MessageResult(LRESULT{0});
  }
};

template <class T>
constexpr SysCommandEntry<T> OnSysCommandEntry(void (T::*handler)(unsigned, LPARAM)) {
  return {handler};
}

// WM_PAINT.
template <class T>
struct PaintEntry {
  void (T::*handler)();

  std::optional<MessageResult> Run(T& target, const Message& msg) const {
    if (!std::holds_alternative<PaintMessage>(msg)) return std::nullopt;
    (target.*handler)();
    return MessageResult(LRESULT{0});
  }
};

template <class T>
constexpr PaintEntry<T> OnPaintEntry(void (T::*handler)()) {
  return {handler};
}

// Runs the first entry of the table that takes the message and answers its
// result; none when no entry takes it.
template <class T, class... Entries>
std::optional<MessageResult> DispatchMessageMap(T& target, const std::tuple<Entries...>& table,
                                                const Message& msg) {
  std::optional<MessageResult> answer;
  std::apply([&](const Entries&... entry) { (void)((answer = entry.Run(target, msg)) || ...); },
             table);
  return answer;
}
