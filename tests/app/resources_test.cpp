// The resources as the program's module holds them, read byte by byte and
// compared with the published numbers rather than resource.h's names.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "loaded_common_controls.h"
#include "product_info.h"
#include "tessary_version.h"


namespace {

// Copies a resource out of the running executable. A missing one gives an empty string, which
// WordReader then reads as zeros, so a wrong name shows up as failed expectations and not as a
// crash.
std::string ResourceBytes(LPCSTR name, LPCSTR type) {
  const HMODULE module = GetModuleHandleA(nullptr);
  const HRSRC found = FindResourceA(module, name, type);
  if (!found) return {};
  // The pointer leads into the loaded module and needs no freeing. The length has to come from
  // SizeofResource, because the data has zero bytes in its midst and cannot be measured as a text.
  const char* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
  return std::string(data, SizeofResource(module, found));
}

// Reads a resource as little-endian 16-bit words, the way the system does.
class WordReader {
 public:
  explicit WordReader(std::string bytes) : bytes_(std::move(bytes)) {}
  WORD Word() {
    WORD value = 0;
    // Past the end the value stays 0 while the position still moves on, so a resource that is too
    // short fails the comparisons with nonzero numbers.
    if (at_ + 2 <= bytes_.size())
      value = static_cast<unsigned char>(bytes_[at_]) | static_cast<unsigned char>(bytes_[at_ + 1]) << 8;
    at_ += 2;
    return value;
  }
  DWORD Long() {
    const WORD low = Word();
    // The low word is read in a statement of its own because the operands of | have no fixed
    // order. The words 0x00C0 and 0x80C8 give 0x80C800C0; the DWORD keeps the shift out of signed
    // arithmetic.
    return low | (DWORD{Word()} << 16);
  }
  // A zero-ended UTF-16 text; these are all ASCII.
  std::string Text() {
    std::string text;
    // A text without its closing zero still ends, since Word returns 0 beyond the data.
    for (WORD c = Word(); c != 0 && at_ <= bytes_.size(); c = Word()) text += static_cast<char>(c);
    return text;
  }
  // Rounds the offset up to a multiple of 4, counted from the start of the resource: 58 becomes
  // 60, and 60 stays.
  void AlignToLong() { at_ = (at_ + 3) & ~std::size_t{3}; }

