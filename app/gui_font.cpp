#include "gui_font.h"

#include <algorithm>

namespace {

// The DPI the stock objects were made for.
int SystemDpi() {
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

// Windows' own TrueType face for the GUI font, with the metrics of the
// raster "MS Sans Serif".
constexpr char kOutlineFace[] = "Microsoft Sans Serif";

// What the measures below draw with.
class ScreenText {
 public:
  explicit ScreenText(HFONT font) : screen_(GetDC(nullptr)), before_(SelectObject(screen_, font)) {}
  ~ScreenText() {
    SelectObject(screen_, before_);
    ReleaseDC(nullptr, screen_);
  }
  ScreenText(const ScreenText&) = delete;
  ScreenText& operator=(const ScreenText&) = delete;

  bool IsRaster() const {
    TEXTMETRICA metrics{};
    return GetTextMetricsA(screen_, &metrics) && !(metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE));
  }
  int SampleWidth() const {
    static const char kSample[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    SIZE size{};
    GetTextExtentPoint32A(screen_, kSample, sizeof kSample - 1, &size);
    return size.cx;
  }

 private:
  HDC screen_;
  HGDIOBJ before_;
};

// Above 96 dpi, in place of a raster face, which stops growing after a few
// sizes: the outline face, no wider than the stock font scaled to dpi, since
// the layout was made for that. The faces differ by a few percent; a stock
// font that has itself stopped growing gives way to at most 90% of the height.
HFONT OutlineFont(LOGFONTA font, UINT dpi) {
  const int wanted =
      MulDiv(ScreenText(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))).SampleWidth(), static_cast<int>(dpi),
             SystemDpi());
  lstrcpynA(font.lfFaceName, kOutlineFace, LF_FACESIZE);
  font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  const HFONT outline = CreateFontIndirectA(&font);
  if (!outline) return nullptr;
  const int width = ScreenText(outline).SampleWidth();
  if (width <= wanted || width == 0) return outline;
  DeleteObject(outline);
  font.lfHeight = MulDiv(font.lfHeight, std::max(wanted, width * 9 / 10), width);
  return CreateFontIndirectA(&font);
}

HFONT MakeFont(UINT dpi) {
  LOGFONTA font{};
  if (!GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font)) return nullptr;
  font.lfHeight = MulDiv(font.lfHeight, static_cast<int>(dpi), SystemDpi());
  const HFONT made = CreateFontIndirectA(&font);
  // Where the GUI font is TrueType, as on Windows, it stays.
  if (!made || dpi <= 96 || !ScreenText(made).IsRaster()) return made;
  const HFONT outline = OutlineFont(font, dpi);
  if (!outline) return made;
  DeleteObject(made);
  return outline;
}

}  // namespace

GuiFont::~GuiFont() {
  if (font_) DeleteObject(font_);
}

void GuiFont::ApplyTo(std::span<iControl* const> controls, UINT dpi) {
  const HFONT font = MakeFont(dpi);
  // Without a new font the controls keep the one they have.
  if (!font) return;
  // Drawn again by the caller, all at once: a label drawn alone would cover
  // the edge of the field it overlaps.
  for (iControl* control : controls) control->SetFont(font, false);
  if (font_) DeleteObject(font_);
  font_ = font;
}
