#include "readable_writer.h"

#include <gtest/gtest.h>

#include <random>

#include "link_rules.h"
#include "readable_body.h"
#include "same_bytes.h"

namespace {

// The anchor of line n.
std::string L(int n) { return "<i id=L" + std::to_string(n) + "></i>"; }

const std::string kEsc = "\x1b";

struct Case {
  std::string text;
  std::string body;
};

void ExpectBodies(const std::vector<Case>& cases, CharacterSteps steps = CharacterSteps::Utf8) {
  for (const Case& c : cases) EXPECT_EQ(ReadableBody(c.text, steps), c.body) << "text: " << c.text;
}

TEST(ReadableWriter, KeepsEveryCharacterAndLine) {
  ExpectBodies({
      {"", ""},
      {"a", L(1) + "a"},
      {"a\n", L(1) + "a\n"},
      {"\n\n", L(1) + "\n" + L(2) + "\n"},
      {"a\r\nb\rc\n\r\n", L(1) + "a\n" + L(2) + "b\n" + L(3) + "c\n" + L(4) + "\n"},
      {"\r\r\n", L(1) + "\n" + L(2) + "\n"},
      {"\t x  \"y\"\f", L(1) + "\t x  \"y\"\f"},
      {"<p onclick=\"x\">&amp;</p>", L(1) + "&lt;p onclick=\"x\"&gt;&amp;amp;&lt;/p&gt;"},
      {std::string("a\0b", 3), L(1) + "a&#xFFFD;b"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", L(1) + "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"a: b::c", L(1) + "a: b::c"},
  });
}

TEST(ReadableWriter, ShowsTerminalStyles) {
  ExpectBodies({
      {kEsc + "[31mred" + kEsc + "[0m.", L(1) + "<span class=\"f1\">red</span>."},
      {kEsc + "[1;3;4;2mx" + kEsc + "[22;23;24my", L(1) + "<span class=\"sb sf si su\">x</span>y"},
      {kEsc + "[91;101mx" + kEsc + "[39;49my", L(1) + "<span class=\"f9 b9\">x</span>y"},
      {kEsc + "[38;5;9mx" + kEsc + "[38;5;208my" + kEsc + "[38;5;244mz" + kEsc + "[m",
       L(1) + "<span class=\"f9\">x</span><span style=\"color:#ff8700\">y</span><span style=\"color:#808080\">z</span>"},
      {kEsc + "[38;2;1;2;255;48;2;16;32;48mx",
       L(1) + "<span style=\"color:#0102ff;background:#102030\">x</span>"},
      {kEsc + "[48:2::10:20:30mx" + kEsc + "[38:5:2my",
       L(1) + "<span style=\"background:#0a141e\">x</span><span class=\"f2\" style=\"background:#0a141e\">y</span>"},
      {kEsc + "[7mx" + kEsc + "[27;32;7my" + kEsc + "[0m",
       L(1) + "<span class=\"fi bi\">x</span><span class=\"fi b2\">y</span>"},
      {kEsc + "[4:0mx" + kEsc + "[4:3my", L(1) + "x<span class=\"su\">y</span>"},
      // A style holds across lines; one set and undone shows nothing.
      {kEsc + "[32ma\nb" + kEsc + "[0m\nc", L(1) + "<span class=\"f2\">a\n" + L(2) + "b\n" + L(3) + "</span>c"},
      {kEsc + "[31m" + kEsc + "[0mx", L(1) + "x"},
      {kEsc + "[1m", ""},
      // Parameters beyond the known ones, and colours cut short, change nothing else.
      {kEsc + "[5;9;1mx", L(1) + "<span class=\"sb\">x</span>"},
      {kEsc + "[38;5mx", L(1) + "x"},
      {kEsc + "[38;2;1;2mx", L(1) + "x"},
      {kEsc + "[99999999999;1mx", L(1) + "<span class=\"sb\">x</span>"},
  });
}

TEST(ReadableWriter, RemovesOtherSequencesAndKeepsWhatIsNone) {
  const std::string tooLong = kEsc + "[" + std::string(kMostSequence - 2, '1') + "m";
  ExpectBodies({
      {kEsc + "[2J" + kEsc + "[1;1H" + kEsc + "[?25lx" + kEsc + "[K", L(1) + "x"},
      {kEsc + "]0;title\x07x" + kEsc + "]2;t\xC3\xA9" + kEsc + "\\y", L(1) + "xy"},
      {kEsc + "(Bx" + kEsc + "=" + kEsc + "7y" + kEsc + "P1$r" + kEsc + "\\z", L(1) + "xyz"},
      // ESC that begins no sequence stays text, and so does one too long.
      {kEsc + "\x01x", L(1) + kEsc + "\x01x"},
      {kEsc + "[1\nx", L(1) + kEsc + "[1\n" + L(2) + "x"},
      {kEsc + "]0;no end\nx", L(1) + kEsc + "]0;no end\n" + L(2) + "x"},
      {"x" + kEsc, L(1) + "x" + kEsc},
      {kEsc + "[" + std::string(kMostSequence - 3, '1') + "mx", L(1) + "x"},
      {tooLong + "x", L(1) + kEsc + tooLong.substr(1) + "x"},
      {kEsc + "[31;" + kEsc + "[1mx", L(1) + kEsc + "[31;<span class=\"sb\">x</span>"},
  });
}

TEST(ReadableWriter, LinksOnlySafeUrls) {
  auto a = [](const std::string& href, const std::string& text) { return "<a href=\"" + href + "\">" + text + "</a>"; };
  const std::string longUrl = "http://x.org/" + std::string(kMostLink - 13, 'a');
  ExpectBodies({
      {"see http://a.b/c.", L(1) + "see " + a("http://a.b/c", "http://a.b/c") + "."},
      {"(https://w.org/X_(y)), ok", L(1) + "(" + a("https://w.org/X_(y)", "https://w.org/X_(y)") + "), ok"},
      {"<http://x.y/?a=1&b=2>", L(1) + "&lt;" + a("http://x.y/?a=1&amp;b=2", "http://x.y/?a=1&amp;b=2") + "&gt;"},
      {"HTTP://A.B;", L(1) + a("HTTP://A.B", "HTTP://A.B") + ";"},
      {"mailto:me@x.org, or", L(1) + a("mailto:me@x.org", "mailto:me@x.org") + ", or"},
      {"\"http://q.r/\"'", L(1) + "\"" + a("http://q.r/", "http://q.r/") + "\"'"},
      {"http://a.b/\xC3\xA9!", L(1) + a("http://a.b/\xC3\xA9", "http://a.b/\xC3\xA9") + "!"},
      {"\xC3\xA9http://a.b", L(1) + "\xC3\xA9" + a("http://a.b", "http://a.b")},
      {longUrl, L(1) + a(longUrl, longUrl)},
      {longUrl + "a", L(1) + longUrl + "a"},
      {"xhttp://a.b 9https://a.b", L(1) + "xhttp://a.b 9https://a.b"},
      {"javascript:alert(1) ftp://a.b file:///etc data:text/html,x", L(1) + "javascript:alert(1) ftp://a.b file:///etc data:text/html,x"},
      {"http:// https:x mailto: http:", L(1) + "http:// https:x mailto: http:"},
      {"http://a.bc\bc", L(1) + a("http://a.b", "http://a.b") + "<b>c</b>"},
      {"http://a.b/\xC3\xA9\b\xC3\xA9", L(1) + a("http://a.b/", "http://a.b/") + "<b>\xC3\xA9</b>"},
      {"http://a.b/\xEF\x8E\xD0\x82\b-", L(1) + a("http://a.b/\xEF\x8E", "http://a.b/\xEF\x8E") + "-"},
      {"http://a.b/x\xED\x82\bO", L(1) + a("http://a.b/x", "http://a.b/x") + "O"},
      {kEsc + "[34mhttp://a.b" + kEsc + "[0m x",
       L(1) + a("http://a.b", "<span class=\"f4\">http://a.b</span>") + " x"},
  });
}

// The targets of the links in a body.
std::vector<std::string> Links(const std::string& body) {
  std::vector<std::string> links;
  const std::string start = "<a href=\"";
  for (std::size_t at = body.find(start); at != std::string::npos; at = body.find(start, at + 1)) {
    at += start.size();
    links.push_back(body.substr(at, body.find('"', at) - at));
  }
  return links;
}

std::string Utf8(char32_t point) {
  std::string s;
  if (point < 0x800) return s + char(0xC0 | point >> 6) + char(0x80 | (point & 0x3F));
  if (point < 0x10000) return s + char(0xE0 | point >> 12) + char(0x80 | (point >> 6 & 0x3F)) + char(0x80 | (point & 0x3F));
  return s + char(0xF0 | point >> 18) + char(0x80 | (point >> 12 & 0x3F)) + char(0x80 | (point >> 6 & 0x3F)) +
         char(0x80 | (point & 0x3F));
}

// A URL in CJK text, which has no space after it, ends at ideographic and
// full-width punctuation, and in other scripts at quotes and spaces beyond
// ASCII; the letters of every script stay in it. Legacy charsets are read a
// character at a time: a second byte that is ASCII never ends or continues
// one.
TEST(ReadableWriter, EndsUrlsAtPunctuationBeyondAscii) {
  struct LinkCase {
    CharacterSteps steps;
    std::string text;
    std::vector<std::string> links;
  };
  const std::string url = "https://example.com/";
  const CharacterSteps utf8 = CharacterSteps::Utf8;
  const std::vector<LinkCase> cases = {
      {utf8, "\xEF\xBC\x88" + url + "\xEF\xBC\x89", {url}},  // （…）
      {utf8, "\xE8\xA6\x8B\xE3\x81\xA6" + url + "a\xE3\x80\x82\xE6\xAC\xA1", {url + "a"}},  // 見て…。次
      {utf8, "\xE3\x80\x8C" + url + "\xE3\x80\x8D\xE3\x80\x81" + url + "b\xE3\x80\x80", {url, url + "b"}},  // 「…」、…　
      {utf8, "\xE2\x80\x9C" + url + "\xE2\x80\x9D \xC2\xAB" + url + "\xC2\xBB", {url, url}},  // “…” «…»
      {utf8, url + "x\xC2\xA0y " + url + "z\xE2\x80\xA6", {url + "x", url + "z"}},  // no-break space, …
      {utf8, url + "\xEF\xBC\x81 " + url + ".\xEF\xBC\x89", {url, url}},  // ！, and a '.' before ）
      {utf8, "https://de.wikipedia.org/wiki/Stra\xC3\x9F" "e.", {"https://de.wikipedia.org/wiki/Stra\xC3\x9F" "e"}},
      // 東京, 人々 (an iteration mark), ジョン・レノン (a middle dot and a prolonged sound mark)
      {utf8, url + "\xE6\x9D\xB1\xE4\xBA\xAC " + url + "\xE4\xBA\xBA\xE3\x80\x85",
       {url + "\xE6\x9D\xB1\xE4\xBA\xAC", url + "\xE4\xBA\xBA\xE3\x80\x85"}},
      {utf8, url + "\xE3\x82\xB8\xE3\x83\xA7\xE3\x83\xB3\xE3\x83\xBB\xE3\x83\xAC\xE3\x83\x8E\xE3\x83\xB3",
       {url + "\xE3\x82\xB8\xE3\x83\xA7\xE3\x83\xB3\xE3\x83\xBB\xE3\x83\xAC\xE3\x83\x8E\xE3\x83\xB3"}},
      // A character a backspace strikes over after the punctuation's place.
      {utf8, url + "\xE3\x80\x82\b\xE3\x80\x82", {url}},
      // In Shift_JIS （…） and ド, 東京, 表 whose second bytes are 'i', 'j', 'h', '\'; ｣ and ｱ are one byte.
      {CharacterSteps::ShiftJis, "\x81\x69" + url + "\x81\x6A", {url}},
      {CharacterSteps::ShiftJis, url + "\x83\x68\x93\x8C\x8B\x9E\x95\x5C\x81\x42" + url + "\xB1\xA3",
       {url + "\x83\x68\x93\x8C\x8B\x9E\x95\x5C", url + "\xB1"}},
      {CharacterSteps::ShiftJis, url + "\x95\x5C\b\x95\x5C", {url}},
      {CharacterSteps::EucJp, "\xA1\xCA" + url + "\xC5\xEC\xB5\xFE\xA1\xCB\xA1\xA3", {url + "\xC5\xEC\xB5\xFE"}},
      // In GBK and GB18030 （中文）。
      {CharacterSteps::Gbk, "\xA3\xA8" + url + "\xD6\xD0\xCE\xC4\xA3\xA9\xA1\xA3", {url + "\xD6\xD0\xCE\xC4"}},
      {CharacterSteps::Gb18030, "\xA3\xA8" + url + "\xD6\xD0\xCE\xC4\xA3\xA9", {url + "\xD6\xD0\xCE\xC4"}},
      // In Big5 （中文）, whose second bytes are ']' and '^', and 。
      {CharacterSteps::Big5, "\xA1\x5D" + url + "\xA4\xA4\xA4\xE5\xA1\x5E " + url + "\xA1\x43",
       {url + "\xA4\xA4\xA4\xE5", url}},
      // In EUC-KR （한국）.
      {CharacterSteps::EucKr, "\xA3\xA8" + url + "\xC7\xD1\xB1\xB9\xA3\xA9", {url + "\xC7\xD1\xB1\xB9"}},
      // A single-byte charset's letters cannot be told from its punctuation.
      {CharacterSteps::SingleByte, url + "caf\xE9 x", {url + "caf"}},
  };
  for (const LinkCase& c : cases) {
    EXPECT_EQ(Links(ReadableBody(c.text, c.steps)), c.links) << "text: " << c.text;
  }
  // The edges of the ranges that end a URL, and the letters, digits and
  // kana beside them.
  const std::vector<std::pair<char32_t, bool>> points = {
      {0x3004, true},  {0x3005, false}, {0x3007, false}, {0x3008, true},  {0x3020, true},  {0x3021, false},
      {0x3030, true},  {0x3031, false}, {0x303D, true},  {0xFE10, true},  {0xFE30, true},  {0xFE6B, true},
      {0xFF01, true},  {0xFF0F, true},  {0xFF10, false}, {0xFF19, false}, {0xFF1A, true},  {0xFF20, true},
      {0xFF21, false}, {0xFF3A, false}, {0xFF3B, true},  {0xFF40, true},  {0xFF41, false}, {0xFF5A, false},
      {0xFF5B, true},  {0xFF64, true},  {0xFF65, false}, {0xFF66, false}, {0xFFE5, true},  {0x2018, true},
      {0x201F, true},  {0x2013, false}, {0x00B7, false}, {0x00E9, false}, {0x1F600, false}, {0x2003, true}};
  for (const auto& [point, ends] : points) {
    EXPECT_EQ(Links(ReadableBody(url + Utf8(point) + "x")), std::vector{ends ? url : url + Utf8(point) + "x"})
        << "U+" << std::hex << static_cast<unsigned>(point);
  }
}

TEST(ReadableWriter, LinksOsc8TargetsOnlyOfSafeSchemes) {
  auto osc = [](const std::string& body) { return kEsc + "]8;" + body + kEsc + "\\"; };
  ExpectBodies({
      {osc(";https://a.b/?x=1&y=\"2\"") + "t" + osc(";"), "<a href=\"https://a.b/?x=1&amp;y=&quot;2&quot;\">" + L(1) + "t</a>"},
      {kEsc + "]8;id=7;mailto:a@b\x07m\nn" + kEsc + "]8;;\x07.", "<a href=\"mailto:a@b\">" + L(1) + "m\n" + L(2) + "n</a>."},
      {osc(";javascript:alert(1)") + "t" + osc(";") + "u", L(1) + "tu"},
      {osc(";JavaScript:x") + "t" + osc(";https:x.org") + "u" + osc(";http://") + "v", L(1) + "tuv"},
      {osc("; https://a.b") + "t", L(1) + "t"},
      // A link ends where an unsafe one begins.
      {osc(";http://a.b") + "s" + osc(";data:x") + "t" + osc(";"), "<a href=\"http://a.b\">" + L(1) + "s</a>t"},
      // No URL is linked again inside a link, and a link left open is closed.
      {osc(";http://a.b") + kEsc + "[1mhttp://c.d", "<a href=\"http://a.b\">" + L(1) + "<span class=\"sb\">http://c.d</span></a>"},
  });
}

TEST(ReadableWriter, ShowsOverstrikesAsPagersDo) {
  ExpectBodies({
      {"N\bNA\bAM\bME\bE\n", L(1) + "<b>NAME</b>\n"},
      {"_\bf_\bi_\bl_\be x", L(1) + "<u>file</u> x"},
      {"N\bN_\bx", L(1) + "<b>N</b><u>x</u>"},
      {"_\bB\bB", L(1) + "<b><u>B</u></b>"},
      {"_\b_ <\b<&\b&", L(1) + "<b>_</b> <b>&lt;&amp;</b>"},
      {"\xC3\xA9\b\xC3\xA9\xE2\x82\xAC\b\xE2\x82\xAC", L(1) + "<b>\xC3\xA9\xE2\x82\xAC</b>"},
      {"a\bb+\bo", L(1) + "bo"},
      {"\bx \b", L(1) + "\bx \b"},
      {"x\b\n\t\bx", L(1) + "x\b\n" + L(2) + "\t\bx"},
      {kEsc + "[31mB\bB" + kEsc + "[0mB\bB", L(1) + "<span class=\"f1\"><b>B</b></span><b>B</b>"},
  });
}

// In Shift_JIS and its kin, later bytes of a character may be ASCII: none
// of them begins a URL, ends an overstrike or is cut by a piece.
TEST(ReadableWriter, StepsOverTheCharactersOfMultiByteCharsets) {
  const std::string katakanaDo = "\x83\x68";  // its second byte is 'h'
  const std::string hyo = "\x95\x5C";         // its second byte is '\'
  ExpectBodies({{katakanaDo + "ttp://a.b", L(1) + katakanaDo + "ttp://a.b"},
                {hyo + "\b" + hyo + " " + hyo, L(1) + "<b>" + hyo + "</b> " + hyo},
                {"\x81<", L(1) + "\x81&lt;"},
                {"\x83", L(1) + "\x83"}},
               CharacterSteps::ShiftJis);
  ExpectBodies({{"\xB0\x68ttp://a.b", L(1) + "\xB0\x68ttp://a.b"}}, CharacterSteps::EucKr);
  // A four-byte form cut short at the text's end, or disproved by its third
  // byte, leaves the bytes after its lead as they are.
  ExpectBodies({{"\x81\x30\x81\x30:\x81\x30\x81", L(1) + "\x81\x30\x81\x30:\x81\x30\x81"},
                {"\xFD\x32&", L(1) + "\xFD\x32&amp;"}},
               CharacterSteps::Gb18030);
  // The same bytes in UTF-8's steps find the URL.
  EXPECT_NE(ReadableBody(katakanaDo + "ttp://a.b").find("<a href"), std::string::npos);
}

// A text whose every kind of construct falls on piece edges: each cut, and
// pieces of one byte, give the body of the whole text, with every kernel.
TEST(ReadableWriter, WritesTheSameBodyWhereverPiecesEnd) {
  const std::string text = "ab http://x.y/z_(1). " + kEsc + "[1;38;5;40mC" + kEsc + "]8;;https://a.b\x07L" + kEsc +
                           "]8;;\x07 N\bN_\bu\xC3\xA9\b\xC3\xA9 <&>\r\n\r" + kEsc + "[0m mailto:m@n x\n" + kEsc + "(B\xE2\x82\xAC" +
                           "\xEF\xBC\x88https://g.h/\xE6\x9D\xB1\xEF\xBC\x89";
  const std::string sjis = "\x83\x68ttp://a.b \x95\x5C\b\x95\x5C http://c.d\r\n\x81\x69http://e.f/\x93\x8C\x95\x5C\x81\x6A";
  for (const auto& [sample, steps] : {std::pair{text, CharacterSteps::Utf8}, std::pair{sjis, CharacterSteps::ShiftJis}}) {
    const std::string whole = ReadableBody(sample, steps);
    for (std::size_t cut = 1; cut < sample.size(); ++cut) {
      ASSERT_EQ(ReadableBody(sample, steps, SpecialByteKernel::Scalar, {cut}), whole) << "cut at " << cut;
    }
    std::vector<std::size_t> bytes(sample.size() - 1);
    for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = k + 1;
    EXPECT_EQ(ReadableBody(sample, steps, SpecialByteKernel::Scalar, bytes), whole);
    for (const SpecialByteKernel kernel : kSpecialByteKernels) {
      if (SpecialByteKernelAvailable(kernel)) {
        EXPECT_EQ(ReadableBody(sample, steps, kernel), whole) << SpecialByteKernelName(kernel);
      }
    }
  }
}

// '<', '>' and '&' are escaped within runs of text that cross the scan's
// blocks, wherever a run begins and whichever block holds them.
TEST(ReadableWriter, EscapesWithinRunsAcrossBlocks) {
  for (std::size_t lead = 0; lead < 140; ++lead) {
    // Built by appending: "\n" + a temporary makes g++ 12 warn of an overlap that is not there.
    std::string text(1, '\n');
    text.append(lead, 'a').append("<b>").append(60, 'c').append("&d").append(70, 'e').append(">");
    const std::string body = L(1) + "\n" + L(2) + std::string(lead, 'a') + "&lt;b&gt;" + std::string(60, 'c') + "&amp;d" +
                             std::string(70, 'e') + "&gt;";
    for (const SpecialByteKernel kernel : kSpecialByteKernels) {
      if (!SpecialByteKernelAvailable(kernel)) continue;
      ASSERT_EQ(ReadableBody(text, CharacterSteps::Utf8, kernel), body) << SpecialByteKernelName(kernel) << " lead " << lead;
    }
  }
  // The escapes a URL or an overstrike took are not written again after it.
  ExpectBodies({
      {"http://a.b/?x&y z&", L(1) + "<a href=\"http://a.b/?x&amp;y\">http://a.b/?x&amp;y</a> z&amp;"},
      {"<\b< y", L(1) + "<b>&lt;</b> y"},
  });
}

const std::string kSpacedUrl = " http://a.b/c ";

// The body of a text of plain bytes, '<', '>', '&', NUL, line ends and
// kSpacedUrl, as the page must have it: each line anchored, its bytes
// escaped, the URL linked.
std::string PlainBody(const std::string& text) {
  std::string body;
  int line = 0;
  bool open = false;
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (!open) body += L(++line), open = true;
    if (text.compare(k, kSpacedUrl.size(), kSpacedUrl) == 0) {
      body += " <a href=\"http://a.b/c\">http://a.b/c</a> ";
      k += kSpacedUrl.size() - 1;
      continue;
    }
    switch (text[k]) {
      case '\r':
        if (k + 1 < text.size() && text[k + 1] == '\n') ++k;
        [[fallthrough]];
      case '\n': body += '\n', open = false; break;
      case '<': body += "&lt;"; break;
      case '>': body += "&gt;"; break;
      case '&': body += "&amp;"; break;
      case '\0': body += "&#xFFFD;"; break;
      default: body += text[k];
    }
  }
  return body;
}

