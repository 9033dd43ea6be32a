#include <cstdio>

int main() {
  std::puts("QUORIX87: the interactive program is being built.");
  return 0;
}
