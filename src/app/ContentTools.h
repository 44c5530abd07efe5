#pragma once
// The level designer's commands: `skyrend validate [PATH]` and `skyrend bake [PATH]`.
#include <string>

namespace skyrend {

// Prints one line `file: json-path: what is wrong` per problem; 1 when any, else 0.
int RunValidate(const std::string& root);
// Bakes the navigation of one scene file, or of every scene under a folder, showing progress.
int RunBake(const std::string& contentRoot, const std::string& path);

}  // namespace skyrend
