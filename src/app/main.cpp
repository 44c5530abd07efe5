/*
 * Parses the command line and runs the one command it names: the game itself or a content tool.
 * The result becomes the process exit code.
 */
#include <cstdio>

#include "app/CommandLine.h"
#include "app/ContentTools.h"
#include "app/GameHost.h"
#ifdef SKYREND_HAS_GL
#include "app/gl/GlGameWindow.h"
#endif

int main(int argc, char** argv) {
  skyrend::ParseOutcome parsed = skyrend::ParseCommandLine(argc, argv);
  // Without options there is nothing to run, and the parser has already chosen the exit code.
  if (!parsed.options) return parsed.exitCode;
  switch (parsed.options->command) {
    case skyrend::CommandLine::Command::Play: {
#ifdef SKYREND_HAS_GL
      skyrend::GameHost host(*parsed.options, &skyrend::OpenGlGameWindow);
#else
      skyrend::GameHost host(*parsed.options);
#endif
      return host.Run();
    }
    case skyrend::CommandLine::Command::Validate:
      return skyrend::RunValidate(parsed.options->toolPath);
    case skyrend::CommandLine::Command::Bake:
      return skyrend::RunBake(parsed.options->contentRoot, parsed.options->toolPath);
  }
  return 0;
}
