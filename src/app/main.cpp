#include <cstdio>

#include "app/CommandLine.h"
#include "app/ContentTools.h"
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
      return skyrend::RunValidate(parsed.options->toolPath);
    case skyrend::CommandLine::Command::Bake:
      return skyrend::RunBake(parsed.options->contentRoot, parsed.options->toolPath);
  }
  return 0;
}
