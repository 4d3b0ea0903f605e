#include "page_file.h"

#include <utility>

#include "replaced_file.h"

namespace {

class PageFile final : public PageStream {
 public:
  explicit PageFile(std::string target) : target_(std::move(target)) {}

  bool Open(file_system::Naming naming, std::string& reason) { return file_.Create(target_, naming, reason); }
  bool Write(const char* data, std::size_t size, std::string& reason) override {
    return file_.Write(data, size, reason);
  }
  bool Commit(std::string& reason) override { return file_.MoveOver(target_, reason); }

 private:
  std::string target_;
  file_system::TemporaryFile file_;
};

}  // namespace

std::unique_ptr<PageStream> OpenPageFile(const std::string& destination, file_system::Naming naming,
                                         std::string& reason) {
  const std::string target = file_system::ReplacedFile(destination, reason);
  if (target.empty()) return nullptr;
  auto page = std::make_unique<PageFile>(target);
  if (!page->Open(naming, reason)) return nullptr;
  return page;
}

std::unique_ptr<PageStream> OpenPageFile(const std::string& destination, std::string& reason) {
  return OpenPageFile(destination, file_system::Naming::UnnamedWherePossible, reason);
}
