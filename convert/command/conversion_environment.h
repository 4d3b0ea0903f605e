// What a conversion takes from the system it runs on: the clock, the files
// and the legacy code page. Hosts and tests replace parts of it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "file_streams.h"
#include "milliseconds.h"

// The pass's and the encodings' loops (substitution_kernels.h,
// encoding_kernels.h), which only tests and benchmarks name.
enum class SubstitutionKernel;
enum class EncodingKernel;
enum class SpecialByteKernel;

struct ConversionEnvironment {
  std::function<std::uint32_t()> ticks = MillisecondTicks;
  // No default: the host links the file layer it needs.
  FileStreams files;
  // The charset a text neither ASCII nor UTF-8 is declared in (a WHATWG
  // label such as "windows-1252" or "latin1"); empty: the one its bytes
  // tell, or where they are unclear the system's own.
  std::string legacyCharset;
  // The legacy charset of the user's locale, which a legacy text too short
  // or too unclear to tell its own is taken to be in; empty: the system's
  // (SystemLegacyCharset()).
  std::string localeCharset;
  // Whether the page is written on a thread of the conversion's own while
  // the next piece is converted; without one, or where the system gives
  // none, each piece is written before the next is read.
  bool pageWriterThread = true;
  // The loops the pass and the encodings run; none: the fastest this
  // processor has.
  std::optional<SubstitutionKernel> passKernel;
  std::optional<EncodingKernel> encodingKernel;
  // The readable page's search for its special bytes; none: the fastest.
  std::optional<SpecialByteKernel> specialByteKernel;
};
