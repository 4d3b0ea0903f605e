// The window at any DPI: every control where the layout puts it, scaled from
// its pixels at 96 dpi, and nothing clipped: each text fits its control in
// the control's font, and each control the window. These run at the DPI the
// system gives (Wine's LogPixels), and at others through WM_DPICHANGED.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "expected_layout.h"
#include "started_app.h"

namespace {

int Scaled(int pixels, UINT dpi) { return MulDiv(pixels, static_cast<int>(dpi), 96); }

// What a button-class control or a label shows: "&&" as one ampersand, and a
// single one not at all, since it marks the access key.
std::string Shown(const std::string& text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && ++i == text.size()) break;
    shown += text[i];
  }
  return shown;
}

SIZE TextSize(const iControl& control, const std::string& text) {
  const HDC dc = GetDC(control.window);
  const HGDIOBJ before = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control.window, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, before);
  ReleaseDC(control.window, dc);
  return size;
}

RECT RectInMainWindow(const iControl& control) {
  RECT rect;
  GetWindowRect(control.window, &rect);
  MapWindowPoints(nullptr, GetParent(control.window), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

void ExpectLayoutAt(Application& a, UINT dpi) {
  for (const ExpectedControl& want : ExpectedLayout(a)) {
    SCOPED_TRACE(std::string(want.text) + " at " + std::to_string(dpi) + " dpi");
    const RECT rect = RectInMainWindow(*want.control);
    EXPECT_EQ(rect.left, Scaled(want.rect.left, dpi));
    EXPECT_EQ(rect.top, Scaled(want.rect.top, dpi));
    EXPECT_EQ(rect.right - rect.left, Scaled(want.rect.right - want.rect.left, dpi));
    EXPECT_EQ(rect.bottom - rect.top, Scaled(want.rect.bottom - want.rect.top, dpi));
  }
}

void ExpectNothingClipped(Application& a, UINT dpi) {
  RECT client;
  GetClientRect(a.mainWindow.window, &client);
  // A check box's glyph and the gap after it, as the system draws them at dpi.
  const int glyph = GetSystemMetricsForDpi(SM_CXMENUCHECK, dpi) + TextSize(a.preTagSwitch, "0").cx / 2;
  const struct {
    iControl& control;
    int lead;         // what stands before the text
    iControl* field;  // the edit that covers the label's right end
  } texts[] = {
      {a.sourceLabel, 0, &a.sourceEdit},     {a.destinationLabel, 0, &a.destinationEdit},
      {a.titleLabel, 0, &a.titleEdit},       {a.preTagSwitch, glyph, nullptr},
      {a.brTagsSwitch, glyph, nullptr},      {a.spacesSwitch, glyph, nullptr},
      {a.angleBracketsSwitch, glyph, nullptr}, {a.quotesSwitch, glyph, nullptr},
      {a.ampersandsSwitch, glyph, nullptr},  {a.aboutButton, 0, nullptr},
      {a.webSiteButton, 0, nullptr},         {a.convertButton, 0, nullptr},
      {a.browseSourceButton, 0, nullptr},    {a.browseDestinationButton, 0, nullptr},
  };
  for (const auto& t : texts) {
    const std::string text = Shown(t.control.GetText());
    SCOPED_TRACE(text + " at " + std::to_string(dpi) + " dpi");
    const RECT rect = RectInMainWindow(t.control);
    const SIZE size = TextSize(t.control, text);
    ASSERT_GT(size.cx, 0);
    const int room = t.field ? RectInMainWindow(*t.field).left - rect.left : rect.right - rect.left;
    EXPECT_LE(t.lead + size.cx, room);
    EXPECT_LE(size.cy, rect.bottom - rect.top);
  }
  for (const ExpectedControl& want : ExpectedLayout(a)) {
    SCOPED_TRACE(std::string(want.text) + " at " + std::to_string(dpi) + " dpi");
    const RECT rect = RectInMainWindow(*want.control);
    EXPECT_GE(rect.left, client.left);
    EXPECT_GE(rect.top, client.top);
    EXPECT_LE(rect.right, client.right);
    EXPECT_LE(rect.bottom, client.bottom);
  }
  for (iEdit* edit : {&a.sourceEdit, &a.destinationEdit, &a.titleEdit}) {
    RECT inside;
    GetClientRect(edit->window, &inside);
    EXPECT_LE(TextSize(*edit, "Ég").cy, inside.bottom - inside.top) << "an edit at " << dpi << " dpi";
  }
}

// Whether the font drawn with is an outline one, which has every size.
bool IsOutline(HFONT font) {
  const HDC screen = GetDC(nullptr);
  const HGDIOBJ before = SelectObject(screen, font);
  TEXTMETRICA metrics{};
  GetTextMetricsA(screen, &metrics);
  SelectObject(screen, before);
  ReleaseDC(nullptr, screen);
  return metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE);
}

// The font asked for is the system's GUI font at the window's DPI, in its own
// face or, above 96 dpi, an outline one, which may be a little lower to be
// no wider; the stock one was made for the DPI the system had at log-on.
// (The raster "MS Sans Serif" of the tests' Wine has a few sizes.)
void ExpectFontFor(const iControl& control, UINT dpi) {
  LOGFONTA stock{}, font{};
  GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof stock, &stock);
  const auto made = reinterpret_cast<HFONT>(SendMessageA(control.window, WM_GETFONT, 0, 0));
  GetObjectA(made, sizeof font, &font);
  const HDC screen = GetDC(nullptr);
  const int systemDpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  const LONG scaled = MulDiv(stock.lfHeight, static_cast<int>(dpi), systemDpi);
  if (dpi > 96) {
    // Its height may give a little, for the face's width.
    EXPECT_TRUE(IsOutline(made)) << font.lfFaceName << " at " << dpi << " dpi";
    EXPECT_LE(std::abs(font.lfHeight), std::abs(scaled));
    EXPECT_GE(std::abs(font.lfHeight), std::abs(scaled) * 9 / 10);
  } else {
    EXPECT_STREQ(font.lfFaceName, stock.lfFaceName);
    EXPECT_EQ(font.lfHeight, scaled);
  }
}

