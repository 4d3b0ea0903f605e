// The readable writer run over a text whole, or cut into pieces.
#pragma once

#include <string>
#include <vector>

#include "readable_writer.h"

// The body of text, pieces ending at each of cuts (ascending).
inline std::string ReadableBody(const std::string& text, CharacterSteps steps = CharacterSteps::Utf8,
                                SpecialByteKernel kernel = SpecialByteKernel::Scalar,
                                const std::vector<std::size_t>& cuts = {}) {
  ReadableWriter writer(steps, kernel);
  std::string body;
  std::size_t from = 0;
  auto add = [&](std::size_t to) {
    std::string out(ReadableWriter::OutputRoom(to - from), '\0');
    out.resize(writer.Write(text.data() + from, to - from, out.data()));
    body += out;
    from = to;
  };
  for (const std::size_t cut : cuts) add(cut);
  add(text.size());
  std::string out(ReadableWriter::OutputRoom(0), '\0');
  out.resize(writer.Finish(out.data()));
  return body + out;
}
