// Growing a string to a size whose every byte the caller writes.
#pragma once

#include <string>

#include "textutil/memory_hint.h"

// Sizes text without filling it first, then lets fill write all size bytes.
template <typename Fill>
void ResizeForOverwrite(std::string& text, std::size_t size, Fill fill) {
#if defined(__cpp_lib_string_resize_and_overwrite)
  // libstdc++ 12 may hand the callback the new capacity instead of the size
  // asked for, so the size is taken from here, not from the argument.
  text.resize_and_overwrite(size, [&](char* data, std::size_t) {
    PreferLargePages(data, size);
    fill(data);
    return size;
  });
#else
  text.resize(size);
  fill(text.data());
#endif
}
