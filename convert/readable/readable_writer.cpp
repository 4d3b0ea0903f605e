#include "readable_writer.h"

#include <algorithm>
#include <cstring>

#include "link_rules.h"
#include "readable_plain_lines.h"

namespace {

constexpr unsigned char kBackspace = 0x08;
constexpr unsigned char kEscape = 0x1B;
constexpr unsigned kBold = 1, kUnderline = 2;
// An overstrike of more characters than this ends there.
constexpr std::size_t kMostStruck = 8;

bool Printable(unsigned char byte) { return byte >= 0x20 && byte != 0x7F; }

}  // namespace

ReadableWriter::ReadableWriter(CharacterSteps steps, SpecialByteKernel kernel)
    : steps_(steps), find_(SpecialByteFinderOf(kernel)), highBytes_(StepsPerCharacter(steps)) {
  anchorFrom_ = kDigitsEnd - 1 - (sizeof kAnchorStart - 1);
  std::memcpy(anchor_ + anchorFrom_, kAnchorStart, sizeof kAnchorStart - 1);
  anchor_[kDigitsEnd - 1] = '1';
  std::memcpy(anchor_ + kDigitsEnd, kAnchorEnding, sizeof kAnchorEnding - 1);
}

std::size_t ReadableWriter::Write(const char* piece, std::size_t size, char* out) {
  out_ = out;
  std::size_t from = 0;
  if (!held_.empty()) {
    // What was held back is decided with the piece's first bytes, which
    // hold more than any construct needs; the rest is read in place.
    const std::size_t joined = std::min(size, 2 * kMostHeld);
    joined_.assign(held_).append(piece, joined);
    const std::size_t done = Process(reinterpret_cast<const unsigned char*>(joined_.data()), joined_.size(), false);
    if (joined == size || done < held_.size()) {
      held_.assign(joined_, done);
      held_.append(piece + joined, size - joined);
      return static_cast<std::size_t>(out_ - out);
    }
    from = done - held_.size();
  }
  const std::size_t done = from + Process(reinterpret_cast<const unsigned char*>(piece) + from, size - from, false);
  held_.assign(piece + done, size - done);
  return static_cast<std::size_t>(out_ - out);
}

std::size_t ReadableWriter::Finish(char* out) {
  out_ = out;
  joined_.swap(held_);
  held_.clear();
  Process(reinterpret_cast<const unsigned char*>(joined_.data()), joined_.size(), true);
  CloseStyle();
  CloseLink();
  return static_cast<std::size_t>(out_ - out);
}

void ReadableWriter::Scan(std::size_t index) {
  const std::size_t at = index * kSpecialByteBlock;
  const std::size_t size = static_cast<std::size_t>(textEnd_ - text_);
  const unsigned char* from = text_ + at;
  unsigned char padded[kSpecialByteBlock];
  if (size - at < kSpecialByteBlock) {
    // The last block, short, padded with plain bytes.
    std::memset(padded, ' ', sizeof padded);
    std::memcpy(padded, from, size - at);
    from = padded;
  }
  // A colon at the text's start follows no scheme in it.
  const SpecialBytes found = find_(from, index == 0 ? 0 : text_[at - 1], highBytes_);
  escapes_[index] = found.escapes;
  stops_ = found.stops;
  scanned_ = index;
}

std::size_t ReadableWriter::NextStop(std::size_t from) {
  const std::size_t size = static_cast<std::size_t>(textEnd_ - text_);
  if (from >= size) return size;
  const std::size_t blocks = (size + kSpecialByteBlock - 1) / kSpecialByteBlock;
  std::size_t index = from / kSpecialByteBlock;
  if (index != scanned_) Scan(index);
  std::uint64_t left = stops_ & (~std::uint64_t{0} << (from % kSpecialByteBlock));
  while (left == 0) {
    if (++index == blocks) return size;
    Scan(index);
    left = stops_;
  }
  return index * kSpecialByteBlock + static_cast<std::size_t>(__builtin_ctzll(left));
}

