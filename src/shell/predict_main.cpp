#include <cstdio>

int main() {
  std::puts("quorix87-predict: the batch tool is being built.");
  return 0;
}
