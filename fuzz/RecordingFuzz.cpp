// Feeds arbitrary bytes to the recording reader; what it accepts is written back and read again, and must
// come back the same (the second text equal to the first). A crash, a hang, undefined behaviour or a
// recording that does not survive its own round trip is a finding; a refusal is the expected outcome.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/Recording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace skyrend;
  const std::string text(reinterpret_cast<const char*>(data), size);
  Recording first;
  std::string error;
  if (!Recording::Parse(text, "fuzz.rec", first, &error)) return 0;
  const std::string written = first.ToText();
  Recording second;
  if (!Recording::Parse(written, "again.rec", second, &error)) std::abort();
  if (second.seed != first.seed || second.frames != first.frames ||
      second.hasStartState != first.hasStartState || second.startState != first.startState ||
      second.input.Entries().size() != first.input.Entries().size() ||
      second.frameTimes.size() != first.frameTimes.size() ||
      second.screenSizes.size() != first.screenSizes.size())
    std::abort();
  if (second.ToText() != written) std::abort();
  return 0;
}
