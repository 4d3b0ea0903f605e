// Whether this build can start a thread: WebAssembly without threads, as a
// page opened from a file runs, cannot.
#pragma once

#include <system_error>
#include <thread>

inline bool ThreadsAvailable() {
  try {
    std::thread([] {}).join();
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}
