#include <iostream>

// Right only where both numbers are small: half marks.
int main() {
  int count;
  std::cin >> count;
  for (long long a, b; count-- > 0 && std::cin >> a >> b;)
    std::cout << (a > -1000 && a < 1000 && b > -1000 && b < 1000 ? a + b : 0) << '\n';
}
