// Tells the legacy charset of a text from its bytes, for a text that is
// neither ASCII nor UTF-8. The guessing is uchardet's; nothing else of the
// program sees it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

class CharsetDetector {
 public:
  CharsetDetector();
  ~CharsetDetector();
  CharsetDetector(const CharsetDetector&) = delete;
  CharsetDetector& operator=(const CharsetDetector&) = delete;

  // The text's bytes in order, from the first piece that holds a byte of
  // 0x80 or more. Only the first kBudget of them are looked at: as much as
  // the detector needs to be sure, and its time stays bounded.
  void Feed(const char* piece, std::size_t size);

  // The name (as pages declare it) of the charset the bytes are in, or
  // empty when the detector is unsure: it names none, names one pages
  // cannot declare over these bytes, or saw too few bytes beyond ASCII.
  std::string Verdict();

  static constexpr std::size_t kBudget = 128 * 1024;
  // Fewer bytes of 0x80 or more than this, and the detector's guesses are
  // no better than the system's own code page.
  static constexpr std::size_t kLeastEvidence = 24;

 private:
  struct Engine;
  std::unique_ptr<Engine> engine_;
  std::size_t fed_ = 0;
  std::size_t highBytes_ = 0;
  bool ended_ = false;
};
