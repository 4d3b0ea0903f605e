// The body of a readable page from a text that arrives in pieces: every
// character kept and escaped, each line addressable as #L<n>, terminal
// styles and overstrikes shown, escape sequences removed, URLs linked. The
// pieces may end anywhere; the page is the same as for the whole text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "character_steps.h"
#include "escape_sequence.h"
#include "special_bytes.h"
#include "terminal_style.h"

class ReadableWriter {
 public:
  explicit ReadableWriter(CharacterSteps steps, SpecialByteKernel kernel = BestSpecialByteKernel());

  // What the output of a piece of size bytes may need, with what the
  // writer held back from the piece before.
  static constexpr std::size_t OutputRoom(std::size_t size) {
    return kMostPerByte * (size + kMostHeld) + kMostClosing;
  }

  // Writes the next piece into out, which has OutputRoom(size) bytes, and
  // gives how many it wrote. What the piece may end inside of (a sequence,
  // an overstrike, a URL, a character) waits for the next.
  std::size_t Write(const char* piece, std::size_t size, char* out);
  // After the last piece: what was held back and the closing of what is
  // open, into OutputRoom(0) bytes.
  std::size_t Finish(char* out);

 private:
  // A byte of text writes at most this much (a line end with its anchor).
  static constexpr std::size_t kMostPerByte = 48;
  static constexpr std::size_t kMostHeld = kMostSequence;
  static constexpr std::size_t kMostClosing = 64;

  std::size_t Process(const unsigned char* text, std::size_t size, bool last);
  std::size_t SchemeStart(const unsigned char* text, std::size_t runFrom, std::size_t colon) const;
  std::size_t LastCharacterStart(const unsigned char* text, std::size_t runFrom, std::size_t end) const;
  std::size_t HoldFrom(const unsigned char* text, std::size_t runFrom, std::size_t end) const;
  // The overstrikes from text[at] on: how many bytes they take, 0 where
  // text[at] begins none, or kNeedMore.
  std::size_t Overstrike(const unsigned char* text, std::size_t at, std::size_t size, bool last);
  void Sequence(const unsigned char* sequence, const EscapeSequence& read);

  void Put(const char* text);
  void PutRaw(const unsigned char* from, const unsigned char* to);
  void PutText(const unsigned char* from, const unsigned char* to);
  void PutCharacter(const unsigned char* character, std::size_t length);
  void PutEscaped(const unsigned char* from, const unsigned char* to, bool attribute);
  void PutUrl(const unsigned char* url, std::size_t length);
  void EndLine();
  void BeginText();
  void BeginStrike(unsigned kind);
  void StartLine();
  void ShowStyle();
  void CloseStyle();
  void CloseStrike();
  void CloseLink();

  static constexpr std::size_t kNeedMore = ~std::size_t{0};
  static constexpr std::size_t kNoScheme = ~std::size_t{0};

  CharacterSteps steps_;
  SpecialByteKernel kernel_;
  bool highBytes_;
  std::string held_;
  std::string joined_;
  char* out_ = nullptr;

  std::uint64_t line_ = 1;
  bool lineStarted_ = false;
  TerminalStyle style_, shownStyle_;
  bool styleShown_ = false;
  unsigned strike_ = 0;  // the overstrike element open: 1 bold, 2 underline, 3 both
  bool linkOpen_ = false;  // an OSC 8 link
  bool wordBefore_ = false;  // whether the last character was a letter or digit
};
