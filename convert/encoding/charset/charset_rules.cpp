#include "charset_rules.h"

#include <algorithm>
#include <vector>

#include "charset_table.h"
#include "single_byte_tables.h"

namespace {

// A text with at least as many well-formed UTF-8 sequences as invalid ones
// is damaged UTF-8: legacy texts of the corpus hold fewer than one for
// every two invalid ones, damaged UTF-8 at least one for each.
constexpr std::uint64_t kSequencesPerInvalid = 1;
// Fewer than this, and no single-byte verdict counts more than the locale's:
// the detector names a charset for a lone "é".
constexpr std::size_t kSomeEvidence = 4;

// Charsets of one script that the detector mistakes for each other.
constexpr const char* kSiblings[][8] = {
    {"windows-1251", "KOI8-R", "KOI8-U", "IBM866", "ISO-8859-5", "x-mac-cyrillic"},
    {"windows-1252", "ISO-8859-15", "windows-1250", "ISO-8859-2", "windows-1257", "ISO-8859-13", "windows-1254",
     "windows-1258"},
    {"ISO-8859-3", "ISO-8859-4", "ISO-8859-10", "ISO-8859-14", "ISO-8859-16", "macintosh", "windows-1252"},
    {"windows-1253", "ISO-8859-7"},
    {"windows-1255", "ISO-8859-8", "ISO-8859-8-I"},
    {"windows-1256", "ISO-8859-6"},
};

// The Windows code page that an ISO-8859 verdict is, where bytes 0x80-0x9F
// say so: the same letters, and these bytes are no controls.
constexpr const char* kWindowsTwins[][2] = {
    {"ISO-8859-2", "windows-1250"}, {"ISO-8859-7", "windows-1253"}, {"ISO-8859-8", "windows-1255"},
    {"ISO-8859-8-I", "windows-1255"}, {"ISO-8859-13", "windows-1257"}, {"ISO-8859-15", "windows-1252"},
};

// Verdicts that the detector gives Latin-1 texts more often than texts in them.
constexpr const char* kWeakVerdicts[] = {"ISO-8859-3", "ISO-8859-4", "ISO-8859-10", "ISO-8859-14", "ISO-8859-16",
                                         "macintosh"};

// Without a verdict, the single-byte charsets most texts are in, most used first.
constexpr const char* kCommonCharsets[] = {
    "windows-1252", "windows-1251", "KOI8-R",      "windows-1250", "windows-1253", "windows-1254",
    "windows-1255", "windows-1256", "windows-1257", "windows-874", "windows-1258", "ISO-8859-2",
    "KOI8-U",       "IBM866",       "ISO-8859-5",   "ISO-8859-7",  "ISO-8859-13",  "ISO-8859-6"};

enum class Kind { Other, Letter, Mark, Bad };
enum class Script { None, Latin, Greek, Cyrillic, Hebrew, Arabic, Thai, Other };

struct Char {
  Kind kind = Kind::Other;
  Script script = Script::None;
  bool upper = false;
  bool lower = false;
};

bool Between(char32_t c, char32_t low, char32_t high) { return c >= low && c <= high; }

Char Classify(char32_t c) {
  Char ch;
  if (c == 0xFFFD || Between(c, 0x80, 0x9F)) return ch.kind = Kind::Bad, ch;
  // Marks, with the script of the letters they go on (none: any alphabet's).
  if (Between(c, 0x300, 0x36F)) return ch.kind = Kind::Mark, ch;
  if (Between(c, 0x591, 0x5C7)) return ch.kind = Kind::Mark, ch.script = Script::Hebrew, ch;
  if (Between(c, 0x64B, 0x652)) return ch.kind = Kind::Mark, ch.script = Script::Arabic, ch;
  if (c == 0xE31 || Between(c, 0xE34, 0xE3A) || Between(c, 0xE47, 0xE4E))
    return ch.kind = Kind::Mark, ch.script = Script::Thai, ch;
  ch.kind = Kind::Letter;
  if (Between(c, 'A', 'Z') || (Between(c, 0xC0, 0xDE) && c != 0xD7)) {
    ch.script = Script::Latin, ch.upper = true;
  } else if (Between(c, 'a', 'z') || (Between(c, 0xDF, 0xFF) && c != 0xF7)) {
    ch.script = Script::Latin, ch.lower = true;
  } else if (Between(c, 0x100, 0x24F) || Between(c, 0x1E00, 0x1EFF)) {
    ch.script = Script::Latin;
    // Pairs of capital and small letter, which from 0x139 to 0x148 and from 0x179 start on odd code points.
    const bool odd = (Between(c, 0x139, 0x148) || Between(c, 0x179, 0x17E)) ? c % 2 == 0 : c % 2 == 1;
    ch.upper = !odd, ch.lower = odd;
  } else if (Between(c, 0x386, 0x3AB)) {
    ch.script = Script::Greek, ch.upper = true;
  } else if (Between(c, 0x3AC, 0x3CE)) {
    ch.script = Script::Greek, ch.lower = true;
  } else if (Between(c, 0x400, 0x42F)) {
    ch.script = Script::Cyrillic, ch.upper = true;
  } else if (Between(c, 0x430, 0x45F)) {
    ch.script = Script::Cyrillic, ch.lower = true;
  } else if (Between(c, 0x460, 0x4FF)) {
    ch.script = Script::Cyrillic, ch.upper = c % 2 == 0, ch.lower = c % 2 == 1;
  } else if (Between(c, 0x5D0, 0x5F2)) {
    ch.script = Script::Hebrew;
  } else if (Between(c, 0x620, 0x64A) || Between(c, 0x66E, 0x6D3)) {
    ch.script = Script::Arabic;
  } else if (Between(c, 0xE01, 0xE30) || Between(c, 0xE32, 0xE33) || Between(c, 0xE40, 0xE46)) {
    ch.script = Script::Thai;
  } else {
    ch.kind = Kind::Other;
  }
  return ch;
}

// What a pair of neighbours, at least one of them beyond ASCII, makes implausible.
std::uint64_t PairCost(const Char& a, const Char& b) {
  if (a.kind != Kind::Letter || b.kind != Kind::Letter) return 0;
  std::uint64_t cost = 0;
  if (a.script != b.script) ++cost;
  if (a.lower && b.upper) ++cost;
  return cost;
}

const CharsetEntry* EntryOfVerdict(const std::string& verdict) {
  // The detector's names for charsets of the table that are none of its labels.
  if (verdict == "UHC") return FindCharset("windows-949");
  // Its Mac Cyrillic is nearly always windows-1251, whose small letters are the same bytes.
  if (verdict == "MAC-CYRILLIC") return FindCharset("windows-1251");
  return FindCharset(verdict);
}

bool IsSingleByte(const CharsetEntry& entry) { return SingleByteTableOf(entry.name) != nullptr; }

std::size_t HighBytes(std::string_view bytes) {
  return static_cast<std::size_t>(
      std::count_if(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }));
}

}  // namespace

