#pragma once
// `skyrend validate [PATH]`: reads every scene, template and data asset file under the content folder `root`
// and prints each problem as "file: json-path: what is wrong", files in name order. Returns the exit code:
// 1 when anything was wrong, 0 otherwise.
#include <ostream>
#include <string>

#include "platform/content/ContentProblems.h"

namespace skyrend {

class TypeRegistry;

// The folder's project settings name the registry's layers first (their own problems are reported too).
ContentProblems FindContentProblems(TypeRegistry& types, const std::string& root);
int ValidateContent(TypeRegistry& types, const std::string& root, std::ostream& out);

}  // namespace skyrend
