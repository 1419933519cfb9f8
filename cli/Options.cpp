/*
 * Turns the argument list of kavi-pdf2word into one CliOptions value or a usage error.
 * ParseCommandLine walks the list once: an argument that starts with '-' is a value option when
 * TakesValue says so, and ApplyValue then checks and stores its value; otherwise ApplyFlag must
 * know it as a flag, and everything else is a file. A value comes either as the next argument or
 * after '=' in a long option. The first error stops parsing and leaves options empty, so callers
 * get either a complete set or a message.
 */
#include "cli/Options.h"

#include <map>

namespace {

// Layout names map to the numbers kept in layoutMode; the conversion switches on the same numbers
// 0 to 4.
const std::map<std::string, int> kLayouts = {
    {"flowing", 0}, {"frames", 1}, {"styled", 2}, {"plain", 3}, {"graphics", 4}};

// Options that take a value, by their long and short names.
bool TakesValue(const std::string &name) {
  // Each name here must also be handled in ApplyValue; a name listed here but missing there would
  // be accepted and its value dropped.
  static const char *names[] = {"-o", "--output", "-f", "--format", "-p", "--pages", "-l", "--layout",
                                "--password-file", "--keep-intermediate"};
  for (const char *n : names)
    if (name == n) return true;
  return false;
}

// Returns false with error filled for an unknown format or layout name; the other value options
// accept any text.
bool ApplyValue(CliOptions &o, const std::string &name, const std::string &value, std::string &error) {
  if (name == "-o" || name == "--output") o.outputDir = value;
  else if (name == "-p" || name == "--pages") o.pageRange = value;
  else if (name == "--password-file") o.passwordFile = value;
  else if (name == "--keep-intermediate") o.keepIntermediateDir = value;
  else if (name == "-f" || name == "--format") {
    if (value != "rtf" && value != "doc") { error = "unknown format: " + value + " (use rtf or doc)"; return false; }
    // Only "doc" sets docFormat; "rtf" leaves it false.
    o.docFormat = value == "doc";
  } else if (name == "-l" || name == "--layout") {
    auto it = kLayouts.find(value);
    if (it == kLayouts.end()) { error = "unknown layout: " + value; return false; }
    o.layoutMode = it->second;
  }
  return true;
}

// Returns false for a name that is not a flag, so the caller can report it; -y and -n both write
// replace, so the last one given wins.
bool ApplyFlag(CliOptions &o, const std::string &name) {
  if (name == "-y" || name == "--yes") o.replace = ReplacePolicy::Always;
  else if (name == "-n" || name == "--no") o.replace = ReplacePolicy::Never;
  else if (name == "--page-count") o.pageCount = true;
  else if (name == "-q" || name == "--quiet") o.quiet = true;
  else if (name == "--version") o.showVersion = true;
  else if (name == "-h" || name == "--help") o.showHelp = true;
  else return false;
  return true;
}

}  // namespace

ParseOutcome ParseCommandLine(const std::vector<std::string> &args) {
  ParseOutcome outcome;
  CliOptions o;
  bool onlyFiles = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    // An empty argument, a lone "-" and everything after "--" are taken as files, e.g. "-- -x.pdf"
    // adds "-x.pdf".
    if (onlyFiles || arg.empty() || arg[0] != '-' || arg == "-") { o.files.push_back(arg); continue; }
    if (arg == "--") { onlyFiles = true; continue; }
    std::string value;
    bool hasInlineValue = false;
    // Only long options take "=value": "-o=dir" is looked up whole, fails both TakesValue and
    // ApplyFlag, and is reported as unknown.
    if (arg.rfind("--", 0) == 0 && arg.find('=') != std::string::npos) {
      // The split is at the first '=', so "--output=a=b" gives the name "--output" and the value
      // "a=b".
      value = arg.substr(arg.find('=') + 1);
      arg = arg.substr(0, arg.find('='));
      hasInlineValue = true;
    }
    if (TakesValue(arg)) {
      if (!hasInlineValue) {
        // A value option given as the last argument, e.g. a trailing "-o", is an error.
        if (i + 1 >= args.size()) { outcome.error = "option " + arg + " needs a value"; return outcome; }
        value = args[++i];
      }
      if (!ApplyValue(o, arg, value, outcome.error)) return outcome;
    } else if (hasInlineValue || !ApplyFlag(o, arg)) {
      outcome.error = "unknown option: " + args[i];
      return outcome;
    }
  }
  // --help and --version are the only cases that need no file.
  if (o.files.empty() && !o.showHelp && !o.showVersion) {
    outcome.error = "no PDF file given";
    return outcome;
  }
  outcome.options = o;
  return outcome;
}

const char *UsageText() {
  return "Usage: kavi-pdf2word [options] FILE.pdf...\n"
         "Converts PDF documents into RTF or DOC documents that look like the PDF.\n"
         "\n"
         "  -o, --output DIR         output folder (default: each PDF's own folder)\n"
         "  -f, --format rtf|doc     output format (default rtf)\n"
         "  -p, --pages RANGE        pages such as 1,3,5,7-10 (default: all pages)\n"
         "  -l, --layout MODE        flowing|frames|styled|plain|graphics (default flowing)\n"
         "      --password-file FILE owner password on the file's first line\n"
         "  -y, --yes                replace existing outputs without asking\n"
         "  -n, --no                 never replace existing outputs\n"
         "      --keep-intermediate DIR  keep each file's intermediate XML in DIR\n"
         "      --page-count         print each file's page count and exit\n"
         "  -q, --quiet              no progress output\n"
         "      --version            print the version and exit\n"
         "  -h, --help               print this help and exit\n"
         "\n"
         "Exit status: 0 all files converted or skipped, 1 a file failed, 2 bad usage.\n";
}