 private:
  std::string bytes_;
  // Offset in bytes of the next word; it may run past the end of bytes_.
  std::size_t at_ = 0;
};

TEST(Resources, AcceleratorTableHoldsTheFiveControlShortcuts) {
  // The program asks for "Accels"; resource names match without regard to case.
  WordReader table(ResourceBytes("Accels", MAKEINTRESOURCEA(9)));
  // Flags, key and command of each entry. The last entry's flags also carry 0x80, the mark that
  // ends an accelerator table, so a shortcut added after D has to take that bit over.
  const WORD expected[][3] = {
      {0x09, 'A', 9001}, {0x09, 'E', 9002}, {0x09, 'W', 9003}, {0x09, 'S', 9021}, {0x89, 'D', 9022},
  };
  // Five entries of four words are 5 * 8 = 40 bytes. The reads below stop after the fifth entry,
  // so this is what notices a sixth.
  EXPECT_EQ(ResourceBytes("ACCELS", MAKEINTRESOURCEA(9)).size(), 40u);
  for (const auto& entry : expected) {
    SCOPED_TRACE(static_cast<char>(entry[1]));
    EXPECT_EQ(table.Word(), entry[0]);
    EXPECT_EQ(table.Word(), entry[1]);
    EXPECT_EQ(table.Word(), entry[2]);
    // Padding that fills the entry to 8 bytes; left unread, it would be taken for the next entry's
    // flags.
    EXPECT_EQ(table.Word(), 0);
  }
}

// What one control of the dialog template should hold. An empty text means that the text is not
// compared.
struct DialogItem {
  DWORD style;
  short x, y, cx, cy;
  WORD id;
  WORD classAtom;
  std::string text;
};

TEST(Resources, AboutDialogTemplateIsTheClassicFormWithThreeControls) {
  WordReader dialog(ResourceBytes(MAKEINTRESOURCEA(9004), MAKEINTRESOURCEA(5)));
  // An extended template would begin with the words 1 and 0xFFFF, which Long would give as
  // 0xFFFF0001, so this also settles which form it is. From here each read depends on the ones
  // before it: one left out shifts all that follow.
  EXPECT_EQ(dialog.Long(), 0x80C800C0u);
  EXPECT_EQ(dialog.Long(), 0u);  // no extended style
  ASSERT_EQ(dialog.Word(), 3);
  EXPECT_EQ(dialog.Word(), 0);
  EXPECT_EQ(dialog.Word(), 0);
  EXPECT_EQ(dialog.Word(), 239);
  EXPECT_EQ(dialog.Word(), 86);
  EXPECT_EQ(dialog.Word(), 0) << "menu";
  EXPECT_EQ(dialog.Word(), 0) << "standard dialog class";
  EXPECT_EQ(dialog.Text(), "About Tessary 1.0");
  // The point size and the typeface are there because the style contains 0x40, DS_SETFONT. Without
  // that bit the controls would follow the title directly.
  EXPECT_EQ(dialog.Word(), 8);
  EXPECT_EQ(dialog.Text(), "MS Sans Serif");

  const WORD button = 0x0080, statik = 0x0082;
  const DialogItem expected[] = {
      {0x50010001, 174, 58, 50, 14, 9015, button, "&OK"},
      {0x50010007, 7, 7, 225, 72, 0xFFFF, button, "About Tessary 1.0"},
      {0x50020000, 16, 18, 144, 60, 0xFFFF, statik, ""},
  };
  for (const DialogItem& want : expected) {
    SCOPED_TRACE(want.text);
    // Each control starts at a multiple of 4 bytes, while the texts before it can end on any even
    // offset.
    dialog.AlignToLong();
    EXPECT_EQ(dialog.Long(), want.style);
    EXPECT_EQ(dialog.Long(), 0u);
    EXPECT_EQ(static_cast<short>(dialog.Word()), want.x);
    EXPECT_EQ(static_cast<short>(dialog.Word()), want.y);
    EXPECT_EQ(static_cast<short>(dialog.Word()), want.cx);
    EXPECT_EQ(static_cast<short>(dialog.Word()), want.cy);
    EXPECT_EQ(dialog.Word(), want.id);
    EXPECT_EQ(dialog.Word(), 0xFFFF) << "class given by atom";
    EXPECT_EQ(dialog.Word(), want.classAtom);
    // Read even when it is not compared, to bring the reader to the creation data behind it.
    const std::string text = dialog.Text();
    if (!want.text.empty()) {
      EXPECT_EQ(text, want.text);
    }
    EXPECT_EQ(dialog.Word(), 0) << "creation data";
  }
}

TEST(Resources, IconIsOneImageOf32By32In256Colours) {
  WordReader group(ResourceBytes("MAINICON", MAKEINTRESOURCEA(14)));
  EXPECT_EQ(group.Word(), 0);
  EXPECT_EQ(group.Word(), 1) << "an icon";
  ASSERT_EQ(group.Word(), 1) << "one image";
  // Each word holds two one-byte fields, the first in the low byte: width 32 and height 32 read as
  // 0x2020.
  const WORD widthAndHeight = group.Word(), coloursAndReserved = group.Word();
  EXPECT_EQ(widthAndHeight, 32 | 32 << 8);
  EXPECT_EQ(coloursAndReserved & 0xFF, 0) << "0 stands for 256 colours";
  EXPECT_EQ(group.Word(), 1) << "planes";
  EXPECT_EQ(group.Word(), 8) << "bits per pixel";
  // The size of the image in bytes, skipped here; the image's own size is checked below.
  group.Long();
  EXPECT_EQ(group.Word(), 1) << "icon image resource 1";

  const std::string image = ResourceBytes(MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(3));
  ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER));
  BITMAPINFOHEADER header;
  std::memcpy(&header, image.data(), sizeof header);
  EXPECT_EQ(header.biWidth, 32);
  EXPECT_EQ(header.biHeight, 64) << "the colour image and its mask";
  EXPECT_EQ(header.biBitCount, 8);
  // Header, 256 palette entries of 4 bytes, one byte a pixel, and a mask of one bit a pixel, 4
  // bytes a row: 40 + 1024 + 1024 + 128 = 2216.
  EXPECT_EQ(image.size(), sizeof header + 256 * 4 + 32 * 32 + 32 * 4);
  EXPECT_NE(LoadIconA(GetModuleHandleA(nullptr), "MAINICON"), nullptr);
}

