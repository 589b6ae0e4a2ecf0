/*
 * Runs the installed message filter in death-test child processes, since one case ends by _exit
 * and the other by qFatal, and matches the child's whole standard error as well as its exit
 * status.
 */
#include "qt_message_filter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QtGlobal>

namespace {

TEST(QtMessageFilterDeathTest, OrdinaryMessagesAreDropped) {
  EXPECT_EXIT(
      {
        InstallQtMessageFilter("calc");
        qDebug("debug");
        qInfo("info");
        qWarning("QFont::fromString: Invalid description");
        qCritical("critical");
        _exit(0);
      },
      testing::ExitedWithCode(0), "^$");
}

TEST(QtMessageFilterDeathTest, FatalMessageIsAFailedStart) {
  EXPECT_EXIT(
      {
        InstallQtMessageFilter("calc.v2");
        qFatal("could not connect to display");
      },
      testing::ExitedWithCode(255), "^calc.v2: cannot initialise the window system\n$");
}

}  // namespace