// A run of text from runFrom is written once something else begins;
// scanFrom is where the search for that goes on.
std::size_t ReadableWriter::Process(const unsigned char* text, std::size_t size, bool last) {
  std::size_t runFrom = 0, scanFrom = 0;
  text_ = text;
  textEnd_ = text + size;
  const std::size_t blocks = (size + kSpecialByteBlock - 1) / kSpecialByteBlock;
  if (escapes_.size() < blocks) escapes_.resize(blocks);
  // Every block a run reaches is scanned, its escapes kept, before the run
  // is written.
  scanned_ = blocks;
  for (;;) {
    const std::size_t at = NextStop(scanFrom);
    if (at == size) {
      const std::size_t end = last ? size : HoldFrom(text, runFrom, size);
      PutText(text + runFrom, text + end);
      return end;
    }
    const unsigned char byte = text[at];
    std::size_t next = at + 1;  // where the next run begins
    if (byte == ':') {
      const std::size_t start = linkOpen_ ? kNoScheme : SchemeStart(text, runFrom, at, wordBefore_);
      scanFrom = at + 1;
      if (start == kNoScheme) continue;
      const UrlMatch url = ReadUrl(text + start, size - start, last, steps_);
      if (url.kind == UrlMatch::None) continue;
      PutText(text + runFrom, text + start);
      if (url.kind == UrlMatch::NeedMore) return start;
      PutUrl(text + start, url.length);
      next = start + url.length;
    } else if (byte == kBackspace) {
      const std::size_t struck = at > runFrom ? LastCharacterStart(text, runFrom, at) : at;
      PutText(text + runFrom, text + struck);
      const std::size_t length = struck < at ? Overstrike(text, struck, size, last) : 0;
      if (length == kNeedMore) return struck;
      if (length != 0) {
        next = struck + length;
      } else {
        PutText(text + struck, text + at);
        // A backspace that strikes nothing over stays in the text.
        BeginText();
        PutRaw(text + at, text + at + 1);
        wordBefore_ = false;
      }
    } else if (byte == '\r' || byte == '\n') {
      PutText(text + runFrom, text + at);
      if (byte == '\r') {
        if (at + 1 == size && !last) return at;
        if (at + 1 < size && text[at + 1] == '\n') ++next;
      }
      EndLine();
      if (strike_ == 0 && styleCurrent_) next = PlainLines(next);
    } else if (byte == kEscape) {
      PutText(text + runFrom, text + at);
      const EscapeSequence read = ReadEscapeSequence(text + at, size - at, last);
      if (read.kind == EscapeSequence::NeedMore) return at;
      if (read.kind == EscapeSequence::NotOne) {
        BeginText();
        PutRaw(text + at, text + at + 1);
        wordBefore_ = false;
      } else {
        Sequence(text + at, read);
        next = at + read.length;
      }
    } else {
      // NUL, or a character beyond ASCII in a text walked a character at a
      // time.
      PutText(text + runFrom, text + at);
      std::size_t length = byte < 0x80 ? 1 : CharacterLength(steps_, text + at, size - at);
      if (length == 0 && !last) return at;
      if (length == 0) length = size - at;
      if (at + length == size && !last) return at;
      const std::size_t struck = at + length < size && text[at + length] == kBackspace ? Overstrike(text, at, size, last) : 0;
      if (struck == kNeedMore) return at;
      if (struck != 0) {
        next = at + struck;
      } else {
        BeginText();
        PutCharacter(text + at, length);
        wordBefore_ = false;
        next = at + length;
      }
    }
    runFrom = scanFrom = next;
  }
}

// The start of a linked scheme that ends at the colon, where a word begins;
// wordBefore tells whether one ends just before the run.
std::size_t ReadableWriter::SchemeStart(const unsigned char* text, std::size_t runFrom, std::size_t colon,
                                        bool wordBefore) {
  // The scan stops only at colons after the letter a scheme ends with.
  if (colon < runFrom + 4) return kNoScheme;
  for (const std::size_t length : {4, 5, 6}) {
    if (colon < runFrom + length) return kNoScheme;
    const std::size_t start = colon - length;
    if (LinkSchemeLength(text + start, length + 1) != length) continue;
    return (start > runFrom ? IsWord(text[start - 1]) : wordBefore) ? kNoScheme : start;
  }
  return kNoScheme;
}