// Lines of text and escapes, many to a block or one over several, with
// every kind of line end, a lone carriage return before an escape, line
// numbers gaining a digit, colons that end a linked scheme or none and a
// stop of another kind among them: each kernel, whole and in random
// pieces, writes what each line asks.
TEST(ReadableWriter, WritesRunsOfPlainLinesAsEachLineAsks) {
  std::mt19937 random(30);
  const std::vector<std::string> units = {"a", "bc ", "<", ">", "&", "\n", "\r\n", "\r", "\r<", "s:", std::string(1, '\0'),
                                          std::string(70, 'x'), kSpacedUrl, "Os: p:"};
  for (int round = 0; round < 60; ++round) {
    std::string text;
    const std::size_t size = 100 + random() % 3000;
    // Mostly short lines, so that numbers pass 10, 100 and 1000.
    while (text.size() < size) text += units[random() % 3 == 0 ? random() % units.size() : 5 + random() % 2];
    const std::string expected = PlainBody(text);
    std::vector<std::size_t> cuts;
    for (std::size_t at = random() % 200; at < text.size(); at += 1 + random() % 400) cuts.push_back(at);
    for (const SpecialByteKernel kernel : kSpecialByteKernels) {
      if (!SpecialByteKernelAvailable(kernel)) continue;
      ASSERT_TRUE(SameBytes(ReadableBody(text, CharacterSteps::Utf8, kernel), expected))
          << SpecialByteKernelName(kernel) << " round " << round;
      ASSERT_TRUE(SameBytes(ReadableBody(text, CharacterSteps::Utf8, kernel, cuts), expected))
          << SpecialByteKernelName(kernel) << " in pieces, round " << round;
    }
  }
}

// The largest output a byte can make stays within the room promised.
TEST(ReadableWriter, StaysWithinItsOutputRoom) {
  for (const std::string& unit : {std::string("\n"), std::string("\r"), std::string(1, '\0'), kEsc + "[7;38;2;255;255;255;48;2;1;1;1;1;2;3;4mx"}) {
    std::string text;
    // Far longer than what a piece may hold back, whose room would hide the text's.
    while (text.size() < 65536) text += unit;
    ReadableWriter writer(CharacterSteps::Utf8);
    // Bytes past the room, which no write may reach: a string's spare
    // capacity would hide one that did.
    const std::size_t room = ReadableWriter::OutputRoom(text.size());
    const std::string guard(64, 'Z');
    std::string out(room, '\0');
    out += guard;
    EXPECT_LE(writer.Write(text.data(), text.size(), out.data()), room);
    EXPECT_EQ(out.compare(room, guard.size(), guard), 0) << "a write past the room";
  }
}

}  // namespace
