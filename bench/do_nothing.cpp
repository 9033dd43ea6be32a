// The floor of the start-up benchmarks: a C++ program that does nothing
// but write one line through the iostreams, linked as the programs are
// (their own C++ runtime), so what the programs add to a process shows.
#include <iostream>

int main() {
  std::cout << "nothing\n";
  return 0;
}
