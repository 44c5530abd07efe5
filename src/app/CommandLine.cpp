#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace skyrend {

namespace {
bool IsFolder(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_directory(p, ec);
}

// The content folder: SKYREND_CONTENT when set, else ./content, else the one installed beside the executable
// (<prefix>/share/skyrend/content for <prefix>/bin/skyrend), else the one of the source tree it was built
// from.
std::string DefaultContentRoot() {
  if (const char* chosen = std::getenv("SKYREND_CONTENT"); chosen && *chosen) return chosen;
  if (IsFolder("content")) return "content";
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const std::filesystem::path installed = exe.parent_path().parent_path() / "share" / "skyrend" / "content";
    if (IsFolder(installed)) return installed.string();
  }
#ifdef SKYREND_DEFAULT_CONTENT_DIR
  return SKYREND_DEFAULT_CONTENT_DIR;
#else
  return "content";
#endif
}
}  // namespace

ParseOutcome ParseCommandLine(int argc, char** argv) {
  CommandLine cl;
  cl.contentRoot = DefaultContentRoot();
  CLI::App app{"Skyrend: fly the helicopter, clear the arena, unlock the next level.", "skyrend"};
  app.set_help_flag("-h,--help", "Show this help and exit");
  app.add_flag("--headless", cl.headless, "Run without a window at a fixed 1/60 s a frame");
  long long frames = 0;
  auto* framesOpt = app.add_option("--frames", frames, "Run N frames, then quit")->check(CLI::PositiveNumber);
  auto* seedOpt =
      app.add_option("--seed", cl.seed, "Seed of the random source (same seed, same headless run)");
  std::string dataDir, dumpState, screenshot;
  auto* dataOpt =
      app.add_option("--data-dir", dataDir,
                     "Directory of the saved game, log and analytics outbox (default: "
                     "$SKYREND_DATA_DIR, else $XDG_DATA_HOME/skyrend, else ~/.local/share/skyrend)");
  auto* dumpOpt =
      app.add_option("--dump-state", dumpState, "Write the preferences and live state as JSON at exit");
  auto* shotOpt = app.add_option("--screenshot", screenshot, "Save a PNG of the last frame (windowed runs)");
  app.add_flag("--autoplay", cl.autoplay, "Let the autopilot fly");
  app.add_flag("--portrait", cl.portrait, "Open a phone-shaped window, taller than wide");
  app.add_flag("--fullscreen", cl.fullscreen, "Start in fullscreen (F11 toggles)");
  app.add_flag("--mute", cl.mute, "Start with the sound off (M toggles)");
  app.add_flag("--no-vsync", cl.noVsync, "Draw frames as fast as possible (for measuring)");
  app.add_flag("--frame-stats", cl.frameStats, "At exit, print the median and p99 frame time and draw calls");
  app.add_option("--content", cl.contentRoot, "Content folder")->capture_default_str();

  auto* validate = app.add_subcommand("validate", "Check every content file and print each problem");
  validate->add_option("path", cl.toolPath, "Folder or file to check (default: the content folder)");
  auto* bake = app.add_subcommand("bake", "Bake the navigation meshes of the scenes, showing progress");
  bake->add_option("path", cl.toolPath, "Scene file or folder (default: every scene)");
  app.require_subcommand(0, 1);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& e) {
    std::string what = e.what();
    for (char& ch : what)
      if (ch == '\n') ch = ' ';
    std::fprintf(stderr, "skyrend: %s (see --help)\n", what.c_str());
    return {std::nullopt, 2};
  }
  if (*framesOpt) cl.frames = frames;
  cl.seedGiven = static_cast<bool>(*seedOpt);
  if (*dataOpt) cl.dataDir = dataDir;
  if (*dumpOpt) cl.dumpState = dumpState;
  if (*shotOpt) cl.screenshot = screenshot;
  if (validate->parsed()) cl.command = CommandLine::Command::Validate;
  if (bake->parsed()) cl.command = CommandLine::Command::Bake;
  if (cl.toolPath.empty()) cl.toolPath = cl.contentRoot;
  return {cl, 0};
}

}  // namespace skyrend
