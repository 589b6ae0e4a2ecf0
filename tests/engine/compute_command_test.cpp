/*
 * Runs the compute command against an in-memory form and checks the texts it leaves and the
 * messages and focus changes it asks for. Inputs are typed straight into the form's texts, the
 * command reads them into a CoefficientSet and writes back, and the form logs each changed text,
 * message and focus move in order. One table covers a single click on a fresh window; a second
 * covers two clicks that share one form and one set, so that leftovers of the first would show.
 * The last test calls the field exchange directly to pin its reading order.
 */
#include "compute_command.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <ostream>
#include <string>

#include "fake_form.h"
#include "field_exchange.h"
#include "form_ids.h"

namespace {

using Texts = std::map<int, std::string>;

// The fourteen texts of a window, starting from all "0" and overriding some.
Texts Shown(const Texts& changes) {
  // A new FakeForm holds "0" for every bound field. The tests compare whole maps, so a field left
  // out of the changes is still checked: it must read exactly "0".
  Texts all = FakeForm().texts;
  for (const auto& [id, text] : changes) all[id] = text;
  return all;
}

using Inputs = std::array<const char*, 4>;  // Kp, T, Ti, Td

void TypeInputs(FakeForm& form, const Inputs& inputs) {
  form.Type(IDC_KP, inputs[0]);
  form.Type(IDC_T, inputs[1]);
  form.Type(IDC_TI, inputs[2]);
  form.Type(IDC_TD, inputs[3]);
}

void ExpectNoMessage(const FakeForm& form) {
  EXPECT_TRUE(form.Only(FakeForm::Kind::MessageText).empty());
  EXPECT_TRUE(form.Only(FakeForm::Kind::MessageId).empty());
}

const Inputs kTypicalInputs = {{"2", "0.1", "0.5", "0.05"}};

// With these inputs Ki = 2 * 0.1 / 0.5 = 0.4, Kd = 2 * 0.05 / 0.1 = 1, a0 = 2 * (1 + 0.2 + 0.5) =
// 3.4 and a1 = -2 * (1 + 2 * 0.5) = -4. 1 / 3.4 is shown to fifteen significant digits.
const Texts kTypicalResults = {
    {IDC_KP, "2"},         {IDC_T, "0.1"},    {IDC_TI, "0.5"},
    {IDC_TD, "0.05"},      {IDC_KI, "0.4"},   {IDC_KD, "1"},
    {IDC_A0, "3.4"},       {IDC_A1, "-4"},    {IDC_A2, "1"},
    {IDC_INV_KI, "2.5"},   {IDC_INV_KD, "1"}, {IDC_INV_A0, "0.294117647058824"},
    {IDC_INV_A1, "-0.25"}, {IDC_INV_A2, "1"},
};

TEST(ComputeCommand, FreshWindowIsRefusedWithItsMessageAndKeepsItsZeros) {
  FakeForm form;
  CoefficientSet set;
  RunComputeCommand(form, set);
  EXPECT_EQ(Shown({}), form.texts);
  // The message is the only event: FakeForm does not record the writing of a text that is already
  // there, so "0" over "0" leaves no trace.
  ASSERT_EQ(1u, form.events.size());
  EXPECT_EQ("Kp or T or Ti  can't be =0", form.Only(FakeForm::Kind::MessageText).at(0).text);
}

TEST(ComputeCommand, RefusedInputEndsTheCommandLeavingEveryText) {
  FakeForm form;
  CoefficientSet set;
  form.Type(IDC_KP, "abc");
  RunComputeCommand(form, set);
  EXPECT_EQ(Shown({{IDC_KP, "abc"}}), form.texts);
  // The order counts: first the message, then the focus on the refused field.
  ASSERT_EQ(2u, form.events.size());
  EXPECT_EQ(IDS_ENTER_NUMBER, form.events[0].stringId);
  EXPECT_EQ(IDC_KP, form.events[1].controlId);
}

struct OneClickCase {
  const char* name;
  Inputs typed;
  Texts shown;  // the texts that are not "0" after the click
};

// One click on a fresh window: every text it shows, and no message.
const OneClickCase kOneClickCases[] = {
    {"TypicalTuningFillsEveryField", kTypicalInputs, kTypicalResults},
    {"InputsComeBackInTheirNormalForm", {{" 2.00", "1e-1", ".5", "5D-2"}}, kTypicalResults},
    {"NonFiniteResultsShowTheirOwnTexts",
     {{"1e400", "1", "1", "0"}},
     {{IDC_KP, "1.#INF"},
      {IDC_T, "1"},
      {IDC_TI, "1"},
      {IDC_KI, "1.#INF"},
      {IDC_KD, "-1.#IND"},
      {IDC_A0, "1.#INF"},
      {IDC_A1, "-1.#INF"},
      {IDC_A2, "-1.#IND"}}},
    // a1 = ((-1) * Kp) * 0; -(Kp * 0) would show "1.#QNAN".
    {"InfiniteGainTimesACancelledBracketShowsTheIndefiniteNaN",
     {{"1e400", "1", "1", "-0.5"}},
     {{IDC_KP, "1.#INF"},
      {IDC_T, "1"},
      {IDC_TI, "1"},
      {IDC_TD, "-0.5"},
      {IDC_KI, "1.#INF"},
      {IDC_KD, "-1.#INF"},
      {IDC_A0, "1.#INF"},
      {IDC_A1, "-1.#IND"},
      {IDC_A2, "-1.#INF"}}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// row type. Without it a failing row would be printed as raw bytes.
void PrintTo(const OneClickCase& row, std::ostream* out) {
  *out << row.name;
}

class OneClick : public testing::TestWithParam<OneClickCase> {};

TEST_P(OneClick, ShowsEveryTextWithoutAMessage) {
  const OneClickCase& c = GetParam();
  FakeForm form;
  CoefficientSet set;
  TypeInputs(form, c.typed);
  RunComputeCommand(form, set);
  EXPECT_EQ(Shown(c.shown), form.texts);
  ExpectNoMessage(form);
}

// The row names become parts of test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(ComputeCommand, OneClick, testing::ValuesIn(kOneClickCases),
                         [](const auto& row) { return std::string(row.param.name); });

// What the second click answers besides the texts it leaves.
enum class Answer {
  Quiet,          // no message
  WritesNothing,  // no message and no text written
  RefusesField,   // "enter a number", then the focus on the refused field
  Warns,          // ends on a message text
};

struct SecondClickCase {
  const char* name;
  Inputs first;   // typed before the first click
  Texts changes;  // typed between the clicks
  Texts shown;    // the texts that are not "0" after the second click
  Answer answer;
  int refused = 0;  // the field of a RefusesField answer
};

// Typical results with some texts replaced.
Texts TypicalWith(const Texts& changes) {
  // Changes a copy, so the shared table stays as it is for the other rows.
  Texts texts = kTypicalResults;
  for (const auto& [id, text] : changes) texts[id] = text;
  return texts;
}

// A click, some typing and a second click on the same window.
const SecondClickCase kSecondClickCases[] = {
    {"SecondClickWithTheSameInputsChangesNoText",
     kTypicalInputs,
     {},
     kTypicalResults,
     Answer::WritesNothing},
    {"RefusedLaterInputKeepsEarlierResultsAndTypedTexts",
     kTypicalInputs,
     {{IDC_KP, "3"}, {IDC_T, "x"}},
     TypicalWith({{IDC_KP, "3"}, {IDC_T, "x"}}),
     Answer::RefusesField,
     IDC_T},
    {"NonFiniteResultsDoNotLockTheWindow",
     {{"1e400", "1", "1", "0"}},
     {{IDC_KP, "1"}},
     {{IDC_KP, "1"},
      {IDC_T, "1"},
      {IDC_TI, "1"},
      {IDC_KI, "1"},
      {IDC_A0, "2"},
      {IDC_A1, "-1"},
      {IDC_INV_KI, "1"},
      {IDC_INV_A0, "0.5"},
      {IDC_INV_A1, "-1"}},
     Answer::Quiet},
    {"RefusalByTheCalculationRewritesInputsThenWarns",
     kTypicalInputs,
     {{IDC_T, "0.000"}, {IDC_KP, "2.0"}},
     TypicalWith({{IDC_T, "0"}}),
     Answer::Warns},
    {"ZeroDerivativeClearsItsReciprocals",
     {{"2", "1", "1", "1"}},
     {{IDC_TD, "0"}},
     {{IDC_KP, "2"},
      {IDC_T, "1"},
      {IDC_TI, "1"},
      {IDC_KI, "2"},
      {IDC_A0, "4"},
      {IDC_A1, "-2"},
      {IDC_INV_KI, "0.5"},
      {IDC_INV_A0, "0.25"},
      {IDC_INV_A1, "-0.5"}},
     Answer::Quiet},
};

void PrintTo(const SecondClickCase& row, std::ostream* out) {
  *out << row.name;
}

class SecondClick : public testing::TestWithParam<SecondClickCase> {};

TEST_P(SecondClick, LeavesItsTextsAndAnswers) {
  const SecondClickCase& c = GetParam();
  FakeForm form;
  CoefficientSet set;
  TypeInputs(form, c.first);
  RunComputeCommand(form, set);
  // From here the log describes the second click alone, while the texts and the set carry over
  // from the first.
  form.events.clear();
  for (const auto& [id, text] : c.changes) form.Type(id, text);
  RunComputeCommand(form, set);
  EXPECT_EQ(Shown(c.shown), form.texts);
  switch (c.answer) {
    case Answer::WritesNothing:
      // Equal texts are not logged, so an empty list means that no text changed. The case then
      // falls through, as it must be free of messages too.
      EXPECT_TRUE(form.Only(FakeForm::Kind::SetText).empty());
      [[fallthrough]];
    case Answer::Quiet:
      ExpectNoMessage(form);
      break;
    case Answer::RefusesField:
      ASSERT_EQ(2u, form.events.size());
      EXPECT_EQ(IDS_ENTER_NUMBER, form.events[0].stringId);
      EXPECT_EQ(c.refused, form.events[1].controlId);
      break;
    case Answer::Warns:
      // Normalised inputs may be logged before the warning, such as "2.0" becoming "2", so only
      // the last event is checked. The assertion keeps back() off an empty list.
      ASSERT_FALSE(form.events.empty());
      EXPECT_EQ(FakeForm::Kind::MessageText, form.events.back().kind);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(ComputeCommand, SecondClick, testing::ValuesIn(kSecondClickCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ExchangeFields, ReadTakesOnlyTheInputsInTableOrder) {
  FakeForm form;
  CoefficientSet set;
  // These result fields hold no numbers, so the read would be refused if it parsed them.
  form.Type(IDC_KI, "not read");
  form.Type(IDC_INV_A0, "not read");
  // Typed as Kp, T, Ti, Td, so Ti is 4 and Td is 3; the distinct values would reveal a swap.
  TypeInputs(form, {{"1", "2", "4", "3"}});
  ASSERT_TRUE(ExchangeFields(form, set, ExchangeDirection::Read));
  EXPECT_EQ(1, set.m_dKp);
  EXPECT_EQ(2, set.m_dT);
  EXPECT_EQ(4, set.m_dTi);
  EXPECT_EQ(3, set.m_dTd);
  EXPECT_EQ(0, set.m_dKi);

  // Td comes before Ti in the table: a refused Td leaves Ti unread.
  TypeInputs(form, {{"5", "6", "8", "bad"}});
  EXPECT_FALSE(ExchangeFields(form, set, ExchangeDirection::Read));
  // Kp and T were stored before the refusal and are not rolled back. Td keeps its earlier 3, and
  // Ti its 4 although the 8 typed for it is a valid number.
  EXPECT_EQ(5, set.m_dKp);
  EXPECT_EQ(6, set.m_dT);
  EXPECT_EQ(3, set.m_dTd);
  EXPECT_EQ(4, set.m_dTi);
  EXPECT_EQ(IDC_TD, form.Only(FakeForm::Kind::Focus).at(0).controlId);
}

}  // namespace
