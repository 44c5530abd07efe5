#pragma once
// The coroutine vocabulary routines are written in. The browser build's standard library still keeps it under
// std::experimental; the compiler finds the promise through either, so only the spelling differs.
#if __has_include(<coroutine>)
#include <coroutine>
namespace skyrend::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace skyrend::coro
#else
#include <experimental/coroutine>
namespace skyrend::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace skyrend::coro
#endif
