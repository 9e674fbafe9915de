// The reply scan behind yes_no alone, on a read buffer of replies already in
// the cache, answer and output alike: bytes per second of the answer. The
// argument is the scan path (0 scalar, 1 sse2, 2 avx2; a path the CPU lacks
// is skipped).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "checker/scan_path.h"
#include "reply_scan.h"

namespace {

using checker::ScanPath;

// The shape bench/run uses: eight replies to a line, YES or NO at random;
// or the same in lower case with CR LF, which the SSE2 scan takes with its
// kernel for all replies.
std::string replies(std::size_t size, bool lower_case_crlf = false) {
  std::string text;
  unsigned state = 3;
  for (std::size_t k = 0; text.size() < size; ++k) {
    state = state * 1103515245u + 12345u;
    text += (state >> 16) % 2 == 0 ? (lower_case_crlf ? "yes" : "YES") : (lower_case_crlf ? "no" : "NO");
    text += k % 8 != 7 ? " " : lower_case_crlf ? "\r\n" : "\n";
  }
  text.resize(size);
  return text;
}

void equal_replies(benchmark::State& state, bool lower_case_crlf) {
  auto path = static_cast<ScanPath>(state.range(0));
  auto paths = checker::available_scan_paths();
  if (std::find(paths.begin(), paths.end(), path) == paths.end()) {
    state.SkipWithError("this CPU lacks the path");
    return;
  }
  const std::string answer = replies(std::size_t{1} << 17, lower_case_crlf), output = answer;
  for (auto _ : state) {
    auto taken = checker::stock::equal_replies_on(
        path, reinterpret_cast<const unsigned char*>(answer.data()),
        reinterpret_cast<const unsigned char*>(output.data()), answer.size(),
        checker::stock::LetterCase::same);
    benchmark::DoNotOptimize(taken);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * answer.size()));
  state.SetLabel(std::string(checker::scan_path_name(path)));
}
void BM_EqualReplies(benchmark::State& state) { equal_replies(state, false); }
void BM_EqualRepliesLowerCaseCrLf(benchmark::State& state) { equal_replies(state, true); }
BENCHMARK(BM_EqualReplies)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_EqualRepliesLowerCaseCrLf)->Arg(0)->Arg(1)->Arg(2);

}  // namespace

BENCHMARK_MAIN();
