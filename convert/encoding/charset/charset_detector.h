// Tells the legacy charset of a text from its bytes, for a text that is
// neither ASCII nor UTF-8. The guessing is uchardet's, which nothing else
// of the program sees, checked by the rules of charset_rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class CharsetDetector {
 public:
  CharsetDetector();
  ~CharsetDetector();
  CharsetDetector(const CharsetDetector&) = delete;
  CharsetDetector& operator=(const CharsetDetector&) = delete;

  // The text's bytes in order, from the first piece that holds a byte of
  // 0x80 or more. Only the first kBudget of them are looked at, and none
  // past the slice that brings the letters of words beyond ASCII to
  // kSettled: as much as the detector needs to be sure, and its time stays
  // bounded.
  void Feed(const char* piece, std::size_t size);

  // The name (as pages declare it) of the charset the bytes are in:
  // localeCharset, the user's, where they are too few or too unclear to
  // tell. The counts are the whole text's UTF-8 sequences, well-formed and
  // invalid, for a text whose damage leaves it UTF-8 still.
  std::string Verdict(const std::string& localeCharset, std::uint64_t utf8Sequences = 0,
                      std::uint64_t invalidSequences = 0);

  static constexpr std::size_t kBudget = 128 * 1024;
  // Letters of words that hold a byte of 0x80 or more, after which the
  // verdict is settled: uchardet's time goes with them, and on the corpus
  // of real texts more of them change none of its verdicts (fewer than
  // 4096 change one).
  static constexpr std::size_t kSettled = 8 * 1024;

 private:
  struct Engine;
  std::unique_ptr<Engine> engine_;
  std::size_t fed_ = 0;
  std::size_t lettersFed_ = 0;
  // The bytes taken since uchardet was last given a slice.
  std::string slice_;
  void FeedSlice();
  // The first bytes fed, which the rules read again.
  std::string window_;
  bool ended_ = false;
};
