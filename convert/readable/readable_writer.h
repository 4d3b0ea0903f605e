// The body of a readable page from a text that arrives in pieces: every
// character kept and escaped, each line addressable as #L<n>, terminal
// styles and overstrikes shown, escape sequences removed, URLs linked. The
// pieces may end anywhere; the page is the same as for the whole text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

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
  // A byte of text writes at most this much (a line end with its anchor,
  // moved whole).
  static constexpr std::size_t kMostPerByte = 48;
  static constexpr std::size_t kMostHeld = kMostSequence;
  static constexpr std::size_t kMostClosing = 64;

  std::size_t Process(const unsigned char* text, std::size_t size, bool last);
  // Finds the special bytes of the text's block at index: its stops, and
  // its escapes kept for the run.
  void Scan(std::size_t index);
  // Where the next stop at or after from is, or the text's size.
  std::size_t NextStop(std::size_t from);
  std::size_t PlainLines(std::size_t from);
  template <typename Find>
  std::size_t PlainLinesWith(std::size_t from, std::size_t blocks, char* start, Find find);
  std::size_t PlainLinesAvx2(std::size_t from, std::size_t blocks, char* start);
  static std::size_t SchemeStart(const unsigned char* text, std::size_t runFrom, std::size_t colon, bool wordBefore);
  std::size_t LastCharacterStart(const unsigned char* text, std::size_t runFrom, std::size_t end) const;
  std::size_t HoldFrom(const unsigned char* text, std::size_t runFrom, std::size_t end) const;
  // The overstrikes from text[at] on: how many bytes they take, 0 where
  // text[at] begins none, or kNeedMore.
  std::size_t Overstrike(const unsigned char* text, std::size_t at, std::size_t size, bool last);
  void Sequence(const unsigned char* sequence, const EscapeSequence& read);

  template <std::size_t kSize>
  void Put(const char (&text)[kSize]) {
    std::memcpy(out_, text, kSize - 1);
    out_ += kSize - 1;
  }
  // The few that run for most bytes are inline.
  void PutRaw(const unsigned char* from, const unsigned char* to) {
    const auto size = static_cast<std::size_t>(to - from);
    // Runs are short in code: one move of a fixed size beats a call and
    // branches on the size. The output has room past any byte of text.
    if (size <= 32 && textEnd_ - from >= 32) {
      std::memcpy(out_, from, 32);
    } else if (size >= 8 && size <= 16) {
      std::memcpy(out_, from, 8);
      std::memcpy(out_ + size - 8, to - 8, 8);
    } else if (size >= 4 && size < 8) {
      std::memcpy(out_, from, 4);
      std::memcpy(out_ + size - 4, to - 4, 4);
    } else if (size < 4) {
      for (std::size_t k = 0; k < size; ++k) out_[k] = static_cast<char>(from[k]);
    } else {
      std::memcpy(out_, from, size);
    }
    out_ += size;
  }
  // A run of text with the '<', '>' and '&' the scan marked in escapes_.
  void PutText(const unsigned char* from, const unsigned char* to) {
    if (from == to) return;
    BeginText();
    auto index = static_cast<std::size_t>(from - text_);
    const auto end = static_cast<std::size_t>(to - text_);
    std::size_t block = index / kSpecialByteBlock;
    std::uint64_t left = escapes_[block] & (~std::uint64_t{0} << (index % kSpecialByteBlock));
    for (;;) {
      while (left == 0) {
        if (++block * kSpecialByteBlock >= end) break;
        left = escapes_[block];
      }
      const std::size_t escaped =
          left == 0 ? end : block * kSpecialByteBlock + static_cast<std::size_t>(__builtin_ctzll(left));
      if (escaped >= end) break;
      PutRaw(text_ + index, text_ + escaped);
      PutEscape(text_[escaped]);
      index = escaped + 1;
      left &= left - 1;
    }
    PutRaw(text_ + index, to);
    wordBefore_ = IsWord(to[-1]);
  }
  // '&', '<' or '>' with one move: (byte ^ byte >> 4) & 3 tells them apart.
  void PutEscape(unsigned char byte) {
    static constexpr char kEscapes[4][8] = {"&amp;", "&gt;", "", "&lt;"};
    const unsigned which = (byte ^ byte >> 4) & 3;
    std::memcpy(out_, kEscapes[which], 8);
    out_ += 4 + (which == 0);
  }
  void PutCharacter(const unsigned char* character, std::size_t length) {
    if (length != 1) return PutRaw(character, character + length);
    switch (*character) {
      // HTML has no NUL: the character browsers show for one.
      case 0: return Put("&#xFFFD;");
      case '&': return Put("&amp;");
      case '<': return Put("&lt;");
      case '>': return Put("&gt;");
      default: *out_++ = static_cast<char>(*character);
    }
  }
  static bool IsWord(unsigned char byte) {
    return (byte >= '0' && byte <= '9') || ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z');
  }
  void PutEscaped(const unsigned char* from, const unsigned char* to, bool attribute);
  void PutUrl(const unsigned char* url, std::size_t length);
  // A line end: inline where no overstrike is open and the line's number
  // carries no digit, else EndLineAndCarry, which does all of it.
  void EndLine() {
    if (strike_ != 0 || anchor_[kDigitsEnd - 1] == '9') return EndLineAndCarry();
    if (!lineStarted_) StartLine();
    *out_++ = '\n';
    lineStarted_ = false;
    wordBefore_ = false;
    ++anchor_[kDigitsEnd - 1];
  }
  void EndLineAndCarry();
  void NextLineNumber();
  // Inline for a line's first text, which in code is most runs.
  void BeginText() {
    if (strike_ != 0 || !styleCurrent_) return OpenForText();
    if (!lineStarted_) StartLine();
  }
  // What text needs before it: the overstrike closed, the line begun, its style shown.
  void OpenForText();
  void BeginStrike(unsigned kind);
  // The anchor of a line is written with its first character or its end, so
  // that a text's last line end begins no line.
  void StartLine() {
    if (lineStarted_) return;
    // One move of a fixed size: the output has room past the anchor.
    std::memcpy(out_, anchor_ + anchorFrom_, kAnchorMove);
    out_ += kAnchorEnd - anchorFrom_;
    lineStarted_ = true;
  }
  void ShowStyle();
  void CloseStyle();
  void CloseStrike();
  void CloseLink();

  static constexpr std::size_t kNeedMore = ~std::size_t{0};
  static constexpr std::size_t kNoScheme = ~std::size_t{0};

  CharacterSteps steps_;
  SpecialByteFinder find_;
  bool highBytes_;
  std::string held_;
  std::string joined_;
  char* out_ = nullptr;
  // The text Process reads, and the escapes its scan found in each block.
  const unsigned char* text_ = nullptr;
  const unsigned char* textEnd_ = nullptr;
  std::vector<std::uint64_t> escapes_;
  // The stops of the block scanned last.
  std::size_t scanned_ = 0;
  std::uint64_t stops_ = 0;

  // The current line's anchor, <i id=L12></i>, from anchorFrom_ to
  // kAnchorEnd, with room for 20 digits before it and a whole move after.
  static constexpr char kAnchorStart[] = "<i id=L";
  static constexpr char kAnchorEnding[] = "></i>";
  static constexpr std::size_t kDigitsEnd = 32;
  static constexpr std::size_t kAnchorEnd = kDigitsEnd + sizeof kAnchorEnding - 1;
  static constexpr std::size_t kAnchorMove = 40;
  char anchor_[kDigitsEnd + kAnchorMove] = {};
  std::size_t anchorFrom_ = 0;
  bool lineStarted_ = false;
  TerminalStyle style_, shownStyle_;
  bool styleShown_ = false;
  bool styleCurrent_ = true;  // whether the element shown is style_'s (none for the plain one)
  unsigned strike_ = 0;  // the overstrike element open: 1 bold, 2 underline, 3 both
  bool linkOpen_ = false;  // an OSC 8 link
  bool wordBefore_ = false;  // whether the last character was a letter or digit
};
