#include "graphics/Ghostscript.h"

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <vector>

#ifdef KAVI_HAVE_LIBGS
#include <ghostscript/iapi.h>
#endif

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

#ifdef KAVI_HAVE_LIBGS
namespace {

// Starting the interpreter is most of a picture's cost: Debian's own gs runs
// inside this process through its library, with the same arguments.
struct InProcessRun {
  std::chrono::steady_clock::time_point deadline;
};

int DiscardOutput(void *, const char *, int length) { return length; }
int NoInput(void *, char *, int) { return 0; }
int PollDeadline(void *handle) {
  auto *run = static_cast<InProcessRun *>(handle);
  return std::chrono::steady_clock::now() > run->deadline ? -1 : 0;
}

bool RunInProcess(std::vector<std::string> args, int timeoutSeconds) {
  static std::mutex interpreterLock;  // one interpreter at a time
  std::lock_guard<std::mutex> lock(interpreterLock);
  InProcessRun run{std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds)};
  void *instance = nullptr;
  if (gsapi_new_instance(&instance, &run) < 0) return false;
  gsapi_set_stdio(instance, NoInput, DiscardOutput, DiscardOutput);
  gsapi_set_poll(instance, PollDeadline);
  gsapi_set_arg_encoding(instance, GS_ARG_ENCODING_UTF8);
  std::vector<char *> argv;
  for (auto &arg : args) argv.push_back(arg.data());
  // As with the program, the result is not looked at: the caller checks the image file.
  gsapi_init_with_args(instance, static_cast<int>(argv.size()), argv.data());
  gsapi_exit(instance);
  gsapi_delete_instance(instance);
  return std::chrono::steady_clock::now() <= run.deadline;
}

}  // namespace
#endif

bool RunGhostscript(const std::string &program, const std::string &device, const std::string &imagePath,
                    const std::string &psPath, int timeoutSeconds) {
  std::vector<std::string> argv = {program,       "-dSAFER",     "-sDEVICE=" + device,
                                   "-dBATCH",     "-dNOPROMPT",  "-dNOPAUSE",
                                   "-sOutputFile=" + EscapeOutputFile(imagePath), "-q",
                                   AsFileOperand(psPath)};
#ifdef KAVI_HAVE_LIBGS
  // The default program is the same Ghostscript as the library; any other
  // program named by the settings is started as a process.
  if (program == "gs") return RunInProcess(argv, timeoutSeconds);
#endif
  ProcessOptions options;
  options.timeoutSeconds = timeoutSeconds;
  ProcessResult result = RunProcess(argv, options);
  return result.started && !result.timedOut;
}
