#include "compute_command.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "fake_form.h"
#include "field_exchange.h"
#include "form_ids.h"

namespace {

using Texts = std::map<int, std::string>;

// The fourteen texts of a window, starting from all "0" and overriding some.
Texts Shown(const Texts& changes) {
  Texts all = FakeForm().texts;
  for (const auto& [id, text] : changes) all[id] = text;
  return all;
}

void TypeInputs(FakeForm& form, const char* kp, const char* t, const char* ti, const char* td) {
  form.Type(IDC_KP, kp);
  form.Type(IDC_T, t);
  form.Type(IDC_TI, ti);
  form.Type(IDC_TD, td);
}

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
  ASSERT_EQ(1u, form.events.size());
  EXPECT_EQ("Kp or T or Ti  can't be =0", form.Only(FakeForm::Kind::MessageText).at(0).text);
}

TEST(ComputeCommand, TypicalTuningFillsEveryField) {
  FakeForm form;
  CoefficientSet set;
  TypeInputs(form, "2", "0.1", "0.5", "0.05");
  RunComputeCommand(form, set);
  EXPECT_EQ(Shown(kTypicalResults), form.texts);
  EXPECT_TRUE(form.Only(FakeForm::Kind::MessageText).empty());
  EXPECT_TRUE(form.Only(FakeForm::Kind::MessageId).empty());
}

TEST(ComputeCommand, InputsComeBackInTheirNormalForm) {
  FakeForm form;
  CoefficientSet set;
  TypeInputs(form, " 2.00", "1e-1", ".5", "5D-2");
  RunComputeCommand(form, set);
  EXPECT_EQ(Shown(kTypicalResults), form.texts);
}

TEST(ComputeCommand, SecondClickWithTheSameInputsChangesNoText) {
  FakeForm form;
  CoefficientSet set;
  TypeInputs(form, "2", "0.1", "0.5", "0.05");
  RunComputeCommand(form, set);
  form.events.clear();
  RunComputeCommand(form, set);
  EXPECT_TRUE(form.Only(FakeForm::Kind::SetText).empty());
  EXPECT_EQ(Shown(kTypicalResults), form.texts);
}

TEST(ComputeCommand, RefusedInputEndsTheCommandLeavingEveryText) {
  FakeForm form;
  CoefficientSet set;
  form.Type(IDC_KP, "abc");
  RunComputeCommand(form, set);
  EXPECT_EQ(Shown({{IDC_KP, "abc"}}), form.texts);
  ASSERT_EQ(2u, form.events.size());
  EXPECT_EQ(IDS_ENTER_NUMBER, form.events[0].stringId);
  EXPECT_EQ(IDC_KP, form.events[1].controlId);
}

TEST(ComputeCommand, RefusedLaterInputKeepsEarlierResultsAndTypedTexts) {
  FakeForm form;
  CoefficientSet set;
  TypeInputs(form, "2", "0.1", "0.5", "0.05");
  RunComputeCommand(form, set);
  form.events.clear();
  form.Type(IDC_KP, "3");
  form.Type(IDC_T, "x");
  RunComputeCommand(form, set);
  Texts expected = Shown(kTypicalResults);
  expected[IDC_KP] = "3";
  expected[IDC_T] = "x";
  EXPECT_EQ(expected, form.texts);
  ASSERT_EQ(2u, form.events.size());
  EXPECT_EQ(IDS_ENTER_NUMBER, form.events[0].stringId);
  EXPECT_EQ(IDC_T, form.events[1].controlId);
}

TEST(ComputeCommand, NonFiniteResultsDoNotLockTheWindow) {
  FakeForm form;
  CoefficientSet set;
  TypeInputs(form, "1e400", "1", "1", "0");
  RunComputeCommand(form, set);
  EXPECT_EQ(Shown({{IDC_KP, "1.#INF"},
                   {IDC_T, "1"},
                   {IDC_TI, "1"},
                   {IDC_KI, "1.#INF"},
                   {IDC_KD, "-1.#IND"},
                   {IDC_A0, "1.#INF"},
                   {IDC_A1, "-1.#INF"},
                   {IDC_A2, "-1.#IND"}}),
            form.texts);
  form.Type(IDC_KP, "1");
  RunComputeCommand(form, set);
  EXPECT_EQ(Shown({{IDC_KP, "1"},
                   {IDC_T, "1"},
                   {IDC_TI, "1"},
                   {IDC_KI, "1"},
                   {IDC_A0, "2"},
                   {IDC_A1, "-1"},
                   {IDC_INV_KI, "1"},
                   {IDC_INV_A0, "0.5"},
                   {IDC_INV_A1, "-1"}}),
            form.texts);
  EXPECT_TRUE(form.Only(FakeForm::Kind::MessageId).empty());
}

