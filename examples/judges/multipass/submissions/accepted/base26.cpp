// Pass 1 writes n in base 26 with the letters a to z, pass 2 reads it back.
#include <iostream>
#include <string>

int main() {
  std::string mode;
  std::cin >> mode;
  if (mode == "encode") {
    unsigned long long n = 0;
    std::cin >> n;
    std::string word;
    do {
      word.insert(word.begin(), static_cast<char>('a' + n % 26));
      n /= 26;
    } while (n != 0);
    std::cout << word << '\n';
  } else {
    std::string word;
    std::cin >> word;
    unsigned long long n = 0;
    for (char letter : word) n = n * 26 + static_cast<unsigned long long>(letter - 'a');
    std::cout << n << '\n';
  }
}
