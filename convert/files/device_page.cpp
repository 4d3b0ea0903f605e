/*
 * Hands each write to the stream of the target it owns, leaving Commit no step that could fail.
 */
#include "device_page.h"

#include <utility>

#include "whole_write.h"

DevicePage::DevicePage(file_system::PageTarget target) : target_(std::move(target)) {}

bool DevicePage::Write(const char* data, std::size_t size, std::string& reason) {
  return file_system::WriteWhole(target_.stream, data, size, reason);
}

bool DevicePage::Commit(std::string&) { return true; }
