#pragma once
// One thing wrong with a content file, printed the way every tool prints it: "file: json-path: what is
// wrong".
#include <string>

namespace skyrend {

struct ContentProblem {
  std::string file;     // relative to the content root ("scenes/Level01.scene.json")
  std::string path;     // JSON path inside the file ("$.objects[2].components[0].fields._speed")
  std::string message;  // what is wrong, for a level designer

  std::string ToString() const { return file + ": " + path + ": " + message; }
  bool operator==(const ContentProblem&) const = default;
};

}  // namespace skyrend
