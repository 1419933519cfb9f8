/*
 * Talks to the user through the controlling terminal rather than the standard streams, and shows
 * conversion progress on standard error. Each question opens its own Tty, which closes again when
 * it goes out of scope; HaveTerminal requires both that standard input is a terminal and that the
 * terminal opens. CliProgress keeps the current file, status text and percent and, when standard
 * error is a terminal, redraws one line in place; otherwise it prints one line per file and per
 * status text, and percent changes print nothing.
 */
#include "cli/Terminal.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>

namespace {

// The controlling terminal, read and written directly so that redirected
// standard streams never receive a question or a password.
struct Tty {
  // Null when the process has no controlling terminal.
  FILE *file = fopen("/dev/tty", "r+");
  ~Tty() {
    if (file) fclose(file);
  }
};

// Reads up to a newline or end of input and drops one trailing carriage return, so "y\r\n" reads
// as "y".
std::string ReadLine(FILE *f) {
  std::string line;
  int c;
  while ((c = fgetc(f)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace

// Opens a temporary Tty only to probe it; it closes at the end of the expression.
bool HaveTerminal() { return isatty(STDIN_FILENO) && Tty().file != nullptr; }

bool AskYesNo(const std::string &question) {
  if (!HaveTerminal()) return false;
  Tty tty;
  fprintf(tty.file, "%s [y/N] ", question.c_str());
  fflush(tty.file);
  std::string answer = ReadLine(tty.file);
  // Only an answer starting with y or Y counts as yes; an empty line is no.
  return !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y');
}

std::optional<std::string> PromptPassword(const std::string &prompt) {
  if (!HaveTerminal()) return std::nullopt;
  Tty tty;
  int fd = fileno(tty.file);
  termios saved;
  // When the terminal settings cannot be read, echo is left on and the password is read visibly.
  bool restore = tcgetattr(fd, &saved) == 0;
  if (restore) {
    termios hidden = saved;
    hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // TCSAFLUSH also throws away input typed before the prompt appears.
    tcsetattr(fd, TCSAFLUSH, &hidden);
  }
  fprintf(tty.file, "%s", prompt.c_str());
  fflush(tty.file);
  std::string password = ReadLine(tty.file);
  if (restore) tcsetattr(fd, TCSAFLUSH, &saved);
  // The user's Enter was not echoed, so the newline is written here.
  fprintf(tty.file, "\n");
  return password;
}

CliProgress::CliProgress(bool quiet) : m_bQuiet(quiet), m_bBar(isatty(STDERR_FILENO)) {}

void CliProgress::StartFile(const std::string &file) {
  m_strFile = file;
  m_strStatus.clear();
  m_nPercent = 0;
  if (m_bQuiet) return;
  if (m_bBar) DrawBar();
  else fprintf(stderr, "%s\n", file.c_str());
}

void CliProgress::EndFile() {
  if (!m_bQuiet && m_bBar) fprintf(stderr, "\n");
}

void CliProgress::SetProgressPos(int percent) {
  m_nPercent = percent;
  if (!m_bQuiet && m_bBar) DrawBar();
}

void CliProgress::SetStatusText(const char *text) {
  m_strStatus = text ? text : "";
  if (m_bQuiet) return;
  if (m_bBar) DrawBar();
  else fprintf(stderr, "  %s\n", m_strStatus.c_str());
}

void CliProgress::DrawBar() {
  constexpr int kWidth = 30;
  // The bar is 30 characters wide, e.g. 50 percent fills 15 of them with '#'.
  int filled = m_nPercent * kWidth / 100;
  std::string bar(static_cast<size_t>(filled), '#');
  bar.append(static_cast<size_t>(kWidth - filled), ' ');
  // "\r" returns to the start of the line and ESC[K clears the rest, so a shorter line leaves no
  // old text behind.
  fprintf(stderr, "\r\033[K[%s] %3d%%  %s  %s", bar.c_str(), m_nPercent, m_strFile.c_str(), m_strStatus.c_str());
  fflush(stderr);
}
