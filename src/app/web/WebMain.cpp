// The browser page's entry: the page's address carries the options the desktop takes on its command line
// (`?autoplay&seed=1&frames=3600` is `--autoplay --seed 1 --frames 3600`), the saved game lives in the
// browser's storage under /data and the content is packed under /content. The browser calls back once an
// animation frame; each runs one frame of the game (or `burst` frames, drawing the last). `fixed` makes
// every frame 1/60 s, as headless runs; `replay=PATH` plays a recording served beside the page.
// At the end the page's console gets the state dump (with `dump`) and the frame figures.
#include <emscripten.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "app/web/WebGameWindow.h"
#include "platform/web/WebSession.h"

namespace {

constexpr const char* DumpPath = "/tmp/skyrend-state.json";
// Where the page puts the recording `?replay=PATH` names (see web/page-pre.js).
constexpr const char* ReplayPath = "/tmp/skyrend-replay.txt";

// clang-format off
EM_JS(char*, skyrend_page_query, (), {
  const query = globalThis.location ? location.search : "";
  const bytes = lengthBytesUTF8(query) + 1;
  const text = _malloc(bytes);
  stringToUTF8(query, text, bytes);
  return text;
});

EM_JS(void, skyrend_page_finished, (int code), {
  if (Module.onSkyrendExit) Module.onSkyrendExit(code);
});

// How long the page took from its start to its first frame drawn, for the benchmark.
EM_JS(void, skyrend_page_first_frame, (), {
  Module.skyrendFirstFrameMs = performance.now();
});

// clang-format on

std::string Decode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
               std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

struct Page {
  std::vector<std::string> args{"skyrend", "--data-dir", "/data", "--content", "/content"};
  skyrend::WebWindowOptions window;
  int burst = 1;
  bool dump = false;
  bool drawSkipped = false;
  bool drawnOnce = false;
  std::unique_ptr<skyrend::GameHost> host;
};

// Reads the page's address into the options; `burst`, `fixed` and `dump` are the page's own.
bool ReadQuery(Page& page) {
  char* raw = skyrend_page_query();
  std::string query(raw);
  free(raw);
  if (!query.empty() && query[0] == '?') query.erase(0, 1);
  std::stringstream parts(query);
  std::string part;
  while (std::getline(parts, part, '&')) {
    if (part.empty()) continue;
    const size_t eq = part.find('=');
    const std::string key = Decode(part.substr(0, eq));
    const std::string value = eq == std::string::npos ? "" : Decode(part.substr(eq + 1));
    if (key == "burst") {
      try {
        page.burst = std::stoi(value);
      } catch (...) {
        page.burst = 0;
      }
      if (page.burst < 1 || page.burst > 1000) {
        std::fprintf(stderr, "skyrend: burst must be a whole number from 1 to 1000, not '%s'\n",
                     value.c_str());
        return false;
      }
      continue;
    }
    if (key == "fixed") {
      page.window.fixedFrameTime = true;
      continue;
    }
    if (key == "dump") {
      page.dump = true;
      continue;
    }
    if (key == "replay") {
      page.args.push_back("--replay");
      page.args.push_back(ReplayPath);
      continue;
    }
    page.args.push_back("--" + key);
    if (!value.empty()) page.args.push_back(value);
  }
  if (page.dump) {
    page.args.push_back("--dump-state");
    page.args.push_back(DumpPath);
  }
  return true;
}

void Finish(Page& page) {
  emscripten_cancel_main_loop();
  const int code = page.host->End();
  if (page.dump) {
    std::ifstream in(DumpPath);
    const nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
    if (state.is_discarded())
      std::printf("skyrend: no state to show (%s was not written)\n", DumpPath);
    else
      std::printf("skyrend: state %s\n",
                  state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
  }
  std::printf("skyrend: exit %d\n", code);
  std::fflush(stdout);
  skyrend_page_finished(code);
}

void StepPage(void* user) {
  Page& page = *static_cast<Page*>(user);
  for (int i = 0; i < page.burst; ++i) {
    page.drawSkipped = i + 1 < page.burst;
    if (!page.host->Step()) {
      Finish(page);
      return;
    }
  }
  if (!page.drawnOnce) {
    page.drawnOnce = true;
    skyrend_page_first_frame();
  }
}

}  // namespace

int main() {
  // The page outlives main: the browser calls back into it until the run ends.
  auto* page = new Page();
  if (!ReadQuery(*page)) {
    skyrend_page_finished(2);
    return 2;
  }
  std::vector<char*> argv;
  for (std::string& a : page->args) argv.push_back(a.data());
  skyrend::ParseOutcome parsed = skyrend::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  if (!parsed.options || parsed.options->command != skyrend::CommandLine::Command::Play) {
    skyrend_page_finished(parsed.exitCode ? parsed.exitCode : 2);
    return parsed.exitCode;
  }
  page->window.drawSkipped = &page->drawSkipped;
  page->host = std::make_unique<skyrend::GameHost>(
      *parsed.options, [page](const skyrend::CommandLine& options, std::unique_ptr<skyrend::IGameWindow>& w) {
        return skyrend::OpenWebGameWindow(options, page->window, w);
      });
  if (int failed = page->host->Begin()) {
    std::printf("skyrend: exit %d\n", failed);
    skyrend_page_finished(failed);
    return failed;
  }
  emscripten_set_main_loop_arg(&StepPage, page, 0, false);
  return 0;
}
