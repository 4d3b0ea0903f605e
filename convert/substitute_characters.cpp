#include "convert/substitute_characters.h"

#include <algorithm>

#include "convert/substitution_pass.h"
#include "textutil/resize_for_overwrite.h"

namespace {

constexpr std::size_t kPieceSize = 64 << 10;

// Appends the converted text to page, one piece at a time.
void AppendSubstituted(std::string& page, std::string_view text, const ConversionOptions& options,
                       ConversionFeedback& feedback, SubstitutionKernel kernel) {
  SubstitutionPass pass(options, feedback, text.size(), kernel);
  for (std::size_t start = 0; start < text.size(); start += kPieceSize) {
    const std::size_t size = std::min(kPieceSize, text.size() - start);
    const std::size_t used = page.size();
    std::size_t written = 0;
    ResizeForOverwrite(page, used + SubstitutionPass::OutputRoom(size),
                       [&](char* out) { written = pass.Convert(text.data() + start, size, out + used); });
    page.resize(used + written);
  }
}

}  // namespace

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
  page.assign(prefix);
  AppendSubstituted(page, text, options, feedback, kernel);
  page.append(suffix);
}
