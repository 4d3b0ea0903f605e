// Draws the program's icon, a page laid with coloured tiles, as a 32 x 32,
// 256-colour .ico file. Runs on the build machine: draw_main_icon OUTPUT.ico
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

constexpr int kSize = 32;

struct Colour {
  std::uint8_t red, green, blue;
  bool operator==(const Colour&) const = default;
};

// The picture's own colours come first in the palette; index 0 stays black for
// the transparent pixels, which the mask hides.
constexpr Colour kTransparent{0, 0, 0};
constexpr Colour kPaper{255, 255, 255};
constexpr Colour kOutline{58, 74, 90};
constexpr Colour kFold{200, 208, 216};
constexpr Colour kHeading{31, 60, 110};
constexpr Colour kTiles[] = {{31, 95, 168}, {30, 156, 156}, {93, 179, 74}, {242, 168, 29}, {232, 96, 60}};

struct Picture {
  Colour pixels[kSize][kSize]{};
  bool opaque[kSize][kSize]{};

  void Set(int x, int y, Colour colour) {
    pixels[y][x] = colour;
    opaque[y][x] = true;
  }
  void Fill(int left, int top, int width, int height, Colour colour) {
    for (int y = top; y < top + height; ++y)
      for (int x = left; x < left + width; ++x) Set(x, y, colour);
  }
};

// A sheet with its top right corner folded down, and lines of tiles for text.
Picture Draw() {
  Picture picture;
  const int left = 5, top = 2, right = 26, bottom = 29, fold = 7;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      const int intoCorner = (x - (right - fold)) - (y - top);
      if (intoCorner > 0) continue;  // cut away by the fold
      const bool edge = x == left || x == right || y == top || y == bottom || intoCorner == 0;
      picture.Set(x, y, edge ? kOutline : kPaper);
    }
  }
  for (int i = 1; i < fold; ++i) {
    for (int x = right - fold + 1; x < right - fold + i; ++x) picture.Set(x, top + i, kFold);
    picture.Set(right - fold + i, top + fold, kOutline);
    picture.Set(right - fold, top + i, kOutline);
  }
  picture.Set(right - fold, top + fold, kOutline);

  picture.Fill(8, 6, 9, 2, kHeading);
  const int tilesInLine[] = {4, 3, 4, 2, 3};
  for (int line = 0; line < 5; ++line)
    for (int tile = 0; tile < tilesInLine[line]; ++tile)
      picture.Fill(8 + 4 * tile, 11 + 3 * line + line / 2, 3, 2, kTiles[(line + tile) % 5]);
  return picture;
}

std::vector<Colour> Palette(const Picture& picture) {
  std::vector<Colour> palette{kTransparent};
  for (const auto& row : picture.pixels)
    for (const Colour& colour : row) {
      bool known = false;
      for (const Colour& entry : palette) known = known || entry == colour;
      if (!known) palette.push_back(colour);
    }
  // The rest of the 256 entries: a grey ramp, unused by the picture.
  while (palette.size() < 256) {
    const auto grey = static_cast<std::uint8_t>(palette.size());
    palette.push_back({grey, grey, grey});
  }
  return palette;
}

class Writer {
 public:
  void Byte(unsigned value) { bytes.push_back(static_cast<std::uint8_t>(value)); }
  void Word(unsigned value) {
    Byte(value & 0xFF);
    Byte(value >> 8);
  }
  void Long(std::uint32_t value) {
    Word(value & 0xFFFF);
    Word(value >> 16);
  }
  std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> IconFile(const Picture& picture) {
  const std::vector<Colour> palette = Palette(picture);
  const std::uint32_t headerSize = 40, paletteSize = 256 * 4;
  const std::uint32_t pixelsSize = kSize * kSize, maskSize = kSize * (kSize / 8);
  const std::uint32_t imageSize = headerSize + paletteSize + pixelsSize + maskSize;

  Writer out;
  out.Word(0);  // icon directory: reserved, type icon, one image
  out.Word(1);
  out.Word(1);
  out.Byte(kSize);
  out.Byte(kSize);
  out.Byte(0);  // 0 colours stands for 256
  out.Byte(0);
  out.Word(1);  // planes
  out.Word(8);  // bits per pixel
  out.Long(imageSize);
  out.Long(6 + 16);

  out.Long(headerSize);  // BITMAPINFOHEADER; the height counts the colour image and the mask
  out.Long(kSize);
  out.Long(2 * kSize);
  out.Word(1);
  out.Word(8);
  out.Long(0);  // BI_RGB
  out.Long(pixelsSize + maskSize);
  out.Long(0);
  out.Long(0);
  out.Long(256);
  out.Long(0);
  for (const Colour& entry : palette) {
    out.Byte(entry.blue);
    out.Byte(entry.green);
    out.Byte(entry.red);
    out.Byte(0);
  }
  // Rows run from the bottom up, in the colour image and in the mask.
  for (int y = kSize - 1; y >= 0; --y)
    for (int x = 0; x < kSize; ++x) {
      unsigned index = 0;
      while (!(palette[index] == picture.pixels[y][x])) ++index;
      out.Byte(index);
    }
  for (int y = kSize - 1; y >= 0; --y)
    for (int byte = 0; byte < kSize / 8; ++byte) {
      unsigned bits = 0;
      for (int bit = 0; bit < 8; ++bit)
        if (!picture.opaque[y][byte * 8 + bit]) bits |= 0x80u >> bit;
      out.Byte(bits);
    }
  return out.bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: draw_main_icon OUTPUT.ico\n");
    return 2;
  }
  const std::vector<std::uint8_t> bytes = IconFile(Draw());
  std::ofstream file(argv[1], std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) {
    std::fprintf(stderr, "draw_main_icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
