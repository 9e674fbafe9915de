// The program's side of bulk_exchange: "write_first" sends its line of n
// bytes before it reads the interactor's; "floods" writes for ever and
// never reads; "exits_at_once" reads and writes nothing.

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  const char* behaviour = argc > 1 ? argv[1] : "write_first";
  long bytes = argc > 2 ? std::atol(argv[2]) : 0;
  if (std::strcmp(behaviour, "exits_at_once") == 0) return 0;
  if (std::strcmp(behaviour, "floods") == 0)
    for (;;) std::fputs("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", stdout);
  for (long i = 0; i < bytes; ++i) std::putchar('b');
  std::putchar('\n');
  std::fflush(stdout);
  for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar()) {
  }
  return 0;
}
