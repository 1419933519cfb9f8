#pragma once
// Command-line options of kavi-pdf2word.

#include <optional>
#include <string>
#include <vector>

enum class ReplacePolicy { Ask, Always, Never };

struct CliOptions {
  std::vector<std::string> files;
  std::string outputDir;        // empty: each PDF's own folder
  bool docFormat = false;
  std::string pageRange;        // empty: all pages
  int layoutMode = 0;
  std::string passwordFile;
  ReplacePolicy replace = ReplacePolicy::Ask;
  std::string keepIntermediateDir;
  bool pageCount = false;
  bool quiet = false;
  bool showVersion = false;
  bool showHelp = false;
};

struct ParseOutcome {
  std::optional<CliOptions> options;  // empty on a usage error
  std::string error;
};

ParseOutcome ParseCommandLine(const std::vector<std::string> &args);
const char *UsageText();