std::size_t ReadableWriter::LastCharacterStart(const unsigned char* text, std::size_t runFrom, std::size_t end) const {
  std::size_t start = end - 1;
  if (steps_ != CharacterSteps::Utf8) return start;
  while (start > runFrom && end - start < 4 && (text[start] & 0xC0) == 0x80) --start;
  // A character the end cuts is held whole.
  const std::size_t length = CharacterLength(steps_, text + start, end - start);
  return length == end - start || length == 0 ? start : end - 1;
}

// Where a run that reaches the end of a piece stops: before its last
// character, which a backspace may strike over, and before a short word
// that may be a scheme.
std::size_t ReadableWriter::HoldFrom(const unsigned char* text, std::size_t runFrom, std::size_t end) const {
  if (end == runFrom) return end;
  std::size_t hold = LastCharacterStart(text, runFrom, end);
  std::size_t word = end;
  while (word > runFrom && end - word < 7 && IsWord(text[word - 1])) --word;
  if (end - word < 7) hold = std::min(hold, word);
  return hold;
}

std::size_t ReadableWriter::Overstrike(const unsigned char* text, std::size_t at, std::size_t size, bool last) {
  std::size_t starts[kMostStruck], lengths[kMostStruck];
  std::size_t count = 0;
  std::size_t end = at;
  if (!Printable(text[at])) return 0;
  for (;;) {
    std::size_t length = CharacterLength(steps_, text + end, size - end);
    if (length == 0) {
      if (!last) return kNeedMore;
      length = size - end;
    }
    starts[count] = end;
    lengths[count] = length;
    ++count;
    end += length;
    if (count == kMostStruck) break;
    if (end + 1 >= size) {
      if (!last) return kNeedMore;
      break;
    }
    if (text[end] != kBackspace || !Printable(text[end + 1])) break;
    ++end;
  }
  if (count == 1) return 0;
  auto same = [&](std::size_t a, std::size_t b) {
    return lengths[a] == lengths[b] && std::memcmp(text + starts[a], text + starts[b], lengths[a]) == 0;
  };
  auto underscore = [&](std::size_t k) { return lengths[k] == 1 && text[starts[k]] == '_'; };
  std::size_t shown = count - 1;
  for (std::size_t k = count; k-- > 0;) {
    if (!underscore(k)) {
      shown = k;
      break;
    }
  }
  unsigned kind = 0;
  for (std::size_t k = 0; k < count; ++k) {
    if (k == shown) continue;
    if (same(k, shown)) kind |= kBold;
    if (underscore(k) && !underscore(shown)) kind |= kUnderline;
  }
  if (kind == 0) {
    BeginText();
  } else {
    BeginStrike(kind);
  }
  PutCharacter(text + starts[shown], lengths[shown]);
  wordBefore_ = lengths[shown] == 1 && IsWord(text[starts[shown]]);
  return end - at;
}

void ReadableWriter::Sequence(const unsigned char* sequence, const EscapeSequence& read) {
  if (read.kind == EscapeSequence::Sgr) {
    ApplySgr(style_, sequence + read.paramsFrom, read.paramsTo - read.paramsFrom);
    styleCurrent_ = styleShown_ ? shownStyle_ == style_ : style_.Plain();
    return;
  }
  if (read.kind != EscapeSequence::Hyperlink) return;
  const unsigned char* target = sequence + read.paramsFrom;
  const std::size_t size = read.paramsTo - read.paramsFrom;
  // A link to anything but a linked scheme is plain text.
  const bool linked = size != 0 && SafeLinkTarget(target, size);
  if (!linked && !linkOpen_) return;
  CloseLink();
  if (!linked) return;
  Put("<a href=\"");
  PutEscaped(target, target + size, true);
  Put("\">");
  linkOpen_ = true;
}

