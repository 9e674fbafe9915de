// The benchmark's reference interactor, as small as one is written by hand
// in C: the same round trips over read() and write(), no library.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  long trips = argc > 1 ? std::atol(argv[1]) : 0;
  char buffer[64];
  for (long i = 0; i < trips; ++i) {
    int length = std::snprintf(buffer, sizeof buffer, "%ld\n", i);
    if (write(1, buffer, static_cast<size_t>(length)) != length) return 3;
    // The reply comes in one write of the program's; read until its line end.
    long reply = 0;
    bool ended = false;
    while (!ended) {
      char bytes[64];
      ssize_t count = read(0, bytes, sizeof bytes);
      if (count <= 0) return 3;
      for (ssize_t k = 0; k < count; ++k) {
        if (bytes[k] == '\n') ended = true;
        else reply = reply * 10 + (bytes[k] - '0');
      }
    }
    if (reply != i + 1) return 1;
  }
  return 0;
}
