/*
 * Chooses how a page reaches its destination. FindPageTarget resolves it first; a target with a
 * stream becomes a DevicePage, and any other a PageFile, which collects the page in a temporary
 * file and moves it over the target at Commit. A PageFile is handed out only after Open has
 * created that file.
 */
#include "page_file.h"

#include <utility>

#include "device_page.h"
#include "page_target.h"

namespace {

class PageFile final : public PageStream {
 public:
  explicit PageFile(file_system::PageTarget target) : target_(std::move(target)) {}

  bool Open(file_system::Naming naming, std::string& reason) { return file_.Create(target_, naming, reason); }
  bool Write(const char* data, std::size_t size, std::string& reason) override {
    return file_.Write(data, size, reason);
  }
  bool CanRestart() const override { return true; }
  // Emptying the temporary file is enough, since the page goes to the destination only at Commit.
  bool Restart(std::string& reason) override { return file_.Empty(reason); }
  bool Commit(std::string& reason) override { return file_.MoveOver(target_, caveat_, reason); }
  std::string Caveat() const override { return caveat_; }

 private:
  file_system::PageTarget target_;  // before the file, which goes first
  file_system::TemporaryFile file_;
  std::string caveat_;
};

}  // namespace

std::unique_ptr<PageStream> OpenPageFile(const std::string& destination, file_system::Naming naming,
                                         std::string& reason) {
  file_system::PageTarget target;
  if (!file_system::FindPageTarget(destination, target, reason)) return nullptr;
  if (target.stream != -1) return std::make_unique<DevicePage>(std::move(target));
  // The move leaves -1 in the local target, so its destructor does not close what the page now
  // owns.
  auto page = std::make_unique<PageFile>(std::move(target));
  if (!page->Open(naming, reason)) return nullptr;
  return page;
}

std::unique_ptr<PageStream> OpenPageFile(const std::string& destination, std::string& reason) {
  return OpenPageFile(destination, file_system::Naming::UnnamedWherePossible, reason);
}
