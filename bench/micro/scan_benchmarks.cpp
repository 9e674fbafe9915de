// Where the reader's time goes: the block scans over a buffer already in
// cache, read() plus a scan over a file in the page cache at several buffer
// sizes (the reader's buffer size is chosen from these), and read_line and
// seek_end through a CheckFile. The first argument is the scan path (0
// scalar, 1 sse2, 2 avx2; a path the CPU lacks is skipped).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "scan/byte_scan.h"
#include "checker/check_file.h"
#include "platform.h"

namespace {

using checker::CharSet;
using checker::ScanPath;
using checker::detail::ScanPlan;

const CharSet SKIP_BLANKS = checker::BLANKS.complement().insert(checker::END_MARK);
const CharSet LINE_STOPS = CharSet(checker::LINE_ENDS).insert(checker::END_MARK);

constexpr std::int64_t FILE_SIZE = std::int64_t{256} << 20;

// A file created on first use and removed when the program ends.
class ScratchFile {
 public:
  explicit ScratchFile(const std::string& pattern) {
    std::random_device random;
    path_ = (std::filesystem::temp_directory_path() /
             ("scan_benchmarks_" + std::to_string(random()) + ".txt"))
                .string();
    std::ofstream out(path_, std::ios::binary);
    out << "42\r\n";
    std::string block;
    while (block.size() < (std::size_t{1} << 20)) block += pattern;
    for (std::int64_t written = 0; written < FILE_SIZE; written += std::int64_t(block.size()))
      out << block;
  }
  ~ScratchFile() { std::filesystem::remove(path_); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::string& path() const { return path_; }
  std::int64_t size() const { return static_cast<std::int64_t>(std::filesystem::file_size(path_)); }

 private:
  std::string path_;
};

const ScratchFile& blank_tail() {
  static const ScratchFile file(" ");
  return file;
}

const ScratchFile& short_lines() {
  static const ScratchFile file("a line of some length\r\n42\r\n\r\nthe third one, longer than both\n");
  return file;
}

bool use_path(benchmark::State& state) {
  auto path = static_cast<ScanPath>(state.range(0));
  for (ScanPath available : checker::available_scan_paths())
    if (available == path) {
      checker::force_scan_path(path);
      return true;
    }
  state.SkipWithError("this CPU lacks the path");
  return false;
}

// Content 0: spaces, skipped as blanks (a run of one byte); 1: mixed blanks,
// skipped as blanks; 2: letters up to a line end, as read_line scans them.
void find_stop_in_cache(benchmark::State& state) {
  if (!use_path(state)) return;
  std::vector<unsigned char> buffer(static_cast<std::size_t>(state.range(2)));
  static const std::string MIXED_BLANKS = " \t \r\n  \n\t\t\r\n";
  static const std::string LETTERS = "the quick brown fox jumps over the lazy dog";
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    switch (state.range(1)) {
      case 0:
        buffer[i] = ' ';
        break;
      case 1:
        buffer[i] = static_cast<unsigned char>(MIXED_BLANKS[i % MIXED_BLANKS.size()]);
        break;
      default:
        buffer[i] = static_cast<unsigned char>(LETTERS[i % LETTERS.size()]);
    }
  }
  const ScanPlan plan(state.range(1) == 2 ? LINE_STOPS : SKIP_BLANKS);
  for (auto _ : state) {
    const unsigned char* stop =
        checker::detail::find_stop(buffer.data(), buffer.data() + buffer.size(), plan);
    benchmark::DoNotOptimize(stop);
  }
  state.SetBytesProcessed(state.iterations() * state.range(2));
}
BENCHMARK(find_stop_in_cache)
    ->ArgNames({"path", "content", "bytes"})
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2}, {256, 4 << 10, 32 << 10, 128 << 10, 1 << 20}});

// A buffer that starts `offset` bytes past a page boundary.
class PlacedBuffer {
 public:
  PlacedBuffer(std::size_t size, std::size_t offset)
      : block_(static_cast<unsigned char*>(std::aligned_alloc(PAGE, round_up(size + offset)))),
        offset_(offset),
        size_(size) {}
  ~PlacedBuffer() { std::free(block_); }
  PlacedBuffer(const PlacedBuffer&) = delete;
  PlacedBuffer& operator=(const PlacedBuffer&) = delete;

  bool allocated() const { return block_ != nullptr; }
  unsigned char* data() const { return block_ + offset_; }
  std::size_t size() const { return size_; }

 private:
  static constexpr std::size_t PAGE = 4096;
  static std::size_t round_up(std::size_t bytes) { return (bytes + PAGE - 1) / PAGE * PAGE; }

  unsigned char* block_;
  std::size_t offset_;
  std::size_t size_;
};

// What the reader does over a blank tail, without the CheckFile around it.
// Path 3 reads without scanning: the floor any reader stands on. The third
// argument places the buffer that many bytes past a page boundary: the
// kernel's copy out of the page cache depends on the destination's alignment
// (16 is where malloc puts a block this large).
void read_and_skip_blanks(benchmark::State& state) {
  bool scan = state.range(0) != 3;
  if (scan && !use_path(state)) return;
  const ScratchFile& file = blank_tail();
  PlacedBuffer buffer(static_cast<std::size_t>(state.range(1)), static_cast<std::size_t>(state.range(2)));
  if (!buffer.allocated()) {
    state.SkipWithError("out of memory");
    return;
  }
  const ScanPlan plan(SKIP_BLANKS);
  for (auto _ : state) {
    int descriptor = checker::platform::open_for_reading(file.path().c_str()).descriptor;
    if (descriptor == -1) {
      state.SkipWithError("cannot open the scratch file");
      return;
    }
    std::int64_t count;
    while ((count = checker::platform::read_some(descriptor, buffer.data(), buffer.size())) > 0) {
      if (!scan) continue;
      const unsigned char* stop = checker::detail::find_stop(buffer.data() + 4, buffer.data() + count, plan);
      benchmark::DoNotOptimize(stop);
    }
    checker::platform::close_file(descriptor);
  }
  state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(read_and_skip_blanks)
    ->ArgNames({"path", "buffer", "offset"})
    ->ArgsProduct({{1, 2, 3}, {16 << 10, 64 << 10, 128 << 10, 256 << 10, 1 << 20}, {0, 16}})
    ->Unit(benchmark::kMillisecond);

// The reader itself: seek_end over the blank tail after the first line.
void check_file_seek_end(benchmark::State& state) {
  if (!use_path(state)) return;
  const ScratchFile& file = blank_tail();
  for (auto _ : state) {
    checker::CheckFile reader;
    reader.open(file.path(), checker::FileRole::input);
    benchmark::DoNotOptimize(reader.read_line());
    benchmark::DoNotOptimize(reader.seek_end());
  }
  state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(check_file_seek_end)->ArgNames({"path"})->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The reader itself: read_line to the end over short lines.
void check_file_read_line(benchmark::State& state) {
  if (!use_path(state)) return;
  const ScratchFile& file = short_lines();
  for (auto _ : state) {
    checker::CheckFile reader;
    reader.open(file.path(), checker::FileRole::input);
    while (!reader.at_end()) benchmark::DoNotOptimize(reader.read_line());
  }
  state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(check_file_read_line)->ArgNames({"path"})->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