void ReadableWriter::PutEscaped(const unsigned char* from, const unsigned char* to, bool attribute) {
  for (; from != to; ++from) {
    switch (*from) {
      case '&': Put("&amp;"); break;
      case '<': Put("&lt;"); break;
      case '>': Put("&gt;"); break;
      case '"':
        if (attribute) {
          Put("&quot;");
          break;
        }
        [[fallthrough]];
      default: *out_++ = static_cast<char>(*from);
    }
  }
}

void ReadableWriter::PutUrl(const unsigned char* url, std::size_t length) {
  CloseStrike();
  StartLine();
  CloseStyle();
  Put("<a href=\"");
  PutEscaped(url, url + length, true);
  Put("\">");
  ShowStyle();
  PutEscaped(url, url + length, false);
  CloseStyle();
  Put("</a>");
  wordBefore_ = IsWord(url[length - 1]);
}

// Lines of nothing but text, escaped bytes and line ends, from a line's
// start, as the loop above would write them (see readable_plain_lines.h).
// Gives where the lines written end.
std::size_t ReadableWriter::PlainLines(std::size_t from) {
  const std::size_t size = static_cast<std::size_t>(textEnd_ - text_);
  // A run is moved 32 bytes at a time, which may read that far past it, and
  // a carriage return at a block's end is told by the next block's first.
  const std::size_t blocks = size < kSpecialByteBlock + 32 ? 0 : (size - 32) / kSpecialByteBlock;
  // A line feed's part, the anchor with one digit more, fits one move.
  if (kAnchorEnd - anchorFrom_ + 2 > 32 || from / kSpecialByteBlock >= blocks) return from;
  char* const start = out_;
  StartLine();
#if defined(TESSARY_X86_KERNELS)
  if (find_ == FindSpecialBytesAvx2) return PlainLinesAvx2(from, blocks, start);
#endif
  return PlainLinesWith(from, blocks, start, find_);
}

void ReadableWriter::EndLineAndCarry() {
  CloseStrike();
  StartLine();
  *out_++ = '\n';
  lineStarted_ = false;
  wordBefore_ = false;
  NextLineNumber();
}

// The next line's number, counted in the anchor's digits.
void ReadableWriter::NextLineNumber() {
  std::size_t k = kDigitsEnd;
  while (anchor_[k - 1] == '9') anchor_[--k] = '0';
  if (anchor_[k - 1] == 'L') {
    // One digit more: the anchor's beginning moves one place back.
    --anchorFrom_;
    std::memcpy(anchor_ + anchorFrom_, kAnchorStart, sizeof kAnchorStart - 1);
    anchor_[k - 1] = '0';
  }
  ++anchor_[k - 1];
}

void ReadableWriter::OpenForText() {
  CloseStrike();
  StartLine();
  ShowStyle();
}

void ReadableWriter::BeginStrike(unsigned kind) {
  if (strike_ == kind && styleCurrent_) return;
  CloseStrike();
  StartLine();
  ShowStyle();
  if (kind & kBold) Put("<b>");
  if (kind & kUnderline) Put("<u>");
  strike_ = kind;
}

void ReadableWriter::ShowStyle() {
  if (styleCurrent_) return;
  CloseStyle();
  styleCurrent_ = true;
  if (style_.Plain()) return;
  out_ = WriteStyleStart(style_, out_);
  shownStyle_ = style_;
  styleShown_ = true;
}

void ReadableWriter::CloseStyle() {
  CloseStrike();
  if (!styleShown_) return;
  Put("</span>");
  styleShown_ = false;
  styleCurrent_ = style_.Plain();
}

void ReadableWriter::CloseStrike() {
  if (strike_ & kUnderline) Put("</u>");
  if (strike_ & kBold) Put("</b>");
  strike_ = 0;
}

void ReadableWriter::CloseLink() {
  CloseStyle();
  if (!linkOpen_) return;
  Put("</a>");
  linkOpen_ = false;
}
