// writer_timer SOURCE PAGE [TURNS]: converts SOURCE with the page's writer
// thread and without it, in turns (one unmeasured first), and gives the
// medians of wall and processor time of each and of each turn's ratios; the
// two pages must be the same. Processor time counts every thread of the
// process, so a writer that spins while it waits shows here. A text shorter
// than PageBody::kThreadFrom gets no thread either way.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "convert_file.h"
#include "null_feedback.h"
#include "page_body.h"
#include "system_file_streams.h"

namespace {

class RequestFeedback : public NullFeedback {
 public:
  explicit RequestFeedback(ConversionRequest request) : request_(std::move(request)) {}
  ConversionRequest ReadRequest() override { return request_; }

 private:
  ConversionRequest request_;
};

struct Times {
  double wall = 0;
  double processor = 0;
};

Times Convert(const std::string& source, const std::string& page, bool threaded) {
  RequestFeedback feedback({.sourcePath = source, .destinationPath = page, .options = kStartupOptions, .title = "bench"});
  ConversionState state;
  ConversionEnvironment environment;
  environment.files = SystemFileStreams();
  environment.pageWriterThread = threaded;
  const std::clock_t processor = std::clock();
  const auto wall = std::chrono::steady_clock::now();
  if (ConvertFile(feedback, state, environment) != ConversionOutcome::Converted) {
    std::fprintf(stderr, "writer_timer: the conversion of %s failed\n", source.c_str());
    std::exit(1);
  }
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count(),
          static_cast<double>(std::clock() - processor) / CLOCKS_PER_SEC};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string Contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: writer_timer SOURCE PAGE [TURNS]\n");
    return 2;
  }
  const std::string source = argv[1], page = argv[2], plainPage = page + ".plain";
  const int turns = argc == 4 ? std::atoi(argv[3]) : 9;
  std::error_code error;
  if (std::filesystem::file_size(source, error) < PageBody::kThreadFrom && !error) {
    std::printf("(a text this short gets no writer thread: both conversions write in turn)\n");
  }
  std::vector<double> wall[2], processor[2], wallRatio, processorRatio;
  for (int turn = 0; turn <= turns; ++turn) {
    const Times threaded = Convert(source, page, true);
    const Times plain = Convert(source, plainPage, false);
    if (turn == 0) continue;
    wall[0].push_back(threaded.wall);
    wall[1].push_back(plain.wall);
    processor[0].push_back(threaded.processor);
    processor[1].push_back(plain.processor);
    wallRatio.push_back(threaded.wall / plain.wall);
    processorRatio.push_back(threaded.processor / plain.processor);
  }
  if (Contents(page) != Contents(plainPage)) {
    std::fprintf(stderr, "writer_timer: the pages differ\n");
    return 1;
  }
  std::printf("%-10s %9s %13s\n", "writer", "wall ms", "processor ms");
  std::printf("%-10s %9.3f %13.3f\n", "thread", 1e3 * Median(wall[0]), 1e3 * Median(processor[0]));
  std::printf("%-10s %9.3f %13.3f\n", "none", 1e3 * Median(wall[1]), 1e3 * Median(processor[1]));
  std::printf("thread / none: wall %.2f, processor %.2f (medians of %d turns)\n", Median(wallRatio),
              Median(processorRatio), turns);
  return 0;
}
