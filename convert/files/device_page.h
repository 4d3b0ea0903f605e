// A page written straight to the device or pipe its destination names, as
// standard output is.
#pragma once

#include "page_stream.h"
#include "page_target.h"

class DevicePage final : public PageStream {
 public:
  explicit DevicePage(file_system::PageTarget target);

  bool Write(const char* data, std::size_t size, std::string& reason) override;
  // Nothing to put in place: what was written is there.
  bool Commit(std::string& reason) override;

 private:
  file_system::PageTarget target_;
};