std::uint64_t Implausibility(std::string_view bytes, const char* charset) {
  const SingleByteTable* table = SingleByteTableOf(charset);
  if (!table) return 0;
  // Each byte classified once, so that the pass over the bytes only looks them up.
  Char classes[256];
  for (int b = 0; b < 256; ++b) classes[b] = Classify(b < 0x80 ? char32_t(b) : char32_t{table->points[b - 0x80]});
  const auto classOf = [&](std::size_t i) -> const Char& { return classes[static_cast<unsigned char>(bytes[i])]; };
  std::uint64_t cost = 0;
  Char before;
  bool highBefore = false;
  int latinRun = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const bool high = static_cast<unsigned char>(bytes[i]) >= 0x80;
    const Char& here = classOf(i);
    if (high && here.kind == Kind::Bad) {
      cost += 4;
    } else if (high && here.kind == Kind::Other && before.kind == Kind::Letter && i + 1 < bytes.size() &&
               classOf(i + 1).kind == Kind::Letter) {
      ++cost;
    }
    if (high || highBefore) cost += PairCost(before, here);
    if (here.kind == Kind::Mark && (before.kind != Kind::Letter || (here.script != Script::None &&
                                                                    here.script != before.script)))
      ++cost;
    // Words of Latin letters hold letters of ASCII: a third one beyond ASCII in a row is another script's.
    latinRun = high && here.kind == Kind::Letter && here.script == Script::Latin ? latinRun + 1 : 0;
    if (latinRun >= 3) ++cost;
    // A mark belongs to the letter before it.
    if (here.kind != Kind::Mark) before = here;
    highBefore = high;
  }
  return cost;
}

