/*
 * Fills the conversion's table of file functions; the lambda calls OpenPageFile with just
 * openPage's two arguments.
 */
#include "system_file_streams.h"

#include "page_file.h"
#include "same_file.h"
#include "source_file.h"

FileStreams SystemFileStreams() {
  return {
      .openSource = OpenSourceFile,
      .openPage = [](const std::string& destination, std::string& reason) { return OpenPageFile(destination, reason); },
      .sameFile = IsSameFile,
  };
}
