// The labels and check boxes show their whole text in the window's font: a
// font that is missing or too wide would clip them.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "started_app.h"

namespace {

// A button-class control shows "&&" as one ampersand.
std::string Shown(const std::string& text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    shown += text[i];
    if (text[i] == '&' && i + 1 < text.size() && text[i + 1] == '&') ++i;
  }
  return shown;
}

struct Measure {
  std::string face;
  int text = 0;
  int halfDigit = 0;  // the gap between a check box's glyph and its text
};

Measure MeasureWithFont(const iControl& control, const std::string& text) {
  Measure measure;
  const HDC dc = GetDC(control.window);
  const HGDIOBJ before = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control.window, WM_GETFONT, 0, 0)));
  char face[LF_FACESIZE] = "";
  GetTextFaceA(dc, sizeof face, face);
  measure.face = face;
  SIZE size{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  measure.text = size.cx;
  GetTextExtentPoint32A(dc, "0", 1, &size);
  measure.halfDigit = size.cx / 2;
  SelectObject(dc, before);
  ReleaseDC(control.window, dc);
  return measure;
}

TEST(LabelFit, EveryLabelAndCheckBoxTextFitsItsWidth) {
  Application& a = StartedApp();
  const struct {
    iControl& control;
    bool checkBox;
    int width;
    iControl* field;  // the edit that covers the label's right end
  } cases[] = {
      {a.sourceLabel, false, 75, &a.sourceEdit},
      {a.destinationLabel, false, 75, &a.destinationEdit},
      {a.titleLabel, false, 75, &a.titleEdit},
      {a.preTagSwitch, true, 100, nullptr},
      {a.brTagsSwitch, true, 100, nullptr},
      {a.spacesSwitch, true, 200, nullptr},
      {a.angleBracketsSwitch, true, 200, nullptr},
      {a.quotesSwitch, true, 200, nullptr},
      {a.ampersandsSwitch, true, 200, nullptr},
  };
  for (const auto& c : cases) {
    const std::string text = Shown(c.control.GetText());
    const Measure measure = MeasureWithFont(c.control, text);
    SCOPED_TRACE(text + " in " + measure.face);
    ASSERT_EQ(c.control.GetWidth(), c.width);
    ASSERT_GT(measure.text, 0);
    const int glyph = c.checkBox ? GetSystemMetrics(SM_CXMENUCHECK) + measure.halfDigit : 0;
    const int room = c.field ? c.field->GetLeft() - c.control.GetLeft() : c.width;
    EXPECT_LE(glyph + measure.text, room);
  }
}

}  // namespace
