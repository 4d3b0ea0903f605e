// The Text encoding submenu: docs for AppendMenuA and CheckMenuRadioItem.
#include "text_encoding_menu.h"

#include <string>

#include "application.h"
#include "charset_families.h"
#include "remembered_charset.h"
#include "resource.h"

namespace {

// The submenu's positions: Detect, UTF-8, a separator, then the families.
constexpr UINT kDetectPosition = 0, kUtf8Position = 1, kFirstFamilyPosition = 3;
// The commands are numbered in the same order, the families' charsets one after another.
constexpr UINT kDetectIndex = 0, kUtf8Index = 1, kFirstCharsetIndex = 2;
constexpr char kUtf8[] = "UTF-8";

HMENU encodingMenu;

UINT CommandOf(UINT index) { return IDM_TEXT_ENCODING + 16 * index; }

// The charset a command names: "" for Detect, nullptr for another command.
const char* CharsetOf(UINT command) {
  if (command == CommandOf(kDetectIndex)) return "";
  if (command == CommandOf(kUtf8Index)) return kUtf8;
  UINT index = kFirstCharsetIndex;
  for (const CharsetFamily& family : CharsetFamilies())
    for (const CharsetChoice& choice : family.charsets)
      if (command == CommandOf(index++)) return choice.charset;
  return nullptr;
}

// Detect, UTF-8 and the families are one radio group, the family of the
// chosen charset checked; each family's charsets are another.
void ShowChoice(const std::string& charset) {
  const auto families = CharsetFamilies();
  UINT checked = charset == kUtf8 ? kUtf8Position : kDetectPosition;
  for (UINT f = 0; f < families.size(); ++f) {
    const HMENU familyMenu = GetSubMenu(encodingMenu, static_cast<int>(kFirstFamilyPosition + f));
    const auto& choices = families[f].charsets;
    for (UINT c = 0; c < choices.size(); ++c) {
      if (charset != choices[c].charset) {
        CheckMenuItem(familyMenu, c, MF_BYPOSITION | MF_UNCHECKED);
        continue;
      }
      CheckMenuRadioItem(familyMenu, 0, static_cast<UINT>(choices.size() - 1), c, MF_BYPOSITION);
      checked = kFirstFamilyPosition + f;
    }
  }
  CheckMenuRadioItem(encodingMenu, kDetectPosition, kFirstFamilyPosition + static_cast<UINT>(families.size() - 1),
                     checked, MF_BYPOSITION);
}

}  // namespace

void AddTextEncodingMenu(HMENU systemMenu) {
  encodingMenu = CreatePopupMenu();
  AppendMenuA(encodingMenu, MF_STRING, CommandOf(kDetectIndex), "&Detect");
  AppendMenuA(encodingMenu, MF_STRING, CommandOf(kUtf8Index), "&UTF-8");
  AppendMenuA(encodingMenu, MF_SEPARATOR, 0, nullptr);
  UINT index = kFirstCharsetIndex;
  for (const CharsetFamily& family : CharsetFamilies()) {
    const HMENU familyMenu = CreatePopupMenu();
    for (const CharsetChoice& choice : family.charsets)
      AppendMenuA(familyMenu, MF_STRING, CommandOf(index++), choice.label);
    AppendMenuA(encodingMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(familyMenu), family.name);
  }
  AppendMenuA(systemMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(encodingMenu), "Text &encoding");
  app.environment.legacyCharset = RememberedCharset();
  ShowChoice(app.environment.legacyCharset);
}

bool ChooseTextEncoding(UINT command) {
  const char* charset = CharsetOf(command);
  if (!charset) return false;
  app.environment.legacyCharset = charset;
  RememberCharset(charset);
  ShowChoice(charset);
  return true;
}
