// Where a page's bytes go while it is written: a file that replaces the
// destination whole, or a stream such as standard output.
#pragma once

#include <cstddef>
#include <string>

class PageStream {
 public:
  virtual ~PageStream() = default;  // a page never committed leaves nothing behind

  // Appends to the page; false, with the system's reason, when it failed.
  virtual bool Write(const char* data, std::size_t size, std::string& reason) = 0;
  // Whether Restart can take back what was written, as a file can and a
  // pipe or a device cannot.
  virtual bool CanRestart() const { return false; }
  // Empties the page, to be written again from its start; called only
  // where CanRestart(). False, with the system's reason, when it failed.
  virtual bool Restart(std::string& /*reason*/) { return false; }
  // Completes the page: flushed to stable storage and, for a file, put in
  // the destination's place.
  virtual bool Commit(std::string& reason) = 0;
  // After a Commit: what could not be done once the page was in place (its
  // folder could not be flushed), as the system's reason; empty when nothing.
  virtual std::string Caveat() const { return ""; }
};
