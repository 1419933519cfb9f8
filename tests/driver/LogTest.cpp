/*
 * Checks the file logger: Log writes a line with the time, the level name and the printf-expanded
 * message, Write adds raw formatted text, opening a path again appends, and a path in a missing
 * folder leaves the log closed.
 */
#include <gtest/gtest.h>

#include <regex>

#include "driver/Log.h"
#include "tests/common/Fixtures.h"

using kavi_test::ReadText;
using kavi_test::TempFolder;

TEST(Log, LinesCarryTimeLevelAndExpandedMessage) {
  TempFolder tmp;
  std::string path = tmp / "VURErOzev.log";
  {
    // The logger is scoped so that it is destroyed before the file is read back.
    CLog log;
    log.Open(path);
    log.Log(LOG_INFO, "Begin call Pdf2Word function.");
    log.Log(LOG_CRITCAL, "page %d of %s", 3, "doc");
    log.Log(LOG_WARNING, "w");
    log.Log(LOG_ERROR, "e");
    // Levels 0 and 5 have no line in the expected text, and regex_match must cover the whole file,
    // so these calls must write nothing.
    log.Log(0, "level zero");
    log.Log(5, "level five");
    log.Write("raw %d\n", 7);
  }
  std::string text = ReadText(path);
  std::regex expected(
      "time: \\d{1,2}:\\d{1,2}:\\d{1,2}  INFO  Begin call Pdf2Word function\\.\n"
      "time: \\d{1,2}:\\d{1,2}:\\d{1,2}  CRITCAL  page 3 of doc\n"
      "time: [0-9:]+  WARNING  w\n"
      "time: [0-9:]+  ERROR  e\n"
      "raw 7\n");
  EXPECT_TRUE(std::regex_match(text, expected)) << text;
}

TEST(Log, SecondOpenAppendsAndMissingFolderWritesNothing) {
  TempFolder tmp;
  std::string path = tmp / "app.log";
  for (int run = 0; run < 2; ++run) {
    CLog log;
    log.Open(path);
    log.Log(LOG_CRITCAL, "Begin rocord log ...");
  }
  std::string text = ReadText(path);
  size_t first = text.find("Begin rocord log ...");
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(text.find("Begin rocord log ...", first + 1), std::string::npos);

  CLog closed;
  closed.Open(tmp / "no-such-folder/app.log");
  EXPECT_FALSE(closed.IsOpen());
  closed.Log(LOG_INFO, "nothing");  // must not crash
}
