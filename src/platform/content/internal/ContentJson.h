#pragma once
// Turns the text of a content file into JSON, reporting what a plain parse would hide or throw: a number too
// large for a double (the parser's out-of-range error), and a key given twice in one object (the parser would
// keep the last value silently, so "HP": 3, "HP": 1000000 reads as a million).
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/content/ContentProblems.h"

namespace skyrend {

// Adds each problem under `file` with the JSON path of the value at fault; returns false when the file cannot
// be used (then `out` is unspecified).
bool ParseContentJson(std::string_view text, const std::string& file, ContentProblems& problems,
                      nlohmann::json& out);

}  // namespace skyrend
