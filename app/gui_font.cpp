#include "gui_font.h"

namespace {

// The DPI the stock objects were made for.
int SystemDpi() {
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

HFONT MakeFont(UINT dpi) {
  LOGFONTA font{};
  if (!GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font)) return nullptr;
  font.lfHeight = MulDiv(font.lfHeight, static_cast<int>(dpi), SystemDpi());
  return CreateFontIndirectA(&font);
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
