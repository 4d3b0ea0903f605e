#include "convert/substitute_characters.h"

#include <algorithm>
#include <new>

#include "textutil/resize_for_overwrite.h"

void SubstituteCharacters(std::string& text, const ConversionOptions& options, ConversionFeedback& feedback) {
  text = SubstitutedPage(text, options, feedback);
}

std::string SubstitutedPage(std::string_view text, const ConversionOptions& options, ConversionFeedback& feedback,
                            std::string_view prefix, std::string_view suffix, SubstitutionKernel kernel) {
  std::string page;
  SubstituteInto(page, text, options, feedback, prefix, suffix, kernel);
  return page;
}

void SubstituteInto(std::string& page, std::string_view text, const ConversionOptions& options,
                    ConversionFeedback& feedback, std::string_view prefix, std::string_view suffix,
                    SubstitutionKernel kernel) {
  const SubstitutionTable table = MakeSubstitutionTable(options);
  const auto* source = reinterpret_cast<const unsigned char*>(text.data());
  const std::uint64_t body = text.size() + ConvertedGrowth(source, text.size(), table, kernel);
  if (body + prefix.size() + suffix.size() > page.max_size()) throw std::bad_alloc();

  const auto bodySize = static_cast<std::size_t>(body);
  ResizeForOverwrite(page, prefix.size() + bodySize + suffix.size(), [&](char* out) {
    char* const bodyStart = std::copy(prefix.begin(), prefix.end(), out);
    ProgressTracker progress(feedback, text.size());
    WriteConverted(source, text.size(), bodyStart, bodySize, table, progress, kernel);
    std::copy(suffix.begin(), suffix.end(), bodyStart + bodySize);
  });
}