TEST(Resources, ManifestAsksForCommonControlsSix) {
  const std::string manifest = ResourceBytes(MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
  // The pieces are sought as plain text, so another order of attributes or other spacing in the
  // manifest fails here though the XML would mean the same.
  for (const char* part : {"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>",
                           "xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\"",
                           "version=\"" TESSARY_VERSION ".0\" processorArchitecture=\"X86\"",
                           "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
                           "publicKeyToken=\"6595b64144ccf1df\" language=\"*\""})
    EXPECT_NE(manifest.find(part), std::string::npos) << part;

  // The proof that the system read it: the library loaded is the one of the
  // side-by-side assembly.
  std::string path;
  EXPECT_TRUE(LoadedCommonControlsAreVersion6(path)) << path;
}

TEST(Resources, ManifestAsksForTheUtf8CodePage) {
  const std::string manifest = ResourceBytes(MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
  EXPECT_NE(manifest.find("<activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">UTF-8<"),
            std::string::npos)
      << manifest;
  // The proof that the system read it: the ANSI calls take UTF-8.
  EXPECT_EQ(GetACP(), 65001u);
}

// Windows 10 1703 and later read the second line; earlier ones the first.
TEST(Resources, ManifestAsksForPerMonitorDpiAwareness) {
  const std::string manifest = ResourceBytes(MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
  // The closing bracket after each value pins its end, so a longer value does not pass.
  for (const char* part : {"<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm<",
                           "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
                           "PerMonitorV2, PerMonitor<"})
    EXPECT_NE(manifest.find(part), std::string::npos) << part;
  // Wine reports every program as aware per monitor, so the text is all there is to check.
}

std::string VersionString(const std::vector<char>& info, const std::string& name) {
  char* value = nullptr;
  UINT size = 0;
  // The block's name is language 0409 followed by code page 04B0. A missing or empty value returns
  // an empty string, and the test for 0 keeps size - 1 below from wrapping around.
  if (!VerQueryValueA(info.data(), ("\\StringFileInfo\\040904B0\\" + name).c_str(), reinterpret_cast<void**>(&value),
                      &size) || size == 0)
    return {};
  // The size counts the closing zero: "Tessary" comes with size 8 and is copied as 7 characters.
  return std::string(value, size - 1);
}

TEST(Resources, VersionInformationNamesTheProgramAndItsAuthor) {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::vector<char> info(GetFileVersionInfoSizeA(path, nullptr));
  ASSERT_FALSE(info.empty());
  ASSERT_TRUE(GetFileVersionInfoA(path, 0, static_cast<DWORD>(info.size()), info.data()));

  // This and the other pointers that VerQueryValueA gives lead into info, which has to stay alive
  // and unchanged while they are used.
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT size = 0;
  ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &size));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  // Two 16-bit numbers in one DWORD, the major one on top: version 1.2 would be 0x00010002.
  EXPECT_EQ(fixed->dwFileVersionMS, DWORD{TESSARY_VERSION_MAJOR << 16 | TESSARY_VERSION_MINOR});
  // The low word is the fourth number, 0, which the strings below show as the final ".0".
  EXPECT_EQ(fixed->dwFileVersionLS, DWORD{TESSARY_VERSION_PATCH << 16});
  EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
  EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
  EXPECT_EQ(fixed->dwFileType, DWORD{VFT_APP});

  DWORD* translation = nullptr;
  ASSERT_TRUE(VerQueryValueA(info.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &size));
  // The language is the low word and the code page the high one, the reverse of their order in the
  // block name that VersionString uses.
  EXPECT_EQ(*translation, 0x04B00409u) << "US English, Unicode";

  EXPECT_EQ(VersionString(info, "ProductName"), "Tessary");
  EXPECT_EQ(VersionString(info, "ProductVersion"), TESSARY_VERSION ".0");
  EXPECT_EQ(VersionString(info, "FileVersion"), TESSARY_VERSION ".0");
  EXPECT_EQ(VersionString(info, "OriginalFilename"), "Tessary.exe");
  EXPECT_NE(VersionString(info, "FileDescription"), "");
  EXPECT_EQ(VersionString(info, "CompanyName"), TESSARY_AUTHOR);
  EXPECT_NE(VersionString(info, "LegalCopyright").find(TESSARY_AUTHOR), std::string::npos);
}

}  // namespace
