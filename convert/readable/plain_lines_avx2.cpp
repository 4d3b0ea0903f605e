// The readable writer's plain lines with the AVX2 kernel inline.
#include "readable_plain_lines.h"

#if defined(TESSARY_X86_KERNELS)

#include "special_bytes_avx2.h"

std::size_t ReadableWriter::PlainLinesAvx2(std::size_t from, std::size_t blocks, char* start) {
  return PlainLinesWith(from, blocks, start, [](const unsigned char* block, unsigned char before, bool highBytes) {
    return SpecialBytesAvx2(block, before, highBytes);
  });
}

#endif