TEST(ComputeCommand, InfiniteGainTimesACancelledBracketShowsTheIndefiniteNaN) {
  FakeForm form;
  CoefficientSet set;
  TypeInputs(form, "1e400", "1", "1", "-0.5");
  RunComputeCommand(form, set);
  // a1 = ((-1) * Kp) * 0; -(Kp * 0) would show "1.#QNAN".
  EXPECT_EQ(Shown({{IDC_KP, "1.#INF"},
                   {IDC_T, "1"},
                   {IDC_TI, "1"},
                   {IDC_TD, "-0.5"},
                   {IDC_KI, "1.#INF"},
                   {IDC_KD, "-1.#INF"},
                   {IDC_A0, "1.#INF"},
                   {IDC_A1, "-1.#IND"},
                   {IDC_A2, "-1.#INF"}}),
            form.texts);
}

TEST(ComputeCommand, RefusalByTheCalculationRewritesInputsThenWarns) {
  FakeForm form;
  CoefficientSet set;
  TypeInputs(form, "2", "0.1", "0.5", "0.05");
  RunComputeCommand(form, set);
  form.events.clear();
  form.Type(IDC_T, "0.000");
  form.Type(IDC_KP, "2.0");
  RunComputeCommand(form, set);
  Texts expected = Shown(kTypicalResults);
  expected[IDC_T] = "0";
  EXPECT_EQ(expected, form.texts);
  ASSERT_FALSE(form.events.empty());
  EXPECT_EQ(FakeForm::Kind::MessageText, form.events.back().kind);
}

TEST(ComputeCommand, ZeroDerivativeClearsItsReciprocals) {
  FakeForm form;
  CoefficientSet set;
  TypeInputs(form, "2", "1", "1", "1");
  RunComputeCommand(form, set);
  form.Type(IDC_TD, "0");
  RunComputeCommand(form, set);
  EXPECT_EQ(Shown({{IDC_KP, "2"},
                   {IDC_T, "1"},
                   {IDC_TI, "1"},
                   {IDC_KI, "2"},
                   {IDC_A0, "4"},
                   {IDC_A1, "-2"},
                   {IDC_INV_KI, "0.5"},
                   {IDC_INV_A0, "0.25"},
                   {IDC_INV_A1, "-0.5"}}),
            form.texts);
}

TEST(ExchangeFields, ReadTakesOnlyTheInputsInTableOrder) {
  FakeForm form;
  CoefficientSet set;
  form.Type(IDC_KI, "not read");
  form.Type(IDC_INV_A0, "not read");
  TypeInputs(form, "1", "2", "4", "3");
  ASSERT_TRUE(ExchangeFields(form, set, ExchangeDirection::Read));
  EXPECT_EQ(1, set.m_dKp);
  EXPECT_EQ(2, set.m_dT);
  EXPECT_EQ(4, set.m_dTi);
  EXPECT_EQ(3, set.m_dTd);
  EXPECT_EQ(0, set.m_dKi);

  // Td comes before Ti in the table: a refused Td leaves Ti unread.
  TypeInputs(form, "5", "6", "8", "bad");
  EXPECT_FALSE(ExchangeFields(form, set, ExchangeDirection::Read));
  EXPECT_EQ(5, set.m_dKp);
  EXPECT_EQ(6, set.m_dT);
  EXPECT_EQ(3, set.m_dTd);
  EXPECT_EQ(4, set.m_dTi);
  EXPECT_EQ(IDC_TD, form.Only(FakeForm::Kind::Focus).at(0).controlId);
}

}  // namespace
