// Decides when the substitution pass reports progress, and reports it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "convert/conversion_feedback.h"

// The pass tests its position whenever the output offset of the last byte
// written for a source byte is a multiple of 101; the text's length at that
// moment is that offset plus the source bytes not yet walked. The text
// arrives in pieces: a kernel sees offsets and indexes within its piece.
// The kernels' operations are out of line, so that the AVX2 kernel's file
// makes no copy of them for its processor.
class ProgressTracker {
 public:
  static constexpr std::size_t kInterval = 101;

  ProgressTracker(ConversionFeedback& feedback, std::uint64_t sourceSize)
      : feedback_(feedback), sourceSize_(sourceSize) {}

  // The next output offset that is tested, when some source byte ends there,
  // counted from the current piece's first output byte.
  std::size_t NextTest() const;

  // The piece's source byte at sourceIndex ends exactly at NextTest().
  void TestAt(std::size_t sourceIndex);

  // A substitute was written across NextTest(): that offset is never tested.
  void Skip();

  // The current piece of sourceSize bytes wrote outputSize; the next begins.
  void FinishPiece(std::size_t sourceSize, std::size_t outputSize) {
    pieceSource_ += sourceSize;
    pieceOutput_ += outputSize;
  }

 private:
  void Test(std::uint64_t position, std::uint64_t sourceIndex);

  ConversionFeedback& feedback_;
  std::uint64_t sourceSize_;
  std::uint64_t nextTest_ = 0;
  std::uint64_t pieceSource_ = 0;
  std::uint64_t pieceOutput_ = 0;
  unsigned last_ = 0;
};