std::uint64_t MalformedSequences(std::string_view bytes, const char* charset) {
  const std::string_view name = charset;
  const auto in = [](unsigned char b, unsigned low, unsigned high) { return b >= low && b <= high; };
  std::uint64_t malformed = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    const auto next = [&](std::size_t k) {
      return i + k < bytes.size() ? static_cast<unsigned char>(bytes[i + k]) : 0;
    };
    std::size_t length = 1;
    bool formed = true;
    if (b < 0x80) {
    } else if (name == "Shift_JIS") {
      if (in(b, 0x81, 0x9F) || in(b, 0xE0, 0xFC)) {
        length = 2, formed = in(next(1), 0x40, 0x7E) || in(next(1), 0x80, 0xFC);
      } else {
        formed = b == 0x80 || in(b, 0xA1, 0xDF);
      }
    } else if (name == "EUC-JP") {
      if (b == 0x8E) {
        length = 2, formed = in(next(1), 0xA1, 0xDF);
      } else if (b == 0x8F) {
        length = 3, formed = in(next(1), 0xA1, 0xFE) && in(next(2), 0xA1, 0xFE);
      } else {
        length = 2, formed = in(b, 0xA1, 0xFE) && in(next(1), 0xA1, 0xFE);
      }
    } else if (name == "GBK" || name == "gb18030") {
      if (in(b, 0x81, 0xFE) && in(next(1), 0x30, 0x39)) {
        length = 4, formed = in(next(2), 0x81, 0xFE) && in(next(3), 0x30, 0x39);
      } else if (in(b, 0x81, 0xFE)) {
        length = 2, formed = in(next(1), 0x40, 0x7E) || in(next(1), 0x80, 0xFE);
      } else {
        formed = b == 0x80;
      }
    } else if (name == "Big5") {
      length = 2, formed = in(b, 0x81, 0xFE) && (in(next(1), 0x40, 0x7E) || in(next(1), 0xA1, 0xFE));
    } else if (name == "EUC-KR") {
      length = 2, formed = in(b, 0x81, 0xFE) && in(next(1), 0x41, 0xFE);
    }
    // A malformed sequence ends before its first byte that cannot continue it, as decoders resume.
    if (!formed) {
      ++malformed;
      length = 1;
    }
    i += length;
  }
  return malformed;
}

std::string RuledCharset(const CharsetEvidence& evidence) {
  if (evidence.utf8Sequences != 0 && evidence.utf8Sequences >= kSequencesPerInvalid * evidence.invalidSequences)
    return "UTF-8";
  const CharsetEntry* verdict = EntryOfVerdict(evidence.verdict);
  if (verdict && IsUtf8(*verdict)) verdict = nullptr;
  const CharsetEntry* locale = FindCharset(evidence.localeCharset);
  if (locale && IsUtf8(*locale)) locale = nullptr;
  const std::string_view window = evidence.window.substr(0, kRulesWindow);
  const std::size_t highBytes = HighBytes(window);
  // Clearly: by more than one in 64 bytes beyond ASCII.
  const std::uint64_t margin = highBytes / 64;
  // A charset of more bytes than one a character only where the bytes are well formed in it: the verdict, or
  // without one the locale's.
  const auto wellFormed = [&](const CharsetEntry& entry) {
    return MalformedSequences(window, entry.name) <= margin;
  };
  if (verdict && !IsSingleByte(*verdict)) {
    if (wellFormed(*verdict)) return verdict->name;
    verdict = nullptr;
  }
  if (locale && !IsSingleByte(*locale)) {
    if (!verdict && wellFormed(*locale)) return locale->name;
    locale = nullptr;
  }

  // The candidates in order of preference: a later one wins only by reading clearly better.
  std::vector<const char*> candidates;
  const auto add = [&](const char* name) {
    const CharsetEntry* entry = FindCharset(name);
    if (entry && IsSingleByte(*entry) &&
        std::none_of(candidates.begin(), candidates.end(), [&](const char* c) { return c == entry->name; }))
      candidates.push_back(entry->name);
  };
  const bool weak = verdict && std::any_of(std::begin(kWeakVerdicts), std::end(kWeakVerdicts),
                                           [&](const char* w) { return std::string_view(w) == verdict->name; });
  if (verdict && !weak && highBytes >= kSomeEvidence) {
    add(verdict->name);
    for (const auto& twin : kWindowsTwins)
      if (std::string_view(twin[0]) == verdict->name) add(twin[1]);
  }
  if (locale) add(locale->name);
  add("windows-1252");
  if (verdict) {
    add(verdict->name);
    for (const auto& siblings : kSiblings) {
      if (std::none_of(std::begin(siblings), std::end(siblings),
                       [&](const char* s) { return s && std::string_view(s) == verdict->name; }))
        continue;
      for (const char* sibling : siblings)
        if (sibling) add(sibling);
    }
  } else {
    for (const char* common : kCommonCharsets) add(common);
  }

  const char* best = candidates.front();
  std::uint64_t least = Implausibility(window, best);
  // Past least <= margin no candidate can read clearly better.
  for (std::size_t k = 1; k < candidates.size() && least > margin; ++k) {
    const std::uint64_t cost = Implausibility(window, candidates[k]);
    if (cost + margin < least) best = candidates[k], least = cost;
  }
  return best;
}
