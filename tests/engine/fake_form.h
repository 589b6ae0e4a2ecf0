#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "field_binding.h"
#include "form.h"

// A form that keeps field texts in memory and records what the compute
// command asks of its host, in order.
class FakeForm : public Form {
 public:
  enum class Kind { SetText, Focus, MessageId, MessageText };
  struct Event {
    Kind kind;
    int controlId = 0;      // SetText, Focus
    unsigned stringId = 0;  // MessageId
    std::string text;       // SetText, MessageText
  };

  FakeForm() {
    for (const FieldBinding& row : kFieldBindings) texts[row.controlId] = "0";
  }

  std::string GetFieldText(int id) const override { return texts.at(id); }
  void SetFieldText(int id, std::string_view text) override {
    if (texts.at(id) == text) return;
    texts[id] = std::string(text);
    events.push_back({Kind::SetText, id, 0, std::string(text)});
  }
  void FocusField(int id) override { events.push_back({Kind::Focus, id, 0, {}}); }
  void ShowMessageById(unsigned id) override { events.push_back({Kind::MessageId, 0, id, {}}); }
  void ShowMessageText(std::string_view text) override {
    events.push_back({Kind::MessageText, 0, 0, std::string(text)});
  }

  // Sets a text as if typed by the user, without recording it.
  void Type(int id, std::string text) { texts.at(id) = std::move(text); }

  std::vector<Event> Only(Kind kind) const {
    std::vector<Event> out;
    for (const Event& e : events)
      if (e.kind == kind) out.push_back(e);
    return out;
  }

  std::map<int, std::string> texts;
  std::vector<Event> events;
};
