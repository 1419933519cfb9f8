/*
 * String helpers for the RTF writers: printf-style formatting, replacement and trimming.
 */
#include "rtf/RtfFormat.h"

#include <cstdarg>
#include <cstdio>

std::string Format(const char *fmt, ...) {
  va_list args, copy;
  va_start(args, fmt);
  va_copy(copy, args);
  // A copy of the argument list measures the length, because args cannot be reused after a
  // vsnprintf call; the second pass writes into the string, with +1 for the terminator.
  int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string out(n > 0 ? n : 0, '\0');
  if (n > 0) std::vsnprintf(out.data(), out.size() + 1, fmt, args);
  va_end(args);
  return out;
}

void ReplaceAll(std::string &s, const std::string &from, const std::string &to) {
  if (from.empty()) return;
  for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
    s.replace(p, from.size(), to);
}

std::string Trim(const std::string &s) {
  const char *blanks = " \t\r\n\f\v";
  size_t first = s.find_first_not_of(blanks);
  if (first == std::string::npos) return std::string();
  return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}
