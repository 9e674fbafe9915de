// The contestant's side of guess-the-number, well behaved or hostile: the
// first argument names the behaviour, so that one program plays every row
// of the table of cases. Written as a contestant writes, with the C library.

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

volatile unsigned spin_sink = 0;

// What stands between a message's sign and its number.
const char* gap = " ";

int search() {
  long n;
  if (scanf("%ld", &n) != 1) return 1;
  long low = 1, high = n;
  for (;;) {
    long middle = (low + high) / 2;
    printf("?%s%ld\n", gap, middle);
    fflush(stdout);
    char reply[8];
    if (scanf("%7s", reply) != 1) return 1;
    if (reply[0] == '=') {
      printf("!%s%ld\n", gap, middle);
      fflush(stdout);
      return 0;
    }
    if (reply[0] == '<') low = middle + 1;
    else high = middle - 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* behaviour = argc > 1 ? argv[1] : "correct";
  if (strcmp(behaviour, "correct") == 0) return search();
  if (strcmp(behaviour, "vertical_tab_and_form_feed") == 0) {
    gap = "\v\f";
    return search();
  }
  if (strcmp(behaviour, "exits_at_once") == 0) return 0;
  if (strcmp(behaviour, "never_reads") == 0) {
    for (int i = 0; i < 20; ++i) printf("? 1\n");
    return 0;
  }
  if (strcmp(behaviour, "closes_input") == 0) {
    close(0);
    printf("! 1\n");
    fflush(stdout);
    sleep(1);
    return 0;
  }
  if (strcmp(behaviour, "floods") == 0) {
    for (;;) fputs("? 1\n", stdout);
  }
  if (strcmp(behaviour, "floods_garbage") == 0) {
    for (;;) fputs("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", stdout);
  }
  if (strcmp(behaviour, "sleeps") == 0) {
    sleep(100);
    return 0;
  }
  if (strcmp(behaviour, "spins") == 0) {
    for (;;) spin_sink = spin_sink + 1;
  }
  if (strcmp(behaviour, "half_message") == 0) {
    printf("? 5");
    return 0;
  }
  if (strcmp(behaviour, "writes_after_verdict") == 0) {
    int result = search();
    printf("! 1\n");
    fflush(stdout);
    return result;
  }
  if (strcmp(behaviour, "wrong_answer") == 0) {
    printf("! 1\n");
    fflush(stdout);
    return 0;
  }
  if (strcmp(behaviour, "sleeps_after_answer") == 0) {
    search();
    sleep(100);
    return 0;
  }
  if (strcmp(behaviour, "crashes_after_answer") == 0) {
    search();
    raise(SIGSEGV);
  }
  fprintf(stderr, "unknown behaviour %s\n", behaviour);
  return 2;
}
