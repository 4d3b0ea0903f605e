#include "utf16_decoder.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "encoding_test_support.h"
#include "utf16_kernels.h"

namespace {

// UTF-16 bytes of code units, in either byte order.
std::string Units(std::u16string units, bool bigEndian) {
  std::string bytes;
  for (const char16_t u : units) {
    const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

// Decodes piece by piece, each output into a heap block of exactly
// OutputRoom bytes so that the sanitizers see a write past it; checks that
// Measure counts what Decode writes.
std::string Decoded(const std::vector<std::string>& pieces, bool bigEndian, EncodingKernel kernel) {
  const ByteOrder order = bigEndian ? ByteOrder::BigEndian : ByteOrder::LittleEndian;
  Utf16Decoder decoder(order, kernel), measurer(order, kernel);
  std::string text;
  std::size_t measured = 0;
  for (const std::string& piece : pieces) {
    const std::size_t room = Utf16Decoder::OutputRoom(piece.size());
    auto out = std::make_unique<char[]>(room);
    const std::size_t written = decoder.Decode(piece.data(), piece.size(), out.get());
    EXPECT_LE(written, room);
    text.append(out.get(), written);
    measured += measurer.Measure(piece.data(), piece.size());
  }
  EXPECT_EQ(measurer.FinishSize(), decoder.FinishSize());
  char tail[Utf16Decoder::OutputRoom(0)];
  text.append(tail, decoder.Finish(tail));
  EXPECT_EQ(measured + measurer.FinishSize(), text.size());
  return text;
}

TEST(Utf16Decoder, DecodesUnitsAndReplacesWhatIsNotUtf16) {
  const struct {
    std::u16string units;
    std::string extra;  // bytes after the units
    std::string utf8;
  } cases[] = {
      {u"", "", ""},
      {u"A<&\r\n", "", "A<&\r\n"},
      {std::u16string(u"a\0b", 3), "", std::string("a\0b", 3)},
      {u"\u00E9\u0416\u4E2D\uFFFF", "", "\xC3\xA9\xD0\x96\xE4\xB8\xAD\xEF\xBF\xBF"},
      {u"\U0001F600\U0010FFFF", "", "\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"},
      {u"\xD83D", "", "\xEF\xBF\xBD"},
      {u"\xD83Dx", "", "\xEF\xBF\xBDx"},
      {u"\xDE00x", "", "\xEF\xBF\xBDx"},
      {u"\xD83D\xD83D\xDE00", "", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
      {u"ab", "c", "ab\xEF\xBF\xBD"},
      {u"\xD83D", "c", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {u"ascii run, long enough for whole words: \u00E9 and on and on", "",
       "ascii run, long enough for whole words: \xC3\xA9 and on and on"},
  };
  for (const EncodingKernel kernel : AvailableEncodingKernels()) {
    for (const bool bigEndian : {false, true}) {
      for (const auto& c : cases) {
        const std::string bytes = Units(c.units, bigEndian) + c.extra;
        SCOPED_TRACE(testing::PrintToString(bytes) + " " + EncodingKernelName(kernel));
        EXPECT_EQ(Decoded({bytes}, bigEndian, kernel), c.utf8);
      }
    }
  }
}

// Every code unit, in both byte orders, alone and among ASCII units that
// the decoder takes four at a time, at either alignment; cut at random;
// with every kernel.
TEST(Utf16Decoder, DecodesEveryCodeUnit) {
  std::u16string alone, amongAscii = u"a";
  for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
    alone += static_cast<char16_t>(unit);
    amongAscii += {static_cast<char16_t>(unit), u'a', u'b', u'c'};
  }
  std::mt19937 random(3);
  for (const EncodingKernel kernel : AvailableEncodingKernels()) {
    for (const bool bigEndian : {false, true}) {
      for (const std::u16string& units : {alone, amongAscii, amongAscii.substr(1)}) {
        SCOPED_TRACE(std::string(EncodingKernelName(kernel)) + (bigEndian ? ", big-endian" : ", little-endian"));
        const std::string bytes = Units(units, bigEndian);
        const std::string expected = ReferenceUtf16ToUtf8(bytes, bigEndian);
        EXPECT_TRUE(Decoded({bytes}, bigEndian, kernel) == expected) << "whole";
        EXPECT_TRUE(Decoded(RandomPieces(bytes, random), bigEndian, kernel) == expected) << "in pieces";
      }
    }
  }
}

// The kernels take the runs of units that are not surrogates, decoding and
// measuring, and every build (x86, and WebAssembly with its SIMD) gives a
// decoder one by default: else the tests of the kernels would pass with
// the decoder's own loop doing all the work.
TEST(Utf16Decoder, KernelsTakeTheRunsOfUnits) {
  std::u16string units;
  while (units.size() < 2048) units += u"Text \u00E9\u0416\u4E2D, ";
  for (const bool bigEndian : {false, true}) {
    const ByteOrder order = bigEndian ? ByteOrder::BigEndian : ByteOrder::LittleEndian;
    const std::string bytes = Units(units, bigEndian);
    const auto taken = [&](Utf16Decoder decoder, bool measure) {
      std::string out(Utf16Decoder::OutputRoom(bytes.size()), '\0');
      if (measure) {
        decoder.Measure(bytes.data(), bytes.size());
      } else {
        decoder.Decode(bytes.data(), bytes.size(), out.data());
      }
      return decoder.KernelBytes();
    };
    const std::uint64_t most = bytes.size(), least = most - 4 * kUtf16Block;
    for (const bool measure : {false, true}) {
      SCOPED_TRACE(std::string(measure ? "measuring" : "decoding") + (bigEndian ? ", big-endian" : ", little-endian"));
      const std::uint64_t byDefault = taken(Utf16Decoder(order), measure);
      EXPECT_TRUE(byDefault >= least && byDefault <= most) << byDefault << " of " << most << " bytes, by default";
      for (const EncodingKernel kernel : AvailableEncodingKernels()) {
        const std::uint64_t bytesTaken = taken(Utf16Decoder(order, kernel), measure);
        if (kernel == EncodingKernel::Scalar) {
          EXPECT_EQ(bytesTaken, 0u) << "scalar";
        } else {
          EXPECT_TRUE(bytesTaken >= least && bytesTaken <= most)
              << bytesTaken << " of " << most << " bytes, " << EncodingKernelName(kernel);
        }
      }
    }
  }
}

// A piece far longer than the program's, so that the kernels' counts in
// narrow lanes are added up many times over: of units of each UTF-8
// length, the longest the most likely to overflow them.
TEST(Utf16Decoder, MeasuresLongPiecesAsTheyDecode) {
  const std::u16string runs[] = {u"a", u"\u0416", u"\u4E2D", u"a\u0416\u4E2D\u0416"};
  for (const std::u16string& run : runs) {
    std::u16string units;
    while (units.size() < (3u << 20) / 2) units += run;
    const std::string bytes = Units(units, false);
    const std::size_t expected = ReferenceUtf16ToUtf8(bytes, false).size();
    for (const EncodingKernel kernel : AvailableEncodingKernels()) {
      Utf16Decoder measurer(ByteOrder::LittleEndian, kernel);
      EXPECT_EQ(measurer.Measure(bytes.data(), bytes.size()), expected)
          << EncodingKernelName(kernel) << ", unit " << std::hex << static_cast<unsigned>(run.back());
    }
  }
}

TEST(Utf16Decoder, RandomPiecesDecodeAsTheWholeText) {
  const char16_t pool[] = {u'a', u' ', u'\r', u'\n', 0, 0x7F, 0x80, 0x7FF, 0x800, 0x4E2D, 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xFFFD};
  std::mt19937 random(11);
  for (int round = 0; round < 3000; ++round) {
    std::u16string units;
    for (std::size_t n = random() % 40; n > 0; --n) {
      units += random() % 2 ? u'a' : pool[random() % std::size(pool)];
    }
    const bool bigEndian = round % 2;
    const std::string bytes = Units(units, bigEndian) + (round % 5 == 0 ? "z" : "");
    SCOPED_TRACE(testing::PrintToString(bytes));
    const std::vector<std::string> pieces = RandomPieces(bytes, random);
    for (const EncodingKernel kernel : AvailableEncodingKernels()) {
      ASSERT_EQ(Decoded(pieces, bigEndian, kernel), ReferenceUtf16ToUtf8(bytes, bigEndian))
          << EncodingKernelName(kernel);
    }
  }
}

// Texts long enough for the kernels' blocks: runs of units of one UTF-8
// length, blocks that mix them, surrogates, paired or not, anywhere, and
// pieces of up to a few blocks that cut units and pairs.
TEST(Utf16Decoder, EveryKernelDecodesLongTextsAsTheDefinitions) {
  const char16_t pool[] = {u'a',   u'\r',  0x7F,   0x80,   0x416,  0x7FF, 0x800,
                           0x4E2D, 0xD7FF, 0xE000, 0xFFFF, 0xD83D, 0xDE00};
  std::mt19937 random(29);
  for (int round = 0; round < 600; ++round) {
    std::u16string units;
    const std::size_t size = 100 + random() % 600;
    while (units.size() < size) {
      const char16_t unit = pool[random() % std::size(pool)];
      const std::size_t run = random() % 4 == 0 ? random() % 40 : 1;
      if (random() % 6 == 0) {
        units += u"\xD83D\xDE00";
      } else {
        units.append(run, unit);
      }
    }
    const bool bigEndian = round % 2;
    const std::string bytes = Units(units, bigEndian) + (round % 7 == 0 ? "z" : "");
    std::vector<std::string> pieces;
    for (std::size_t at = 0; at < bytes.size(); at += pieces.back().size()) {
      pieces.push_back(bytes.substr(at, random() % 300));
    }
    const std::string expected = ReferenceUtf16ToUtf8(bytes, bigEndian);
    for (const EncodingKernel kernel : AvailableEncodingKernels()) {
      ASSERT_TRUE(Decoded(pieces, bigEndian, kernel) == expected) << EncodingKernelName(kernel) << " round " << round;
    }
  }
}

}  // namespace
