// Why a conversion ends before its page is whole.
#pragma once

#include <optional>
#include <string>

#include "conversion_feedback.h"

// An error to show, or none when the host asked to stop.
struct Failure {
  std::optional<ErrorKind> kind;
  std::string reason;
};
inline const Failure kStopped{};

inline constexpr char kSourceChanged[] = "the file changed while it was read";
