// libFuzzer entry point over the intermediate-file reader.
#include <unistd.h>

#include <string>

#include "tests/fuzz/ReaderHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const std::string base = "/tmp/kavi-fuzz-" + std::to_string(getpid());
  RunReaderOnce(data, size, base + ".xml", base + ".rtf");
  return 0;
}
