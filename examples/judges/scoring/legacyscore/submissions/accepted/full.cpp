/*
 * Answers each pair read with its sum.
 */
#include <iostream>

int main() {
  int count;
  std::cin >> count;
  // Sums reach 2 * 10^18, which long long holds.
  for (long long a, b; count-- > 0 && std::cin >> a >> b;) std::cout << a + b << '\n';
}
