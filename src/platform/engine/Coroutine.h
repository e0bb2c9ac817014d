#pragma once
// The coroutine library types under their C++20 names. The browser build's C++ library is
// older and keeps them in std::experimental; its compiler finds the traits there itself
// (with a warning about a later compiler, which the browser build turns off).
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
