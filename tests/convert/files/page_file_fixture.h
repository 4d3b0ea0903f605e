// A test of the page file with either way of creating its temporary file.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "page_file.h"
#include "temp_folder.h"

using file_system::Naming;

// Both ways of creating the temporary file: unnamed where the system can, named.
class PageFileTest : public testing::TestWithParam<Naming> {
 protected:
  std::unique_ptr<PageStream> Open(const std::string& destination) {
    reason.clear();
    return OpenPageFile(destination, GetParam(), reason);
  }
  // Writes the page in pieces, as the conversion does, and commits it.
  bool WritePage(const std::string& destination, const std::string& page) {
    auto stream = Open(destination);
    if (!stream) return false;
    constexpr std::size_t kPiece = 65536 + 7;
    for (std::size_t done = 0; done < page.size(); done += kPiece) {
      if (!stream->Write(page.data() + done, std::min(kPiece, page.size() - done), reason)) return false;
    }
    return stream->Commit(reason);
  }

  TempFolder folder;
  std::string reason;
};

