#include "graphics/Ghostscript.h"

#include <cstdlib>
#include <vector>

#include "platform/Process.h"
#include "platform/SettingsStore.h"

std::string GhostscriptProgram() {
  const char *program = getenv("KAVI_GS");
  if (program && *program) return program;
  std::optional<std::string> setting = CSettingsStore("SOFTWARE\\ZAVIdiraze2").Get("Ghostscript");
  if (setting && !setting->empty()) return *setting;
  return "gs";
}

const char *ImageExtensionForDevice(const std::string &device) {
  static const struct { const char *device, *extension; } kExtensions[] = {
      {"bmp16m", "bmp"}, {"png16m", "png"}, {"tiff24nc", "tiff"}, {"pcx24b", "pcx"},
      {"pbm", "pbm"},    {"pnm", "pnm"},    {"ppm", "ppm"}};
  for (const auto &entry : kExtensions)
    if (device == entry.device) return entry.extension;
  return "jpeg";
}

namespace {

// Ghostscript reads "%d" and the like in an output file name as a page-number
// template; a literal percent sign is written doubled.
std::string EscapeOutputFile(const std::string &path) {
  std::string escaped;
  for (char ch : path) {
    escaped += ch;
    if (ch == '%') escaped += '%';
  }
  return escaped;
}

// A file operand that starts with "-" would be read as an option.
std::string AsFileOperand(const std::string &path) { return !path.empty() && path[0] == '-' ? "./" + path : path; }

}  // namespace

bool RunGhostscript(const std::string &program, const std::string &device, const std::string &imagePath,
                    const std::string &psPath, int timeoutSeconds) {
  std::vector<std::string> argv = {program,       "-dSAFER",     "-sDEVICE=" + device,
                                   "-dBATCH",     "-dNOPROMPT",  "-dNOPAUSE",
                                   "-sOutputFile=" + EscapeOutputFile(imagePath), "-q",
                                   AsFileOperand(psPath)};
  ProcessOptions options;
  options.timeoutSeconds = timeoutSeconds;
  ProcessResult result = RunProcess(argv, options);
  return result.started && !result.timedOut;
}
