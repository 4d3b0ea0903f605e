// Fuzzes the readable writer: random cuts into pieces against the whole
// text, every kernel against the portable one, the page's text against a
// plain reading of the source, and the page's markup against the writer's
// own few forms.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "character_steps.h"
#include "fuzz_pieces.h"
#include "readable_writer.h"

namespace {

// The first byte picks the charset's steps, the next two the seed of the cuts.
constexpr std::size_t kHeader = 3;
// The first input byte modulo eight indexes this table, so reordering or adding entries changes
// which charset a saved input runs with.
constexpr CharacterSteps kSteps[] = {CharacterSteps::Utf8,  CharacterSteps::SingleByte, CharacterSteps::ShiftJis,
                                     CharacterSteps::Gbk,   CharacterSteps::Gb18030,    CharacterSteps::Big5,
                                     CharacterSteps::EucJp, CharacterSteps::EucKr};
constexpr unsigned char kEsc = 0x1B, kBs = 0x08;
// The limit counts the ESC and the last byte too: 4096 bytes still make a sequence, 4097 make
// none.
constexpr std::size_t kLongest = 4096;

// Ends the run naming what failed, for the crash's log.
void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "readable_fuzzer: %s\n", what);
  std::abort();
}

// One writer takes all the pieces, so what it holds back at a cut has to carry over to the next
// Write or to Finish. Each piece gets a fresh block of exactly OutputRoom bytes, so a write past
// the promised room leaves the allocation, where a sanitizer can notice it.
std::string Body(const std::vector<Piece>& pieces, CharacterSteps steps, SpecialByteKernel kernel) {
  ReadableWriter writer(steps, kernel);
  std::string body;
  for (const Piece& piece : pieces) {
    const auto out = std::make_unique<char[]>(ReadableWriter::OutputRoom(piece.size));
    body.append(out.get(), writer.Write(piece.data(), piece.size, out.get()));
  }
  const auto out = std::make_unique<char[]>(ReadableWriter::OutputRoom(0));
  return body.append(out.get(), writer.Finish(out.get()));
}

bool Printable(unsigned char c) { return c >= 0x20 && c != 0x7F; }

// The length of the sequence at t[i] (ESC), as ECMA-48 reads it, or 0.
std::size_t SequenceLength(const std::string& t, std::size_t i) {
  // Past the end this gives 0x100, a value no byte has, so the range tests below fail there and
  // the loops need no bounds checks of their own.
  auto at = [&](std::size_t k) { return i + k < t.size() ? static_cast<unsigned char>(t[i + k]) : 0x100u; };
  std::size_t k = 1;
  const unsigned second = at(1);
  if (second == '[') {
    // Parameter bytes, then intermediate bytes, then one final byte: for ESC [ 3 1 m, k stops at 4
    // on the m and the length is 5. Without a final byte it is 0.
    for (k = 2; at(k) >= 0x30 && at(k) <= 0x3F; ++k) {}
    while (at(k) >= 0x20 && at(k) <= 0x2F) ++k;
    k = at(k) >= 0x40 && at(k) <= 0x7E ? k + 1 : 0;
  } else if (second == ']' || second == 'P' || second == 'X' || second == '^' || second == '_') {
    // BEL and ESC are tested before the general check because they lie below 0x20 themselves. BEL
    // ends only the ] form; in the others it makes the whole no sequence.
    for (k = 2;; ++k) {
      if (at(k) == 0x07 && second == ']') {
        ++k;
        break;
      }
      if (at(k) == kEsc) {
        k = at(k + 1) == '\\' ? k + 2 : 0;
        break;
      }
      if (at(k) < 0x20 || at(k) == 0x100) {
        k = 0;
        break;
      }
    }
  } else {
    while (at(k) >= 0x20 && at(k) <= 0x2F) ++k;
    // ESC ( B passes one intermediate byte and ends on the B, giving 3.
    k = at(k) >= 0x30 && at(k) <= 0x7E ? k + 1 : 0;
  }
  return k <= kLongest ? k : 0;
}

std::size_t CharacterAt(const std::string& t, std::size_t i, CharacterSteps steps) {
  const std::size_t length =
      CharacterLength(steps, reinterpret_cast<const unsigned char*>(t.data()) + i, t.size() - i);
  // A length of 0 makes the rest of the text one character, so the loops in PlainReading still
  // move forward.
  return length == 0 ? t.size() - i : length;
}

