// Both conversions under a comma locale: the C library's and the C++
// global locale are switched inside this process, and nothing may change.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <optional>
#include <stdexcept>
#include <string>

#include "format_number.h"
#include "parse_examples.h"
#include "parse_expect.h"

namespace {

// The system's name for it, and whether the C++ library has named locales
// at all (mingw-w64's knows "C" alone), come from the build.
constexpr const char* kCommaLocale = TORVANE_COMMA_LOCALE;
constexpr bool kCxxNamedLocales = TORVANE_CXX_NAMED_LOCALES;

// Puts both locales back to "C" however the test ends.
struct CLocaleRestorer {
  ~CLocaleRestorer() {
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
  }
};

TEST(ConversionLocale, CommaLocaleChangesNothing) {
  CLocaleRestorer restore;
  ASSERT_NE(std::setlocale(LC_ALL, kCommaLocale), nullptr)
      << kCommaLocale << " is missing: scripts/install-deps.sh generates it";
  if (kCxxNamedLocales) {
    try {
      std::locale::global(std::locale(kCommaLocale));
    } catch (const std::runtime_error& e) {
      FAIL() << kCommaLocale << " is missing for C++: " << e.what();
    }
  }
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");

  ExpectRows(parse_examples::kRows);
  EXPECT_TRUE(ReadsAs("1,5", std::nullopt));

  const struct {
    double value;
    const char* text;
  } formats[] = {
      {0.5, "0.5"},
      {123456.789, "123456.789"},
      {-2.5e-10, "-2.5e-010"},
      {1e15, "1e+015"},
  };
  for (const auto& f : formats) {
    EXPECT_EQ(std::string(number_conversion::FormatNumber(f.value).view()), f.text);
  }
}

}  // namespace
