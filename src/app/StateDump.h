#pragma once
// The JSON written by --dump-state: every preference with its value, and the live state of the world.
#include <string>

namespace skyrend {

class World;
class PrefsStore;

bool WriteStateDump(World& world, PrefsStore& prefs, long long framesRun, const std::string& path,
                    std::string* error);

}  // namespace skyrend
