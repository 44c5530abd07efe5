#pragma once
// A run's input as a text file a person can read: the seed and the number of frames of the run, then its
// input, one event per line in the input-script form (see platform/input/InputScript.h):
//
//   # skyrend recording
//   seed 12345
//   frames 600
//   1 pointer down 0 240 180
//   2 pointer move 0 300 180
//   ...
//
// Played back headless with the same seed, it makes the same run.
#include <cstdint>
#include <string>

#include "platform/input/InputScript.h"

namespace skyrend {

struct Recording {
  std::uint64_t seed = 0;
  long long frames = 0;
  InputScript input;

  // False with the reason in `error` when the file cannot be written.
  bool Write(const std::string& path, std::string* error) const;
  // Refuses a file that cannot be read or has a damaged line: `error` is "path:line: what is wrong" for the
  // first bad line.
  static bool Read(const std::string& path, Recording& out, std::string* error);
  static bool Parse(std::string_view text, const std::string& sourceName, Recording& out, std::string* error);
};

}  // namespace skyrend
