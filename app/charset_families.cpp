/*
 * Constant tables, one array of charset and label pairs per family, are gathered into one list
 * that the single function hands out as a view. Nothing is built or allocated at run time, so a
 * caller may keep the spans and the strings for the whole run. A new charset needs only a line in
 * its family's array, a new family an array and a line in the list.
 */
#include "charset_families.h"

namespace {

// The commonest first: the ANSI code page, then the ISO and DOS ones.
constexpr CharsetChoice kWestern[] = {{"windows-1252", "Windows-1252"}, {"ISO-8859-15", "ISO-8859-15"},
                                      {"ISO-8859-3", "ISO-8859-3"},     {"ISO-8859-10", "ISO-8859-10"},
                                      {"ISO-8859-14", "ISO-8859-14"},   {"macintosh", "Mac Roman"}};
constexpr CharsetChoice kCentralEuropean[] = {
    {"windows-1250", "Windows-1250"}, {"ISO-8859-2", "ISO-8859-2"}, {"ISO-8859-16", "ISO-8859-16"}};
constexpr CharsetChoice kCyrillic[] = {{"windows-1251", "Windows-1251"}, {"KOI8-R", "KOI8-R"},
                                       {"KOI8-U", "KOI8-U"},             {"IBM866", "IBM866 (DOS)"},
                                       {"ISO-8859-5", "ISO-8859-5"},     {"x-mac-cyrillic", "Mac Cyrillic"}};
constexpr CharsetChoice kGreek[] = {{"windows-1253", "Windows-1253"}, {"ISO-8859-7", "ISO-8859-7"}};
// One entry serves both names: windows-1254 differs from ISO-8859-9 only in bytes 0x80 to 0x9F,
// where the latter has control codes.
constexpr CharsetChoice kTurkish[] = {{"windows-1254", "Windows-1254 (ISO-8859-9)"}};
// The two ISO entries map bytes to the same letters and differ in the order the text is stored: as
// displayed, or as read.
constexpr CharsetChoice kHebrew[] = {{"windows-1255", "Windows-1255"},
                                     {"ISO-8859-8", "ISO-8859-8 (visual)"},
                                     {"ISO-8859-8-I", "ISO-8859-8-I (logical)"}};
constexpr CharsetChoice kArabic[] = {{"windows-1256", "Windows-1256"}, {"ISO-8859-6", "ISO-8859-6"}};
constexpr CharsetChoice kBaltic[] = {
    {"windows-1257", "Windows-1257"}, {"ISO-8859-13", "ISO-8859-13"}, {"ISO-8859-4", "ISO-8859-4"}};
constexpr CharsetChoice kVietnamese[] = {{"windows-1258", "Windows-1258"}};
constexpr CharsetChoice kThai[] = {{"windows-874", "Windows-874 (TIS-620)"}};
constexpr CharsetChoice kJapanese[] = {{"Shift_JIS", "Shift_JIS"}, {"EUC-JP", "EUC-JP"}};
// GB2312 text reads correctly as GBK, which extends it.
constexpr CharsetChoice kChineseSimplified[] = {{"GBK", "GBK (GB2312)"}, {"gb18030", "GB18030"}};
constexpr CharsetChoice kChineseTraditional[] = {{"Big5", "Big5"}};
constexpr CharsetChoice kKorean[] = {{"EUC-KR", "EUC-KR"}};

constexpr CharsetFamily kFamilies[] = {
    {"&Western", kWestern},
    {"C&entral European", kCentralEuropean},
    {"&Cyrillic", kCyrillic},
    {"&Greek", kGreek},
    {"&Turkish", kTurkish},
    {"&Hebrew", kHebrew},
    {"&Arabic", kArabic},
    {"&Baltic", kBaltic},
    {"&Vietnamese", kVietnamese},
    {"Tha&i", kThai},
    {"&Japanese", kJapanese},
    {"Chinese &Simplified", kChineseSimplified},
    {"Chinese T&raditional", kChineseTraditional},
    {"&Korean", kKorean},
};

}  // namespace

std::span<const CharsetFamily> CharsetFamilies() { return kFamilies; }
