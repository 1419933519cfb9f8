#pragma once
// The program's log: one appended text file, one line per event.

#include <cstdio>
#include <string>

enum LogLevel { LOG_INFO = 1, LOG_CRITCAL = 2, LOG_WARNING = 3, LOG_ERROR = 4 };

class CLog {
public:
  CLog() = default;
  virtual ~CLog();

  // Writes the formatted text alone (no time, no level) and flushes.
  virtual void Write(const char *format, ...) __attribute__((format(printf, 2, 3)));
  // Writes "time: H:M:S  LEVEL  message\n" when level is 1-4 and at least the minimum.
  virtual void Log(int level, const char *format, ...) __attribute__((format(printf, 3, 4)));

  void Open(const std::string &path);
  bool IsOpen() const { return m_pFile != nullptr; }

private:
  std::string m_strPath;
  FILE *m_pFile = nullptr;
  int m_nMinLevel = LOG_INFO;
};

extern CLog g_log;
// "<program folder>/log/VURErOzev.log"
std::string DefaultLogPath();
