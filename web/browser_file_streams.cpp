#include "browser_file_streams.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "page_host.h"

namespace {

// Takes a reason the host allocated.
bool Failed(char* text, std::string& reason) {
  reason = text ? text : "";
  std::free(text);
  return false;
}

class BrowserSource final : public SourceStream {
 public:
  bool Read(char* buffer, std::size_t size, std::size_t& got, std::string& reason) override {
    char* text = nullptr;
    const int read = TessaryReadSource(buffer, size, &text);
    if (read < 0) return Failed(text, reason);
    got = static_cast<std::size_t>(read);
    return true;
  }
  bool Rewind(std::string& reason) override {
    char* text = nullptr;
    return TessaryRewindSource(&text) != 0 || Failed(text, reason);
  }
  // A chosen file is the browser's snapshot: one changed since fails to
  // read. Its size lets the page be written in one reading.
  bool Identify(SourceIdentity& identity, std::string&) override {
    identity = {};
    identity.size = static_cast<std::uint64_t>(TessarySourceSize());
    return true;
  }
};

class BrowserPage final : public PageStream {
 public:
  ~BrowserPage() override {
    if (!committed_) TessaryDiscardPage();
  }
  bool Write(const char* data, std::size_t size, std::string& reason) override {
    char* text = nullptr;
    return TessaryWritePage(data, size, &text) != 0 || Failed(text, reason);
  }
  bool CanRestart() const override { return true; }
  bool Restart(std::string& reason) override {
    char* text = nullptr;
    return TessaryRestartPage(&text) != 0 || Failed(text, reason);
  }
  bool Commit(std::string& reason) override {
    char* text = nullptr;
    committed_ = TessaryCommitPage(&text) != 0;
    return committed_ || Failed(text, reason);
  }

 private:
  bool committed_ = false;
};

}  // namespace

FileStreams BrowserFileStreams() {
  FileStreams streams;
  // The worker holds the one source the page was given; its name is only
  // what the page shows.
  streams.openSource = [](const std::string&, std::string& reason) -> std::unique_ptr<SourceStream> {
    char* text = nullptr;
    if (TessaryOpenSource(&text) == 0) {
      Failed(text, reason);
      return nullptr;
    }
    return std::make_unique<BrowserSource>();
  };
  streams.openPage = [](const std::string& destination, std::string& reason) -> std::unique_ptr<PageStream> {
    // The name the download is offered under, as a window's empty path.
    if (destination.empty()) {
      reason = "no name for the page";
      return nullptr;
    }
    char* text = nullptr;
    if (TessaryOpenPage(&text) == 0) {
      Failed(text, reason);
      return nullptr;
    }
    return std::make_unique<BrowserPage>();
  };
  // A download never replaces the text it was made from.
  streams.sameFile = [](const std::string&, const std::string&) { return false; };
  return streams;
}
