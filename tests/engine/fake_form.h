#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "field_binding.h"
#include "form.h"

// A form that keeps field texts in memory and records what the compute
// command asks of its host, in order.
class FakeForm : public Form {
 public:
  struct SetText {
    int id;
    std::string text;
  };
  struct Focus {
    int id;
  };
  struct MessageId {
    unsigned id;
  };
  struct MessageText {
    std::string text;
  };
  using Event = std::variant<SetText, Focus, MessageId, MessageText>;

  FakeForm() {
    for (const FieldBinding& row : kFieldBindings) texts[row.controlId] = "0";
  }

  std::string GetFieldText(int id) const override { return texts.at(id); }
  void SetFieldText(int id, std::string_view text) override {
    if (texts.at(id) == text) return;
    texts[id] = std::string(text);
    events.push_back(SetText{id, std::string(text)});
  }
  void FocusField(int id) override { events.push_back(Focus{id}); }
  void ShowMessageById(unsigned id) override { events.push_back(MessageId{id}); }
  void ShowMessageText(std::string_view text) override {
    events.push_back(MessageText{std::string(text)});
  }

  // Sets texts as if typed by the user, without recording them.
  void Type(int id, std::string text) { texts.at(id) = std::move(text); }

  template <typename T>
  std::vector<T> Only() const {
    std::vector<T> out;
    for (const Event& e : events)
      if (const T* p = std::get_if<T>(&e)) out.push_back(*p);
    return out;
  }

  std::map<int, std::string> texts;
  std::vector<Event> events;
};
