// The encodings a source text can be in.
#pragma once

enum class TextEncoding {
  Ascii,    // no byte of 0x80 or more: the page declares nothing
  Utf8,     // a UTF-8 BOM, or UTF-8 holding non-ASCII bytes, at most a few of them invalid
  Utf16Le,  // BOM FF FE; decoded to UTF-8 for the pass
  Utf16Be,  // BOM FE FF
  Legacy,   // non-ASCII bytes that are not UTF-8: a legacy charset, kept as they are
};
