/*
 * Writes the process-wide log file. Open appends to the given path, Write puts raw text, and Log
 * adds the local time and level name before the message. Each write is flushed, and nothing is
 * written until Open succeeds.
 */
#include "driver/Log.h"

#include <cstdarg>
#include <ctime>

#include "platform/Paths.h"

CLog g_log;

namespace {
const char *LevelName(int level) {
  switch (level) {
    case LOG_INFO: return "INFO";
    case LOG_CRITCAL: return "CRITCAL";
    case LOG_WARNING: return "WARNING";
    case LOG_ERROR: return "ERROR";
    default: return nullptr;
  }
}
}  // namespace

std::string DefaultLogPath() { return ProgramFolder() + "/log/VURErOzev.log"; }

CLog::~CLog() {
  if (m_pFile) fclose(m_pFile);
}

void CLog::Open(const std::string &path) {
  m_strPath = path;
  if (m_pFile) fclose(m_pFile);
  m_pFile = fopen(path.c_str(), "a+");
  // "a+" keeps earlier lines; "w+" is tried only when the file cannot be opened for appending.
  if (!m_pFile) m_pFile = fopen(path.c_str(), "w+");
}

void CLog::Write(const char *format, ...) {
  if (!m_pFile) return;
  va_list args;
  va_start(args, format);
  vfprintf(m_pFile, format, args);
  va_end(args);
  fflush(m_pFile);
}

void CLog::Log(int level, const char *format, ...) {
  const char *name = LevelName(level);
  // Levels outside 1 to 4 have no name and are dropped, like levels below the minimum.
  if (!m_pFile || !name || level < m_nMinLevel) return;
  time_t now = time(nullptr);
  struct tm local;
  localtime_r(&now, &local);
  // The time prefix is written on its own, so the message alone is the format.
  fprintf(m_pFile, "time: %d:%d:%d  %s  ", local.tm_hour, local.tm_min, local.tm_sec, name);
  va_list args;
  va_start(args, format);
  vfprintf(m_pFile, format, args);
  va_end(args);
  fputc('\n', m_pFile);
  fflush(m_pFile);
}
