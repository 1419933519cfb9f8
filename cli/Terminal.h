#pragma once
// Talking to the user on the terminal: questions, hidden password entry, progress.

#include <optional>
#include <string>

#include "driver/ConvertPara.h"

bool HaveTerminal();
// Asks a yes/no question on the terminal; false when there is none.
bool AskYesNo(const std::string &question);
// Reads a password from the terminal without echo; empty optional when there is no terminal.
std::optional<std::string> PromptPassword(const std::string &prompt);

// Shows the driver's progress: a bar on a terminal, plain status lines otherwise.
class CliProgress : public CConvertPanelLink {
public:
  explicit CliProgress(bool quiet);
  void StartFile(const std::string &file);
  void EndFile();
  void SetProgressPos(int percent) override;
  void SetStatusText(const char *text) override;

private:
  void DrawBar();

  bool m_bQuiet;
  bool m_bBar;
  std::string m_strFile;
  std::string m_strStatus;
  int m_nPercent = 0;
};
