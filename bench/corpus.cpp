/*
 * Builds texts of a requested byte count from word lists, code lines or random characters, and
 * measures what share of their bytes a substitution table changes. MakeCorpus seeds a new
 * generator for each call and hands it to one builder, so a text does not depend on those made
 * before it. Most builders append whole pieces past the size and then trim, while Utf16 re-encodes
 * the output of Prose and stops short of the limit.
 */
#include "corpus.h"

#include <random>

#include "substitution_table.h"
#include "utf8_code_points.h"

namespace {

const char* const kWords[] = {"the",  "of",     "and",   "a",      "to",    "in",    "is",     "you",
                              "that", "it",     "he",    "was",    "for",   "on",    "are",    "as",
                              "with", "his",    "they",  "at",     "be",    "this",  "have",   "from",
                              "page", "letter", "river", "window", "quiet", "moved", "across", "evening"};

const char* const kRussianWords[] = {
    "и",      "в",       "не",     "на",     "я",       "что",    "он",      "с",
    "это",    "как",     "а",      "по",     "но",      "они",    "к",       "у",
    "был",    "из",      "за",     "так",    "же",      "от",     "сказал",  "было",
    "письмо", "страница", "река",  "окно",   "тихий",   "вечер",  "через",   "дорога"};

const char* const kEmoji[] = {"\xF0\x9F\x98\x80", "\xF0\x9F\x91\x8D", "\xF0\x9F\x8E\x89",
                              "\xE2\x9C\x85", "\xF0\x9F\x94\xA5", "\xE2\x9D\xA4\xEF\xB8\x8F"};

const char* const kCodeLines[] = {
    "    if (count < limit && !done) {",
    "        total += values[i] >> shift;",
    "    printf(\"%s: %d\\n\", name, total);",
    "    return a > b ? a : b;",
    "        node->next = head;",
    "#include <stdio.h>",
    "    for (int i = 0; i < n; ++i) sum += x[i];",
    "    std::vector<std::string> names;",
    "    const char* text = \"a & b\";",
    "}",
};

// A text cut to size in the middle of a character ends in spaces instead.
void CutToSize(std::string& text, std::size_t size) {
  // The text must already hold at least size bytes, or this would pad it with zero bytes.
  text.resize(size);
  // A UTF-8 character has at most four bytes, so its lead byte is found within four steps or the
  // end is whole.
  for (std::size_t back = 1; back <= 4 && back <= size; ++back) {
    const auto byte = static_cast<unsigned char>(text[size - back]);
    // Continuation and ASCII bytes are both stepped over; a lead found behind an ASCII byte is
    // complete and passes the length test.
    if (byte < 0xC0) continue;
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
    // A three-byte character cut after two has its lead at back 2; as 3 > 2, both bytes become
    // spaces and the size stays the same.
    if (length > back) text.replace(size - back, back, back, ' ');
    break;
  }
}

// The array is taken by reference so that kCount follows the list's length.
template <std::size_t kCount>
std::string Prose(std::size_t size, std::mt19937& random, const char* const (&words)[kCount], int emojiPercent) {
  std::uniform_int_distribution<std::size_t> word(0, kCount - 1), emoji(0, std::size(kEmoji) - 1);
  std::uniform_int_distribution<int> chance(0, 99);
  std::string text;
  text.reserve(size + 64);
  std::size_t lineStart = 0;
  while (text.size() < size) {
    text += words[word(random)];
    // One word in a hundred is followed, with no space, by a quoted one, which brings in special
    // bytes.
    if (chance(random) < 1) {
      text += "\"";
      text += words[word(random)];
      text += "\"";
    }
    // At zero percent the test stops before drawing, so plain prose uses up no random number here.
    if (emojiPercent != 0 && chance(random) < emojiPercent) {
      text += " ";
      text += kEmoji[emoji(random)];
    }
    text += chance(random) < 8 ? ", " : " ";
    // Long paragraph lines, as word processors save them.
    if (text.size() - lineStart > 240) {
      text += ".\r\n";
      lineStart = text.size();
    }
  }
  CutToSize(text, size);
  return text;
}

std::string Cjk(std::size_t size, std::mt19937& random) {
  // Each character of this range takes three bytes in UTF-8.
  std::uniform_int_distribution<char32_t> character(0x4E00, 0x9FFF);
  std::uniform_int_distribution<int> chance(0, 99);
  std::string text;
  text.reserve(size + 64);
  std::size_t lineStart = 0;
  char bytes[4];
  while (text.size() < size) {
    text.append(bytes, EncodeUtf8(character(random), bytes));
    // One draw decides both marks: 0 to 5 gives a comma, 6 a full stop, so they never come
    // together.
    const int next = chance(random);
    if (next < 6) text += "\xEF\xBC\x8C";  // a full-width comma
    if (next == 6) text += "\xE3\x80\x82";  // a full stop
    // The limit counts bytes, so 80 characters without marks reach 240 and the next one ends the
    // line.
    if (text.size() - lineStart > 240) {
      text += "\xE3\x80\x82\r\n";
      lineStart = text.size();
    }
  }
  CutToSize(text, size);
  return text;
}

// The Russian paragraphs in UTF-16: every letter is below U+0800.
std::string Utf16(std::size_t size, std::mt19937& random) {
  // The BOM counts towards the size, and stays even when the size is below two.
  std::string text = "\xFF\xFE";
  // Below U+0800 a character takes at most two bytes in UTF-8 and exactly two here, so size bytes
  // of prose are enough to fill the text.
  for (const char32_t c : DecodeUtf8(Prose(size, random, kRussianWords, 0))) {
    // Only whole units are added, so an odd size ends one byte short: 7 gives the BOM and two
    // units, 6 bytes.
    if (text.size() + 2 > size) break;
    text += static_cast<char>(c & 0xFF);
    text += static_cast<char>(c >> 8);
  }
  return text;
}

std::string Code(std::size_t size, std::mt19937& random) {
  std::uniform_int_distribution<std::size_t> line(0, std::size(kCodeLines) - 1);
  std::string text;
  text.reserve(size + 64);
  while (text.size() < size) {
    text += kCodeLines[line(random)];
    text += "\r\n";
  }
  // The lines are ASCII, so a cut anywhere splits no character, though it may part a return from
  // its line feed.
  text.resize(size);
  return text;
}

std::string EverySpecial(std::size_t size, std::mt19937& random) {
  static const char kSpecials[] = {' ', '"', '<', '>', '&', '\r'};
  // The bounds are inclusive and must match the six entries of kSpecials.
  std::uniform_int_distribution<int> special(0, 5);
  std::string text(size, ' ');
  for (auto& byte : text) byte = kSpecials[special(random)];
  return text;
}

}  // namespace

