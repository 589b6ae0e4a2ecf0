/*
 * Checks the wording of a failed start's line and, in a child process, that ending on it writes
 * that line alone and exits with 255.
 */
#include "start_failure.h"

#include <gtest/gtest.h>

#include "os.h"

namespace {

TEST(StartFailure, LineNamesTheApplicationAndTheReason) {
  EXPECT_EQ("calc: cannot open an X display (DISPLAY unset or unreachable)\n",
            StartFailureLine("calc", kNoDisplayReason));
}

TEST(StartFailureDeathTest, EndsWithStatus255AndOnlyTheLine) {
  EXPECT_EXIT(EndFailedStart("Torvane", kNoMainWindowReason), testing::ExitedWithCode(255),
              "^Torvane: cannot create the main window\n$");
}

}  // namespace
