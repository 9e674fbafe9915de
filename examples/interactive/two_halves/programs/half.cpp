// A user process of two_halves, on its standard input and output (CMS's
// named pipes); its index comes last on the command line. The first
// argument, when there are two, names a fault to show.

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  int index = argc > 1 ? argv[argc - 1][0] - '0' : 0;
  const char* fault = argc > 2 ? argv[1] : "";
  long count = 0;
  if (std::scanf("%ld", &count) != 1) return 1;
  long long sum = 0;
  for (long i = 0; i < count; ++i) {
    long long value = 0;
    if (std::scanf("%lld", &value) != 1) return 1;
    sum += value;
  }
  if (index == 1 && std::strcmp(fault, "exits_early") == 0) return 0;
  std::printf("%lld\n", sum);
  std::fflush(stdout);
  if (index == 1) {
    long long other = 0;
    if (std::scanf("%lld", &other) != 1) return 1;
    std::printf("%lld\n", std::strcmp(fault, "wrong_total") == 0 ? sum : sum + other);
    std::fflush(stdout);
  }
  return 0;
}
