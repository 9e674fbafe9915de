// Micro-benchmarks of real parsing, to choose the parser: the library's
// parse_real against std::from_chars and strtod on the same texts, already
// in memory. Two sets: reals with ten decimals as a contest output prints
// them, and the shortest texts of random doubles (17 significant digits).

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "checker/numbers.h"

namespace {

// The fixed seed gives every run, and so every parser, the same 100000 texts.
std::vector<std::string> texts_of(int kind) {
  std::mt19937_64 random(5);
  std::vector<std::string> texts;
  char buffer[64];
  for (int i = 0; i < 100000; ++i) {
    double value;
    std::to_chars_result end;
    if (kind == 0) {
      // The remainder is made signed before the subtraction, which would otherwise wrap below
      // zero: 0 becomes -10^15 and so -100000.0000000000, and values stay below 100000.
      value = static_cast<double>(static_cast<std::int64_t>(random() % 2000000000000000ull) - 1000000000000000ll) / 1e10;
      end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 10);
    } else {
      // Dropping 11 of 64 bits leaves 53, which a double holds exactly; the quotient lies in [0,
      // 1), so no value here is negative.
      value = static_cast<double>(random() >> 11) / static_cast<double>(1ull << 53) * 1e6;
      end = std::to_chars(buffer, buffer + sizeof buffer, value);
    }
    // to_chars writes no terminating null, so the text's length comes from end.ptr.
    texts.emplace_back(buffer, end.ptr);
  }
  return texts;
}

const std::vector<std::string>& texts(int kind) {
  // The first call builds both sets, whichever kind it asks for; the benchmarks call this before
  // their timed loops, so that cost is not measured.
  static const std::vector<std::string> sets[2] = {texts_of(0), texts_of(1)};
  return sets[kind];
}

void label(benchmark::State& state) {
  state.SetLabel(state.range(0) == 0 ? "ten decimals" : "shortest, 17 digits");
  // Set 0 gives the count for either kind, as both hold equally many texts.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts(0).size()));
}

void parse_real_library(benchmark::State& state) {
  const auto& set = texts(static_cast<int>(state.range(0)));
  for (auto _ : state)
    for (const std::string& text : set) benchmark::DoNotOptimize(checker::parse_real(text).value);
  label(state);
}
BENCHMARK(parse_real_library)->DenseRange(0, 1);

void parse_real_from_chars(benchmark::State& state) {
  const auto& set = texts(static_cast<int>(state.range(0)));
  for (auto _ : state)
    for (const std::string& text : set) {
      double value;
      std::from_chars(text.data(), text.data() + text.size(), value);
      benchmark::DoNotOptimize(value);
    }
  label(state);
}
BENCHMARK(parse_real_from_chars)->DenseRange(0, 1);

void parse_real_strtod(benchmark::State& state) {
  const auto& set = texts(static_cast<int>(state.range(0)));
  // strtod stops at the terminating null that c_str() guarantees, where from_chars is given an end
  // pointer.
  for (auto _ : state)
    for (const std::string& text : set) benchmark::DoNotOptimize(std::strtod(text.c_str(), nullptr));
  label(state);
}
BENCHMARK(parse_real_strtod)->DenseRange(0, 1);

}  // namespace

BENCHMARK_MAIN();