TEST(DpiLayout, ControlsStandAtTheirPlacesScaledToTheWindowsDpi) {
  Application& a = StartedApp();
  const UINT dpi = a.mainWindow.GetDpi();
  ExpectLayoutAt(a, dpi);
  for (const ExpectedControl& want : ExpectedLayout(a))
    if (want.control != &a.progressBar) ExpectFontFor(*want.control, dpi);
  RECT window;
  GetWindowRect(a.mainWindow.window, &window);
  EXPECT_EQ(window.left, 50);
  EXPECT_EQ(window.top, 50);
  EXPECT_EQ(window.right - window.left, Scaled(kExpectedWindowSize.cx, dpi));
  EXPECT_EQ(window.bottom - window.top, Scaled(kExpectedWindowSize.cy, dpi));
}

TEST(DpiLayout, NothingIsClippedAtTheWindowsDpi) {
  Application& a = StartedApp();
  ExpectNothingClipped(a, a.mainWindow.GetDpi());
}

// Moved to a monitor of another DPI, the window takes the rectangle the
// system suggests and lays its controls out again, in a font made for it;
// moved back, it is as it was.
TEST(DpiLayout, DpiChangedLaysTheWindowOutAgain) {
  Application& a = StartedApp();
  const UINT dpi = a.mainWindow.GetDpi();
  RECT before;
  GetWindowRect(a.mainWindow.window, &before);
  std::vector<UINT> moves;
  for (const UINT other : {96u, 120u, 144u, 192u})
    if (other != dpi) moves.push_back(other);
  moves.push_back(dpi);
  // The text grows with the layout: within 10% of its scale from 96 dpi.
  std::map<UINT, LONG> labelWidths;
  for (const UINT other : moves) {
    SCOPED_TRACE(std::to_string(other) + " dpi");
    const RECT suggested{before.left + 10, before.top + 20, before.left + 10 + Scaled(kExpectedWindowSize.cx, other),
                         before.top + 20 + Scaled(kExpectedWindowSize.cy, other)};
    SendMessageA(a.mainWindow.window, WM_DPICHANGED, MAKEWPARAM(other, other), reinterpret_cast<LPARAM>(&suggested));
    RECT window;
    GetWindowRect(a.mainWindow.window, &window);
    EXPECT_TRUE(EqualRect(&window, &suggested));
    ExpectLayoutAt(a, other);
    ExpectNothingClipped(a, other);
    ExpectFontFor(a.sourceLabel, other);
    labelWidths[other] = TextSize(a.sourceLabel, "Source file:").cx;
  }
  for (const auto& [other, width] : labelWidths) {
    const double scale = other / 96.0, grown = static_cast<double>(width) / labelWidths[96];
    EXPECT_NEAR(grown, scale, scale * 0.1) << "\"Source file:\" is " << width << " px wide at " << other << " dpi, "
                                           << labelWidths[96] << " px at 96";
  }
  SetWindowPos(a.mainWindow.window, nullptr, before.left, before.top, before.right - before.left,
               before.bottom - before.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace
