// Writes a pair of files of irregular data, as contest programs print it:
// `make_irregular KIND SIZE OUTPUT ANSWER [INPUT]` puts about SIZE bytes into
// OUTPUT and the matching answer into ANSWER, from a fixed start value, so that two
// runs write the same bytes. KIND is one of
//   case      1 to 8 words a line of 1 to 12 letters and digits; every word
//             of the output differs from the answer's in the case of a letter
//   crlf      1 to 8 integers and reals a line; the answer ends its lines
//             with CR LF, the output with LF
//   reals_g   1 to 4 reals a line, 1e-4 to 1.1e6 in size, a quarter of them
//             negative, printed %.15g; the output's differ from the answer's
//             by a relative error below 1e-10, and differ as text
//   reals_e   the same values printed %.12e
//   integers  integers below 10^9, the same values in both files, 1 to 8 a
//             line in each with lines of their own lengths; INPUT, when
//             given, receives their count
// Exits with 2 on a bad command line or a failed write.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

/// A 64-bit generator of fixed output for a fixed start value (splitmix64), so the
/// files do not depend on the C++ library's distributions.
class Random {
 public:
  explicit Random(std::uint64_t start) : state_(start) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  /// Uniform in [low, high].
  unsigned between(unsigned low, unsigned high) {
    return low + static_cast<unsigned>(next() % (high - low + 1));
  }
  /// Uniform in [0, 1).
  double fraction() { return static_cast<double>(next() >> 11) * 0x1p-53; }

 private:
  std::uint64_t state_;
};

/// Bytes gathered and written to a file in large blocks.
class Sink {
 public:
  explicit Sink(const char* name) : file_(std::fopen(name, "wb")) {}
  ~Sink() {
    if (file_ != nullptr) std::fclose(file_);
  }
  bool opened() const { return file_ != nullptr; }
  void put(std::string_view bytes) {
    buffer_.append(bytes);
    written_ += bytes.size();
    if (buffer_.size() >= (1u << 20)) flush();
  }
  void put(char byte) { put(std::string_view(&byte, 1)); }
  std::uint64_t written() const { return written_; }
  bool close() {
    flush();
    bool closed = failed_ == false && std::fclose(file_) == 0;
    file_ = nullptr;
    return closed;
  }

 private:
  void flush() {
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) failed_ = true;
    buffer_.clear();
  }
  std::FILE* file_;
  std::string buffer_;
  std::uint64_t written_ = 0;
  bool failed_ = false;
};

constexpr char ALNUM[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char flip_case(char c) { return static_cast<char>(c ^ 0x20); }

void write_case(Random& random, std::uint64_t size, Sink& output, Sink& answer) {
  std::string word, flipped;
  while (output.written() < size) {
    unsigned words = random.between(1, 8);
    for (unsigned w = 0; w < words; ++w) {
      unsigned length = random.between(1, 12);
      word.clear();
      // The first character is a letter, so that every word can differ in case.
      word += ALNUM[random.between(0, 51)];
      for (unsigned i = 1; i < length; ++i) word += ALNUM[random.between(0, 61)];
      flipped = word;
      flipped[0] = flip_case(flipped[0]);
      for (std::size_t i = 1; i < flipped.size(); ++i)
        if (is_letter(flipped[i]) && (random.next() & 1)) flipped[i] = flip_case(flipped[i]);
      if (w > 0) {
        output.put(' ');
        answer.put(' ');
      }
      output.put(flipped);
      answer.put(word);
    }
    output.put('\n');
    answer.put('\n');
  }
}

void write_crlf(Random& random, std::uint64_t size, Sink& output, Sink& answer) {
  char token[64];
  std::string line;
  while (output.written() < size) {
    line.clear();
    unsigned tokens = random.between(1, 8);
    for (unsigned t = 0; t < tokens; ++t) {
      const char* sign = random.between(0, 3) == 0 ? "-" : "";
      int length;
      if (random.next() & 1) {
        length = std::snprintf(token, sizeof token, "%s%llu", sign,
                               static_cast<unsigned long long>(random.next() % 1000000000));
      } else {
        double value = random.fraction() * std::pow(10.0, random.between(0, 6));
        length = std::snprintf(token, sizeof token, "%s%.*f", sign, static_cast<int>(random.between(1, 6)), value);
      }
      if (t > 0) line += ' ';
      line.append(token, static_cast<std::size_t>(length));
    }
    output.put(line);
    output.put('\n');
    answer.put(line);
    answer.put("\r\n");
  }
}

void write_reals(Random& random, std::uint64_t size, Sink& output, Sink& answer, const char* form) {
  char expected[64], found[64];
  const double smallest = std::log(1e-4), largest = std::log(1.1e6);
  while (output.written() < size) {
    unsigned reals = random.between(1, 4);
    for (unsigned r = 0; r < reals; ++r) {
      double value = std::exp(smallest + random.fraction() * (largest - smallest));
      if (random.between(0, 3) == 0) value = -value;
      // A relative error of 2e-12 to 1e-10 either way: within 1e-9, and
      // large enough that the text differs at 13 and 15 significant digits.
      double error = (2e-12 + random.fraction() * 0.98e-10) * ((random.next() & 1) ? 1 : -1);
      int expected_length = std::snprintf(expected, sizeof expected, form, value);
      int found_length = std::snprintf(found, sizeof found, form, value * (1 + error));
      if (r > 0) {
        output.put(' ');
        answer.put(' ');
      }
      output.put(std::string_view(found, static_cast<std::size_t>(found_length)));
      answer.put(std::string_view(expected, static_cast<std::size_t>(expected_length)));
    }
    output.put('\n');
    answer.put('\n');
  }
}

/// The same values into both files, each file breaking its lines after 1 to
/// 8 values of its own choice.
std::uint64_t write_integers(Random& random, std::uint64_t size, Sink& output, Sink& answer) {
  Random output_lines(random.next()), answer_lines(random.next());
  unsigned output_left = output_lines.between(1, 8), answer_left = answer_lines.between(1, 8);
  char digits[24];
  std::uint64_t count = 0;
  while (output.written() < size) {
    int length = std::snprintf(digits, sizeof digits, "%llu",
                               static_cast<unsigned long long>(random.next() % 1000000000));
    std::string_view value(digits, static_cast<std::size_t>(length));
    output.put(value);
    answer.put(value);
    ++count;
    if (--output_left == 0) {
      output.put('\n');
      output_left = output_lines.between(1, 8);
    } else {
      output.put(' ');
    }
    if (--answer_left == 0) {
      answer.put('\n');
      answer_left = answer_lines.between(1, 8);
    } else {
      answer.put(' ');
    }
  }
  output.put('\n');
  answer.put('\n');
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6) {
    std::fprintf(stderr, "usage: make_irregular case|crlf|reals_g|reals_e|integers SIZE OUTPUT ANSWER [INPUT]\n");
    return 2;
  }
  std::string_view kind = argv[1];
  char* size_end = nullptr;
  std::uint64_t size = std::strtoull(argv[2], &size_end, 10);
  if (size_end == argv[2] || *size_end != '\0') return 2;
  Sink output(argv[3]), answer(argv[4]);
  if (!output.opened() || !answer.opened()) return 2;
  Random random(20270101);
  std::uint64_t count = 0;
  if (kind == "case") {
    write_case(random, size, output, answer);
  } else if (kind == "crlf") {
    write_crlf(random, size, output, answer);
  } else if (kind == "reals_g") {
    write_reals(random, size, output, answer, "%.15g");
  } else if (kind == "reals_e") {
    write_reals(random, size, output, answer, "%.12e");
  } else if (kind == "integers") {
    count = write_integers(random, size, output, answer);
  } else {
    std::fprintf(stderr, "make_irregular: unknown kind %s\n", argv[1]);
    return 2;
  }
  if (!output.close() || !answer.close()) return 2;
  if (argc == 6) {
    std::FILE* input = std::fopen(argv[5], "wb");
    if (input == nullptr || std::fprintf(input, "%llu\n", static_cast<unsigned long long>(count)) < 0 ||
        std::fclose(input) != 0)
      return 2;
  }
  return 0;
}
