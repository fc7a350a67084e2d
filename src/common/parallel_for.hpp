#pragma once

#include <cstddef>
#include <functional>

namespace quorvex {

// Calls work(i) once for every i below count, on at most `threads` threads,
// the caller's among them. The first exception a call throws is thrown here
// once every thread has stopped; the indices not yet begun are left undone.
// A thread that cannot be started leaves its share to the others. Each
// thread started calls `atStart`, which must not throw, before its first
// index.
void ForEachIndex(std::size_t count, std::size_t threads, const std::function<void(std::size_t)>& work,
                  const std::function<void()>& atStart = {});

}  // namespace quorvex
