// The switches remembered under HKEY_CURRENT_USER\Software\Tessary: what is
// stored, what is read back, and that a conversion stores its switches.
#include <gtest/gtest.h>

#include <optional>

#include "modal_answerer.h"
#include "remembered_switches.h"
#include "started_app.h"

namespace {

struct Value {
  const char* name;
  bool ConversionOptions::*field;
};

// The names and the type the installer and readme.txt give.
constexpr Value kValues[] = {
    {"UsePreTag", &ConversionOptions::usePreTag},
    {"InsertBrTags", &ConversionOptions::insertBrTags},
    {"ReplaceSpaces", &ConversionOptions::replaceSpaces},
    {"ReplaceAngleBrackets", &ConversionOptions::replaceAngleBrackets},
    {"ReplaceQuotes", &ConversionOptions::replaceQuotes},
    {"ReplaceAmpersands", &ConversionOptions::replaceAmpersands},
};

// The stored number, or nothing when the value is missing or not a REG_DWORD.
std::optional<DWORD> Stored(const char* name) {
  DWORD data = 0, size = sizeof data;
  if (RegGetValueA(HKEY_CURRENT_USER, "Software\\Tessary", name, RRF_RT_REG_DWORD, nullptr, &data, &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  return data;
}

void Store(const char* name, DWORD type, const void* data, DWORD size) {
  RegSetKeyValueA(HKEY_CURRENT_USER, "Software\\Tessary", name, type, data, size);
}

void Forget() { RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Tessary"); }

bool Same(const ConversionOptions& a, const ConversionOptions& b) {
  for (const Value& value : kValues)
    if (a.*value.field != b.*value.field) return false;
  return true;
}

TEST(RememberedSwitches, EachSwitchIsANumberOfItsOwn) {
  for (const Value& on : kValues) {
    SCOPED_TRACE(on.name);
    ConversionOptions options{};
    options.*on.field = true;
    RememberSwitches(options);
    for (const Value& value : kValues) EXPECT_EQ(Stored(value.name), DWORD{value.field == on.field}) << value.name;
    EXPECT_TRUE(Same(RememberedSwitches(), options));
  }
  Forget();
}

TEST(RememberedSwitches, WhatWasNeverStoredHasItsDefault) {
  Forget();
  EXPECT_TRUE(Same(RememberedSwitches(), kStartupOptions));

  // One stored switch; one of another type, as a hand-edited key may have.
  const DWORD on = 1;
  Store("UsePreTag", REG_DWORD, &on, sizeof on);
  Store("ReplaceSpaces", REG_SZ, "yes", 4);
  ConversionOptions expected = kStartupOptions;
  expected.usePreTag = true;
  EXPECT_TRUE(Same(RememberedSwitches(), expected));

  const DWORD two = 2, off = 0;
  Store("ReplaceQuotes", REG_DWORD, &two, sizeof two);
  Store("ReplaceAmpersands", REG_DWORD, &off, sizeof off);
  expected.replaceAmpersands = false;
  EXPECT_TRUE(Same(RememberedSwitches(), expected)) << "any number but 0 is on";
  Forget();
}

TEST(RememberedSwitches, EveryConversionStoresItsSwitches) {
  Application& a = StartedApp();
  Forget();
  a.preTagSwitch.SetCheck(BST_CHECKED);
  a.quotesSwitch.SetCheck(BST_UNCHECKED);
  a.spacesSwitch.SetCheck(BST_INDETERMINATE);
  // Even one that fails, and already as it runs: the switches were the
  // user's choice, whatever becomes of the conversion.
  a.sourceEdit.SetText("");
  std::optional<DWORD> storedWhileUp;
  ModalAnswerer answerer([&](HWND box, const SeenModal&) {
    storedWhileUp = Stored("UsePreTag");
    ClickButton(box, IDOK);
  });
  a.convertButton.Send(BM_CLICK, 0, 0);
  WaitForConversion();
  EXPECT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(storedWhileUp, DWORD{1});
  EXPECT_EQ(Stored("UsePreTag"), DWORD{1});
  EXPECT_EQ(Stored("ReplaceQuotes"), DWORD{0});
  EXPECT_EQ(Stored("ReplaceSpaces"), DWORD{1});
  EXPECT_EQ(Stored("InsertBrTags"), DWORD{a.brTagsSwitch.GetCheck() != 0});
  for (iCheckBox* box : {&a.preTagSwitch, &a.quotesSwitch, &a.spacesSwitch}) box->SetCheck(BST_UNCHECKED);
  a.quotesSwitch.SetCheck(BST_CHECKED);
  Forget();
}

}  // namespace
