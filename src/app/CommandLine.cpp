/*
 * Turns the program's arguments into a filled CommandLine, or into an exit code when the run
 * should stop before it starts. CLI11 splits the arguments and prints the help, while numbers,
 * sizes and names arrive as plain text and are checked afterwards by small readers. Each reader
 * returns an empty string for success or the sentence to print. The checks run in a fixed order
 * and the first refusal silences the later ones, so a user sees one problem at a time. Optional
 * values are copied into the result only after every check has passed.
 */
#include "app/CommandLine.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/content/ContentFiles.h"

namespace skyrend {

namespace {
// The error_code overload makes a missing or unreadable path answer false instead of throwing.
bool IsFolder(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_directory(p, ec);
}

// The content folder: SKYREND_CONTENT when set, else ./content, else the one installed beside the executable
// (<prefix>/share/skyrend/content for <prefix>/bin/skyrend), else the one of the source tree it was built
// from.
std::string DefaultContentRoot() {
  // An empty variable counts as unset. A set one wins without a look at the disk, even if no such
  // folder exists.
  if (const char* chosen = std::getenv("SKYREND_CONTENT"); chosen && *chosen) return chosen;
  if (IsFolder("content")) return "content";
  std::error_code ec;
  // The link names the running executable, so the result does not depend on the working directory.
  // For /usr/bin/skyrend the two parent_path steps give /usr, hence /usr/share/skyrend/content.
  // Where the link cannot be read, this step is skipped.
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

// False for empty text. The readers call this before from_chars, so the whole text is known to be
// digits and they need not look at where the parse ended.
bool IsDigits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// Whole numbers only, read by hand: a value beyond the type would otherwise collapse to its largest value.
std::string ReadFrames(const std::string& text, long long& frames) {
  // The sign is split off so that "-5" gets the message about the range and "-x" the one about not
  // being a number.
  const bool negative = text.starts_with('-');
  const std::string digits = negative ? text.substr(1) : text;
  if (!IsDigits(digits)) return fmt::format("--frames: '{}' is not a number", text);
  if (negative) return fmt::format("--frames: N must be at least 1 (got {})", text);
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), frames);
  // The error code has to be tested as well: on overflow from_chars leaves frames untouched, so
  // its value alone would not show that the number was too large.
  if (ec == std::errc::result_out_of_range || frames > CommandLine::MaxFrames)
    return fmt::format("--frames: N must be at most {} (got {})", CommandLine::MaxFrames, text);
  if (frames < 1) return fmt::format("--frames: N must be at least 1 (got {})", text);
  return {};
}

// Takes the full unsigned 64-bit range, 0 included. On a refusal seed keeps the value it had.
std::string ReadSeed(const std::string& text, std::uint64_t& seed) {
  constexpr std::uint64_t Max = std::numeric_limits<std::uint64_t>::max();
  if (text.starts_with('-') && IsDigits(text.substr(1)))
    return fmt::format("--seed: N must not be negative (0 to {}; got {})", Max, text);
  if (!IsDigits(text)) return fmt::format("--seed: '{}' is not a number", text);
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
  if (ec == std::errc::result_out_of_range)
    return fmt::format("--seed: N must be at most {} (got {})", Max, text);
  return {};
}

// "WxH", each side 1 to MaxSide pixels.
std::string ReadSize(const std::string& text, int& width, int& height) {
  // "1280x720" splits into "1280" and "720". Without an x the height is empty, and "1x2x3" leaves
  // "2x3" as the height; both then fail the digit test.
  const std::string::size_type x = text.find_first_of("xX");
  const std::string w = x == std::string::npos ? text : text.substr(0, x);
  const std::string h = x == std::string::npos ? "" : text.substr(x + 1);
  if (!IsDigits(w) || !IsDigits(h))
    return fmt::format("--size: '{}' is not WIDTHxHEIGHT in pixels (for example 1280x720)", text);
  // Wide enough to hold a side before its range is checked; the narrowing to int comes only after
  // both sides have passed, so width and height are never half written.
  long long sides[2] = {0, 0};
  const std::string* parts[2] = {&w, &h};
  for (int i = 0; i < 2; ++i) {
    const auto [end, ec] = std::from_chars(parts[i]->data(), parts[i]->data() + parts[i]->size(), sides[i]);
    if (ec == std::errc::result_out_of_range || sides[i] < 1 || sides[i] > CommandLine::MaxSide)
      return fmt::format("--size: each side must be 1 to {} pixels (got {})", CommandLine::MaxSide, text);
  }
  width = static_cast<int>(sides[0]);
  height = static_cast<int>(sides[1]);
  return {};
}

// A folder that exists and holds at least one scene, template or data asset file. Content sits a few folders
// deep at most, and a wrong folder may be huge (a home directory): the look is bounded.
std::string CheckContentFolder(const std::string& dir) {
  constexpr int MaxDepth = 4;
  constexpr int MaxEntries = 20000;
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return fmt::format("--content: no such folder '{}'", dir);
  std::filesystem::recursive_directory_iterator it(
      dir, std::filesystem::directory_options::skip_permission_denied, ec),
      end;
  // Every entry counts towards the limit, folders too. An error while stepping ends the walk,
  // which then reports no content.
  for (int seen = 0; !ec && it != end && seen < MaxEntries; it.increment(ec), ++seen) {
    std::error_code fileEc;
    // Entries directly in the folder have depth 0, so a file four folders down is still looked at
    // but a folder there is not entered. This must come before the increment, which is where the
    // descent happens.
    if (it.depth() >= MaxDepth) it.disable_recursion_pending();
    // A separate error code, so that one unreadable entry does not end the loop through ec.
    if (it->is_regular_file(fileEc) &&
        ContentFiles::KindOf(it->path().filename().string()) != ContentKind::Other)
      return {};
  }
  return fmt::format("--content: '{}' holds no content (no scene, template or data asset files)", dir);
}
}  // namespace

