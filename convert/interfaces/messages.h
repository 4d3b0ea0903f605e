// The texts the conversion shows to the user.
#pragma once

#include "conversion_feedback.h"

// Holds the conversion's status lines, error messages and questions as constants, with two
// functions that pick the text for an ErrorKind or a QuestionKind.
inline constexpr char kReadingFileStatus[] = "Reading file";
// The spelling is the program's own; users and scripts may match on it.
inline constexpr char kPercentStatusSuffix[] = "% were proccessed";
// The spaces at the inner ends of this and the suffix belong to the text, so a value put between
// them needs none of its own.
inline constexpr char kElapsedStatusPrefix[] = "100% were processed in ";
inline constexpr char kElapsedStatusSuffix[] = " sec.";
inline constexpr char kStoppedStatus[] = "Conversion stopped";
// Followed by the system's reason.
inline constexpr char kUnflushedFolderStatus[] = "The page is in place, but its folder could not be flushed to the disk: ";

inline constexpr char kReadErrorMessage[] = "Error while reading source file";
inline constexpr char kWriteErrorMessage[] = "Error while writing dest. file";
inline constexpr char kOutOfMemoryMessage[] = "Not enough memory to convert source file";
inline constexpr char kUnexpectedErrorMessage[] = "Unexpected error while converting source file";

inline constexpr char kReplaceSourceQuestion[] = "Dest. file is the source file. Replace it?";
inline constexpr char kShowPageQuestion[] = "Show dest. file?";

constexpr const char* MessageText(ErrorKind kind) {
  // Without a default label, compilers can warn when a new ErrorKind has no text; the empty string
  // below is reached only by a value outside the enumeration.
  switch (kind) {
    case ErrorKind::ReadSource: return kReadErrorMessage;
    case ErrorKind::WriteDestination: return kWriteErrorMessage;
    case ErrorKind::OutOfMemory: return kOutOfMemoryMessage;
    case ErrorKind::Unexpected: return kUnexpectedErrorMessage;
  }
  return "";
}

// Anything but ReplaceSource gets the show-page question, so a third QuestionKind would need a
// case here.
constexpr const char* QuestionText(QuestionKind question) {
  return question == QuestionKind::ReplaceSource ? kReplaceSourceQuestion : kShowPageQuestion;
}