// What a reader sees of the source: line ends as LF, sequences removed,
// overstrikes as the last character not '_' (of at most 8), NUL as U+FFFD.
std::string PlainReading(const std::string& t, CharacterSteps steps) {
  std::string text;
  for (std::size_t i = 0; i < t.size();) {
    const auto c = static_cast<unsigned char>(t[i]);
    if (c == '\r' || c == '\n') {
      text += '\n';
      i += c == '\r' && i + 1 < t.size() && t[i + 1] == '\n' ? 2 : 1;
      continue;
    }
    if (c == kEsc) {
      const std::size_t length = SequenceLength(t, i);
      // An ESC that starts no sequence stays in the text, and the bytes after it are read as
      // ordinary ones.
      if (length == 0) text += t[i++];
      i += length;
      continue;
    }
    if (Printable(c)) {
      std::vector<std::string> struck;
      std::size_t end = i;
      for (;;) {
        const std::size_t length = CharacterAt(t, end, steps);
        struck.push_back(t.substr(end, length));
        end += length;
        // A backspace joins two characters only when a printable byte follows it; otherwise it is
        // left for the outer loop, which copies it.
        if (struck.size() == 8 || end + 1 >= t.size() || t[end] != kBs || !Printable(t[end + 1])) break;
        ++end;
      }
      if (struck.size() > 1) {
        std::string shown = "_";
        for (const std::string& s : struck) {
          // For a, BS, b, BS, _ this leaves b; underscores alone leave one underscore.
          if (s != "_") shown = s;
        }
        text += shown;
        i = end;
        continue;
      }
    }
    const std::size_t length = c >= 0x80 ? CharacterAt(t, i, steps) : 1;
    text += c == 0 ? std::string("\xEF\xBF\xBD") : t.substr(i, length);
    i += length;
  }
  return text;
}

// The text of a body: its tags taken out, its references read.
std::string TextOf(const std::string& body) {
  std::string text;
  for (std::size_t i = 0; i < body.size();) {
    if (body[i] == '<') {
      // CheckMarkup has to run first: for a '<' without its '>' find gives npos, npos + 1 wraps to
      // 0, and the loop would start over without end.
      i = body.find('>', i) + 1;
      continue;
    }
    if (body[i] == '&') {
      // Without a ';' end is npos and the name matches none of the four forms, so the run ends
      // below before end is used again.
      const std::size_t end = body.find(';', i);
      const std::string name = body.substr(i, end + 1 - i);
      if (name == "&lt;") {
        text += '<';
      } else if (name == "&gt;") {
        text += '>';
      } else if (name == "&amp;") {
        text += '&';
      } else if (name == "&#xFFFD;") {
        text += "\xEF\xBF\xBD";
      } else {
        Require(false, "a reference the writer never writes");
      }
      i = end + 1;
      continue;
    }
    text += body[i++];
  }
  return text;
}

// Every tag is one of the writer's, nested properly, with lines numbered in turn.
void CheckMarkup(const std::string& body) {
  static const std::regex tag(
      R"re(<i id=L(\d+)>|<span( class="[a-z0-9 ]+")?( style="(color|background):#[0-9a-f]{6}(;background:#[0-9a-f]{6})?")?>|<a href="(?:[hH][tT][tT][pP][sS]?://|[mM][aA][iI][lL][tT][oO]:)[^"<>]*">|</span>|</a>|<b>|</b>|<u>|</u>)re");
  // The first letters of the elements still open, innermost last.
  std::vector<char> open;
  unsigned long line = 0;
  for (std::size_t i = body.find('<'); i != std::string::npos; i = body.find('<', i + 1)) {
    const std::size_t end = body.find('>', i);
    Require(end != std::string::npos, "a tag without its end");
    const std::string one = body.substr(i, end + 1 - i);
    std::smatch match;
    Require(std::regex_match(one, match, tag), "a tag the writer never writes");
    if (match[1].matched) {
      Require(std::stoul(match[1].str()) == ++line, "lines numbered out of turn");
      Require(body.compare(end + 1, 4, "</i>") == 0, "a line's anchor that holds something");
      // Leaves i on the '>' of the anchor's end tag, so the search never meets "</i>", which the
      // pattern has no form for.
      i = end + 4;
      continue;
    }
    const char kind = one[1] == '/' ? one[2] : one[1];
    if (one[1] != '/') {
      // A link is never inside a link.
      Require(kind != 'a' || std::find(open.begin(), open.end(), 'a') == open.end(), "a link inside a link");
      open.push_back(kind);
    } else {
      Require(!open.empty() && open.back() == kind, "elements that do not nest");
      open.pop_back();
    }
  }
  Require(open.empty(), "an element left open");
}

}  // namespace

// Inputs shorter than the header are skipped; three bytes give an empty text. The comparisons of
// cuts and kernels only set the writer against itself, so a mistake common to all of them has to
// show in the last two checks.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHeader) return 0;
  const CharacterSteps steps = kSteps[data[0] % std::size(kSteps)];
  const std::uint32_t seed = data[1] | (data[2] << 8);
  const std::string text(reinterpret_cast<const char*>(data + kHeader), size - kHeader);

  std::vector<Piece> single;
  single.push_back({std::make_unique<char[]>(text.size()), text.size()});
  text.copy(single.back().bytes.get(), text.size());
  const std::string expected = Body(single, steps, SpecialByteKernel::Scalar);
  Require(Body(Pieces(text, seed), steps, SpecialByteKernel::Scalar) == expected, "pieces change the body");
  for (const SpecialByteKernel kernel : kSpecialByteKernels) {
    if (SpecialByteKernelAvailable(kernel)) Require(Body(single, steps, kernel) == expected, "a kernel changes the body");
  }
  CheckMarkup(expected);
  Require(TextOf(expected) == PlainReading(text, steps), "the text is not the plain reading's");
  return 0;
}
