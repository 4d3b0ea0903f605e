// The shape of the times the status line shows, which vary from run to run:
// digits, a point and two decimals.
#pragma once

#include <string_view>

inline bool IsTwoDecimalNumber(std::string_view text) {
  const auto digits = [](std::string_view part) {
    return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
  };
  const std::size_t point = text.find('.');
  return point != std::string_view::npos && digits(text.substr(0, point)) && text.size() - point == 3 &&
         digits(text.substr(point + 1));
}

// Whether line is the status a finished conversion shows, whatever its time.
inline bool IsElapsedTimeStatus(std::string_view line) {
  constexpr std::string_view prefix = "100% were processed in ", suffix = " sec.";
  return line.starts_with(prefix) && line.ends_with(suffix) && line.size() > prefix.size() + suffix.size() &&
         IsTwoDecimalNumber(line.substr(prefix.size(), line.size() - prefix.size() - suffix.size()));
}
