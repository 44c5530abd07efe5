#include <cstdio>

#include "app/CommandLine.h"
#include "app/GameHost.h"

int main(int argc, char** argv) {
  skyrend::ParseOutcome parsed = skyrend::ParseCommandLine(argc, argv);
  if (!parsed.options) return parsed.exitCode;
  switch (parsed.options->command) {
    case skyrend::CommandLine::Command::Play: {
      skyrend::GameHost host(*parsed.options);
      return host.Run();
    }
    case skyrend::CommandLine::Command::Validate:
    case skyrend::CommandLine::Command::Bake:
      std::fprintf(stderr, "skyrend: this build has no content tools yet\n");
      return 1;
  }
  return 0;
}
