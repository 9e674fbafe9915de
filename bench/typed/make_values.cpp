// Writes the benchmark's files: `make_values integers|reals SIZE INPUT OUTPUT`
// puts about SIZE bytes of values, one to a line, into OUTPUT and their
// count into INPUT. Integers are uniform in [0, 10^9); reals uniform in
// [-10^5, 10^5) with ten digits after the point, as a contest output prints
// them. Exits with 2 on a bad command line or a failed write.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: make_values integers|reals SIZE INPUT OUTPUT\n");
    return 2;
  }
  std::string_view kind = argv[1];
  bool reals = kind == "reals";
  if (!reals && kind != "integers") return 2;
  std::uint64_t size = std::strtoull(argv[2], nullptr, 10);
  std::FILE* output = std::fopen(argv[4], "wb");
  if (output == nullptr) return 2;
  std::mt19937_64 random(20261222);
  std::vector<char> block(1 << 20);
  std::uint64_t written = 0, count = 0;
  std::size_t used = 0;
  while (written < size) {
    char* at = block.data() + used;
    char* end = block.data() + block.size();
    std::to_chars_result result;
    if (reals) {
      double value = static_cast<double>(static_cast<std::int64_t>(random() % 2000000000000000ull) -
                                         1000000000000000ll) / 1e10;
      result = std::to_chars(at, end, value, std::chars_format::fixed, 10);
    } else {
      result = std::to_chars(at, end, random() % 1000000000);
    }
    *result.ptr++ = '\n';
    std::size_t length = static_cast<std::size_t>(result.ptr - at);
    used += length;
    written += length;
    ++count;
    if (block.size() - used < 64) {
      if (std::fwrite(block.data(), 1, used, output) != used) return 2;
      used = 0;
    }
  }
  if (std::fwrite(block.data(), 1, used, output) != used || std::fclose(output) != 0) return 2;
  std::FILE* input = std::fopen(argv[3], "wb");
  if (input == nullptr || std::fprintf(input, "%llu\n", static_cast<unsigned long long>(count)) < 0 ||
      std::fclose(input) != 0)
    return 2;
  return 0;
}
