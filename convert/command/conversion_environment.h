// What a conversion takes from the system it runs on: the clock, the files
// and the legacy code page. Hosts and tests replace parts of it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "file_streams.h"
#include "milliseconds.h"

struct ConversionEnvironment {
  std::function<std::uint32_t()> ticks = MillisecondTicks;
  // No default: the host links the file layer it needs.
  FileStreams files;
  // The charset a text neither ASCII nor UTF-8 is declared in (a WHATWG
  // label such as "windows-1252" or "latin1"); empty: the one its bytes
  // tell, or where they are unclear the system's own.
  std::string legacyCharset;
  // Whether the page is written on a thread of the conversion's own while
  // the next piece is converted; without one, or where the system gives
  // none, each piece is written before the next is read.
  bool pageWriterThread = true;
};
