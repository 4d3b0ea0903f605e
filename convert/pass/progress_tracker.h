// Decides when the substitution pass reports progress, and reports it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "conversion_feedback.h"

// The pass tests its position whenever the output offset of the last byte
// written for a source byte is a multiple of 101; the text's length at that
// moment is that offset plus the source bytes not yet walked. The text
// arrives in pieces: a kernel sees offsets and indexes within its piece.
// Tests that cannot raise the percentage are passed over without the
// kernel's knowing: it only sees the next offset worth stopping at, always a
// multiple of 101 and never far ahead of the piece. The kernels' operations
// are out of line, so that the AVX2 kernel's file makes no copy of them for
// its processor.
class ProgressTracker {
 public:
  static constexpr std::size_t kInterval = 101;

  ProgressTracker(ConversionFeedback& feedback, std::uint64_t sourceSize)
      : feedback_(feedback), sourceSize_(sourceSize), lengthFloor_(sourceSize) {}

  // A kernel begins a piece whose output is at most mostOutput bytes: the
  // offsets it is sent to stay within that output, so that its pointers
  // never leave their buffer.
  void StartPiece(std::size_t mostOutput);

  // The next output offset the kernel reports on, counted from the current
  // piece's first output byte; mostOutput when the piece cannot reach it.
  std::size_t NextTest() const;

  // The piece's source byte at sourceIndex ends exactly at NextTest(). Gives
  // how far NextTest() moved.
  std::size_t TestAt(std::size_t sourceIndex);

  // A substitute was written across NextTest(): that offset is never tested.
  // Gives how far NextTest() moved.
  std::size_t Skip();

  // The current piece of sourceSize bytes wrote outputSize; the next begins.
  void FinishPiece(std::size_t sourceSize, std::size_t outputSize);

 private:
  // How far past a piece's start the kernel is sent at most, so that its
  // pointers stay near its output.
  static constexpr std::uint64_t kLookAhead = 1 << 20;

  void Test(std::uint64_t position, std::uint64_t sourceIndex);
  // The tested offset was passed: moves to the next one that can raise the
  // percentage, and the kernel's stop to it or to the look-ahead's end.
  // Gives how far NextTest() moved.
  std::size_t Advance();
  void SetStop();

  ConversionFeedback& feedback_;
  std::uint64_t sourceSize_;
  std::uint64_t nextTest_ = 0;
  // The kernel's next stop: nextTest_, or a test before it with nothing to do.
  std::uint64_t stop_ = 0;
  // No text length worked out from a later test is below this one.
  std::uint64_t lengthFloor_;
  std::uint64_t pieceSource_ = 0;
  std::uint64_t pieceOutput_ = 0;
  std::uint64_t pieceEnd_ = ~std::uint64_t{0};  // where the current piece's output ends at most
  unsigned last_ = 0;
};