const char* CorpusName(Corpus corpus) {
  switch (corpus) {
    case Corpus::Prose: return "prose";
    case Corpus::Code: return "code";
    case Corpus::EverySpecial: return "every-special";
    case Corpus::Cyrillic: return "cyrillic";
    case Corpus::Cjk: return "cjk";
    case Corpus::Emoji: return "emoji";
    case Corpus::Utf16: return "utf16";
  }
  return "";
}

std::string MakeCorpus(Corpus corpus, std::size_t size) {
  std::mt19937 random(2026);
  switch (corpus) {
    case Corpus::Prose: return Prose(size, random, kWords, 0);
    case Corpus::Code: return Code(size, random);
    case Corpus::EverySpecial: return EverySpecial(size, random);
    case Corpus::Cyrillic: return Prose(size, random, kRussianWords, 0);
    case Corpus::Cjk: return Cjk(size, random);
    case Corpus::Emoji: return Prose(size, random, kWords, 7);
    case Corpus::Utf16: return Utf16(size, random);
  }
  return {};
}

ConversionOptions CorpusOptions(Corpus corpus) {
  if (corpus != Corpus::EverySpecial) return kStartupOptions;
  return ConversionOptions{true, true, true, true, false, true};
}

double SpecialShare(const std::string& text, const ConversionOptions& options) {
  const SubstitutionTable table = MakeSubstitutionTable(options);
  std::size_t special = 0;
  // Zero is no return, so a line feed at the start is looked up as itself.
  unsigned char previous = 0;
  for (const unsigned char byte : text) {
    // Any length but 1 counts, zero included. In "\r\n" the return uses its own entry and the line
    // feed the one for a feed after a return, so each byte is judged once.
    special += table.length[byte == '\n' && previous == '\r' ? kLineFeedAfterReturn : byte] != 1;
    previous = byte;
  }
  // An empty text gives 0 instead of dividing by zero.
  return text.empty() ? 0 : static_cast<double>(special) / static_cast<double>(text.size());
}
