/*
 * ExpectRows passes each row to ReadsAs, which parses an exactly sized copy of the text and
 * compares the outcome with the expected one, using the Shown overloads to describe a mismatch.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "parse_exactly_sized.h"

// Results are compared bit for bit, so +0.0 and -0.0 differ.
inline std::uint64_t BitsOf(double d) {
  std::uint64_t u;
  std::memcpy(&u, &d, sizeof u);
  return u;
}

inline std::string Shown(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    // Unsigned, so a byte such as 0xB5 is not negative and prints as \xB5.
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7F && c != '"' && c != '\\') {
      out += c;
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", u);
      out += buf;
    }
  }
  return out + "\"";
}

inline std::string Shown(std::optional<double> result) {
  if (!result) return "refused";
  char buf[64];
  // The hex float and the raw bits tell apart neighbouring doubles that short decimals would show
  // alike.
  std::snprintf(buf, sizeof buf, "%a (bits %016llX)", *result,
                static_cast<unsigned long long>(BitsOf(*result)));
  return buf;
}

inline ::testing::AssertionResult ReadsAs(std::string_view text, std::optional<double> expected) {
  const std::optional<double> got = ParseExactlySized(text);
  // Both must be refused or both hold a value before either is dereferenced.
  const bool same =
      got.has_value() == expected.has_value() && (!got || BitsOf(*got) == BitsOf(*expected));
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << Shown(text) << " gave " << Shown(got) << ", expected " << Shown(expected);
}

inline constexpr std::optional<double> kRefused = std::nullopt;

// One named text and what it must read as (kRefused: refused).
struct Row {
  const char* name;
  std::string_view text;
  std::optional<double> result;
};

template <std::size_t N>
void ExpectRows(const Row (&rows)[N]) {
  // EXPECT_TRUE does not stop the loop, so one run reports every failing row by name.
  for (const Row& row : rows) EXPECT_TRUE(ReadsAs(row.text, row.result)) << row.name;
}
