// The interaction benchmark: 10^6 round trips (a short query, a short
// reply) between an interactor and a program over pipes, the library's
// interactor against a minimal C one with the same program, pair after pair
// in one run. Prints each pair's time, the ratio of the medians, and the
// library interactor's peak memory at a tenth of the trips and at all.
//
//   round_trips <library interactor> <minimal interactor> <program> [<trips> [<pairs>]]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "child_processes.h"

namespace platform = checker::platform;

namespace {

struct Timed {
  double seconds = 0;
  long peak_kib = 0;
};

// Runs `interactor` against `program` on two pipes; exits on a failure.
Timed run_pair(const std::vector<std::string>& interactor, const std::string& program) {
  int to_program[2];
  int from_program[2];
  int error = 0;
  if (!platform::make_pipe(to_program, error) || !platform::make_pipe(from_program, error)) std::exit(2);
  platform::ChildCommand side;
  side.arguments = interactor;
  side.standard_input = from_program[0];
  side.standard_output = to_program[1];
  side.error_path = "/dev/null";
  platform::ChildCommand other;
  other.arguments = {program};
  other.standard_input = to_program[0];
  other.standard_output = from_program[1];
  double start = platform::monotonic_seconds();
  int first = platform::start_child(side, error);
  int second = platform::start_child(other, error);
  for (int descriptor : {to_program[0], to_program[1], from_program[0], from_program[1]})
    platform::close_descriptor(descriptor);
  if (first < 0 || second < 0) std::exit(2);
  Timed timed;
  int left = 2;
  std::vector<platform::EndedChild> ended;
  while (left > 0 && platform::wait_for_children(-1, ended))
    for (const platform::EndedChild& child : ended) {
      --left;
      if (child.end.signalled || (child.process == first && child.end.code != 0)) {
        std::fprintf(stderr, "round_trips: %s ended with %d\n", interactor[0].c_str(), child.end.code);
        std::exit(2);
      }
      if (child.process == first) timed.peak_kib = child.end.peak_kib;
    }
  timed.seconds = platform::monotonic_seconds() - start;
  return timed;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: round_trips <library interactor> <minimal interactor> <program> [<trips> [<pairs>]]\n");
    return 2;
  }
  platform::prepare_to_run_children();
  long trips = argc > 4 ? std::atol(argv[4]) : 1'000'000;
  int pairs = argc > 5 ? std::atoi(argv[5]) : 5;
  std::string counts = "/tmp/round_trips." + std::to_string(trips);
  std::string tenth = counts + ".tenth";
  std::FILE* file = std::fopen(counts.c_str(), "w");
  std::FILE* small = std::fopen(tenth.c_str(), "w");
  if (file == nullptr || small == nullptr) return 2;
  std::fprintf(file, "%ld\n", trips);
  std::fprintf(small, "%ld\n", std::max(1L, trips / 10));
  std::fclose(file);
  std::fclose(small);
  std::vector<std::string> library = {argv[1], counts, "/dev/null", "/dev/null"};
  std::vector<std::string> minimal = {argv[2], std::to_string(trips)};
  std::vector<double> library_times;
  std::vector<double> minimal_times;
  long peak = 0;
  for (int pair = 0; pair < pairs; ++pair) {
    Timed ours = run_pair(library, argv[3]);
    Timed reference = run_pair(minimal, argv[3]);
    library_times.push_back(ours.seconds);
    minimal_times.push_back(reference.seconds);
    peak = std::max(peak, ours.peak_kib);
    std::printf("pair %d: library %.3f s, minimal C %.3f s, ratio %.3f\n", pair + 1, ours.seconds,
                reference.seconds, ours.seconds / reference.seconds);
  }
  Timed tenth_run = run_pair({argv[1], tenth, "/dev/null", "/dev/null"}, argv[3]);
  std::printf("%ld round trips: median library %.3f s, minimal C %.3f s, ratio %.3f\n", trips,
              median(library_times), median(minimal_times), median(library_times) / median(minimal_times));
  std::printf("library interactor's peak memory: %ld KiB at %ld trips, %ld KiB at %ld\n", tenth_run.peak_kib,
              std::max(1L, trips / 10), peak, trips);
  platform::remove_path(counts);
  platform::remove_path(tenth);
  return 0;
}
