#pragma once
// The one place where the engine calls game code and contains what it throws: lifecycle and frame hooks,
// stage hooks, application pause and quit, routines, delayed calls, tween callbacks and the events the
// engine raises itself. Whatever is thrown (a std::exception or anything else) is logged with the hook, the
// component's type and the object's name, and the frame goes on.
//
// Events raised by game code are not boundaries: an exception goes back to the raiser, as a delegate call
// would, and is contained by the boundary that raiser runs in.
#include <exception>
#include <string_view>
#include <utility>

namespace skyrend {

struct BoundarySite {
  std::string_view hook;        // "OnFrame", "routine", "tween OnComplete"...
  std::string_view typeName;    // the component's type, empty for engine code
  std::string_view objectName;  // the object the code belongs to
};

// Logs "<hook> of <type> '<object>' failed: <what>" ("<hook> failed: <what>" without an object).
void ReportBoundaryError(const BoundarySite& site, std::string_view what);

// Runs f; when it throws, hands the error's text to report (which must not throw) and returns false.
template <class F, class Report>
bool CallGuardedReporting(F&& f, Report&& report) noexcept {
  try {
    std::forward<F>(f)();
    return true;
  } catch (const std::exception& e) {
    report(std::string_view(e.what()));
  } catch (...) {
    report(std::string_view("an exception that is not a std::exception"));
  }
  return false;
}

// Runs f; returns false when it threw (the error is logged with the site).
template <class F>
bool CallGuarded(const BoundarySite& site, F&& f) noexcept {
  return CallGuardedReporting(std::forward<F>(f),
                              [&site](std::string_view what) { ReportBoundaryError(site, what); });
}

}  // namespace skyrend
