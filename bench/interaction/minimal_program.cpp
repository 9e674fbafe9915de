// The benchmark's program, the same against both interactors: reads each
// query and replies with the integer plus one, until its input ends.

#include <unistd.h>

#include <cstdio>

int main() {
  char buffer[4096];
  long value = 0;
  for (;;) {
    ssize_t count = read(0, buffer, sizeof buffer);
    if (count <= 0) return 0;
    for (ssize_t i = 0; i < count; ++i) {
      if (buffer[i] != '\n') {
        value = value * 10 + (buffer[i] - '0');
        continue;
      }
      char reply[32];
      int length = std::snprintf(reply, sizeof reply, "%ld\n", value + 1);
      if (write(1, reply, static_cast<size_t>(length)) != length) return 3;
      value = 0;
    }
  }
}