// The first option given twice, if any: CLI11 would say "At Most 1 required but received 2", or for a
// flag quietly take both.
std::string RepeatedOption(int argc, char** argv) {
  std::vector<std::string_view> seen;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--") break;
    if (!arg.starts_with("--")) continue;
    // Cuts off an attached value, so "--seed=1" and "--seed 2" both compare as "--seed".
    arg = arg.substr(0, arg.find('='));
    if (std::find(seen.begin(), seen.end(), arg) != seen.end())
      return fmt::format("{} is given twice; give it once", arg);
    seen.push_back(arg);
  }
  return {};
}

// Returns the command line with code 0, or no command line with the exit code: 0 after printing
// the help, 2 after a refusal on stderr. CLI11 keeps references to the locals and to cl's fields,
// so they must outlive the parse.
ParseOutcome ParseCommandLine(int argc, char** argv) {
  CommandLine cl;
  // Set before the options are declared, because capture_default_str below copies the current
  // value into the help text.
  cl.contentRoot = DefaultContentRoot();
  CLI::App app{"Skyrend: fly the helicopter, clear the arena, unlock the next level.", "skyrend"};
  app.set_help_flag("-h,--help", "Show this help and exit");
  // Options may follow a subcommand too: `bake PATH --content DIR`.
  app.fallthrough();
  app.add_flag("--headless", cl.headless, "Run without a window at a fixed 1/60 s a frame");
  std::string frames, seed;
  auto* framesOpt = app.add_option("--frames", frames, "Run N frames (1 to 10000000), then quit");
  auto* seedOpt = app.add_option("--seed", seed, "Seed of the random source (same seed, same headless run)");
  std::string dataDir, dumpState, screenshot;
  auto* dataOpt =
      app.add_option("--data-dir", dataDir,
                     "Directory of the saved game, log and analytics outbox (default: "
                     "$SKYREND_DATA_DIR, else $XDG_DATA_HOME/skyrend, else ~/.local/share/skyrend)");
  auto* dumpOpt =
      app.add_option("--dump-state", dumpState, "Write the preferences and live state as JSON at exit");
  auto* shotOpt = app.add_option("--screenshot", screenshot, "Save a PNG of the last frame (windowed runs)");
  app.add_flag("--autoplay", cl.autoplay, "Let the autopilot fly");
  app.add_flag("--autoplay-roster", cl.autoplayRoster,
               "With --autoplay: at a finished level's map the autopilot opens the monster roster and buys "
               "the cheapest locked kind its coins cover, then plays on");
  app.add_flag("--autoplay-pause", cl.autoplayPause,
               "With --autoplay: now and then the autopilot opens the pause menu, waits and taps Resume");
  std::string record, replay;
  auto* recordOpt =
      app.add_option("--record", record, "Save the run's input (frame by frame) to FILE at exit");
  auto* replayOpt =
      app.add_option("--replay", replay, "Play the input of a recording (its seed and length unless given)");
  std::string size;
  bool portrait = false;
  auto* sizeOpt = app.add_option(
      "--size", size,
      "The window's size in pixels, WIDTHxHEIGHT (headless: the screen the UI is laid out on)");
  app.add_flag("--portrait", portrait, "A phone-shaped window, taller than wide (--size 405x720)");
  app.add_flag("--fullscreen", cl.fullscreen, "Start in fullscreen (F11 toggles)");
  app.add_flag("--mute", cl.mute, "Start with the sound off (M toggles)");
  app.add_flag("--no-vsync", cl.noVsync, "Draw frames as fast as possible (for measuring)");
  app.add_flag("--frame-stats", cl.frameStats, "At exit, print the median and p99 frame time and draw calls");
  std::string quality;
  auto* qualityOpt = app.add_option("--quality", quality,
                                    "Render quality: low, medium, high or auto (default: auto; high for "
                                    "--screenshot)");
  auto* contentOpt = app.add_option("--content", cl.contentRoot, "Content folder")->capture_default_str();

  // Both subcommands write to the same toolPath, which works because at most one of them is
  // accepted.
  auto* validate = app.add_subcommand("validate", "Check every content file and print each problem");
  validate->add_option("path", cl.toolPath, "Folder or file to check (default: the content folder)");
  auto* bake = app.add_subcommand("bake", "Bake the navigation meshes of the scenes, showing progress");
  bake->add_option("path", cl.toolPath, "Scene file or folder (default: every scene)");
  app.require_subcommand(0, 1);

  if (const std::string repeated = RepeatedOption(argc, argv); !repeated.empty()) {
    std::fprintf(stderr, "skyrend: %s (see --help)\n", repeated.c_str());
    return {std::nullopt, 2};
  }
  try {
    // CallForHelp derives from ParseError, so its handler has to come first; otherwise asking for
    // help would end as an error with code 2.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& e) {
    std::string what = e.what();
    // Keeps the refusal on a single line.
    for (char& ch : what)
      if (ch == '\n') ch = ' ';
    std::fprintf(stderr, "skyrend: %s (see --help)\n", what.c_str());
    return {std::nullopt, 2};
  }
  // Empty means nothing is wrong so far. An option pointer tests true when the option was given on
  // the command line.
  std::string refused;
  long long frameCount = 0;
  // The assignment inside the condition keeps the message on failure, and cl.frames is set only
  // when the reader accepted the text.
  if (refused.empty() && *framesOpt && (refused = ReadFrames(frames, frameCount)).empty())
    cl.frames = frameCount;
  if (refused.empty() && *seedOpt) refused = ReadSeed(seed, cl.seed);
  if (refused.empty() && *qualityOpt && !(cl.quality = ParseRenderQuality(quality)))
    refused = fmt::format("--quality: '{}' is not a quality ({})", quality, RenderQualityChoices());
  if (refused.empty() && *dataOpt && dataDir.empty()) refused = "--data-dir: the directory name is empty";
  int width = 0, height = 0;
  if (refused.empty() && *sizeOpt && portrait)
    refused = "--portrait is a size: give --size or --portrait, not both";
  if (refused.empty() && *sizeOpt) refused = ReadSize(size, width, height);
  // Only a folder given with --content is checked here; the default one passes unexamined.
  if (refused.empty() && *contentOpt) refused = CheckContentFolder(cl.contentRoot);
  if (refused.empty() && *shotOpt && cl.headless)
    refused = "--screenshot draws a window's frame: leave out --headless (no display is needed)";
  // Without a last frame a window would play on for ever before the picture is taken.
  if (refused.empty() && *shotOpt && !*framesOpt)
    refused = "--screenshot needs --frames N: the N-th frame is the picture";
  if (refused.empty() && *shotOpt && screenshot.empty()) refused = "--screenshot: the file name is empty";
  if (refused.empty() && *recordOpt && record.empty()) refused = "--record: the file name is empty";
  if (refused.empty() && *replayOpt && replay.empty()) refused = "--replay: the file name is empty";
  if (refused.empty() && *replayOpt && cl.autoplay)
    refused = "--replay plays a recording's input: leave out --autoplay";
  if (refused.empty() && cl.autoplayRoster && !cl.autoplay)
    refused = "--autoplay-roster is an errand of the autopilot: add --autoplay";
  if (refused.empty() && cl.autoplayPause && !cl.autoplay)
    refused = "--autoplay-pause is an errand of the autopilot: add --autoplay";
  if (!refused.empty()) {
    std::fprintf(stderr, "skyrend: %s (see --help)\n", refused.c_str());
    return {std::nullopt, 2};
  }
  // Tells an explicit seed from the default, which the value alone cannot do when the two are
  // equal.
  cl.seedGiven = static_cast<bool>(*seedOpt);
  // The two cannot both be set here, since that pair was refused above. With neither, cl keeps its
  // own size.
  if (*sizeOpt) {
    cl.width = width;
    cl.height = height;
  } else if (portrait) {
    cl.width = CommandLine::PortraitWidth;
    cl.height = CommandLine::PortraitHeight;
  }
  if (*dataOpt) cl.dataDir = dataDir;
  if (*dumpOpt) cl.dumpState = dumpState;
  if (*shotOpt) cl.screenshot = screenshot;
  if (*recordOpt) cl.record = record;
  if (*replayOpt) cl.replay = replay;
  if (validate->parsed()) cl.command = CommandLine::Command::Validate;
  if (bake->parsed()) cl.command = CommandLine::Command::Bake;
  // Comes after parsing so that `bake --content DIR` without a path works on DIR.
  if (cl.toolPath.empty()) cl.toolPath = cl.contentRoot;
  return {cl, 0};
}

}  // namespace skyrend
