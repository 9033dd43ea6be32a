// Standard error held back while the terminal shows the program's screen.
#include "platform/terminal/held_output.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../script_test_support.hpp"

namespace quorix {
namespace {

namespace fs = std::filesystem;

using test::slurp;

void say(int fd, const std::string& text) { ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size())); }

// A descriptor writing to a file of its own, standing in for the terminal.
struct Target {
  fs::path path;
  int fd = -1;
  explicit Target(const std::string& name)
      : path(fs::path(testing::TempDir()) / (name + "-" + std::to_string(::getpid()))) {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0600);
  }
  ~Target() {
    ::close(fd);
    fs::remove(path);
  }
};

TEST(HeldOutput, HeldTextArrivesOnlyAtReleaseAndInOrder) {
  Target target("held-order");
  ASSERT_GE(target.fd, 0);
  say(target.fd, "before\n");
  ASSERT_TRUE(held_output::hold(target.fd));
  say(target.fd, "printer: 'false' failed\n");
  say(target.fd, std::string(10000, 'x') + "\n");  // more than one read's worth
  EXPECT_EQ(slurp(target.path), "before\n") << "a held message reached the screen";
  held_output::release();
  say(target.fd, "after\n");
  EXPECT_EQ(slurp(target.path), "before\nprinter: 'false' failed\n" + std::string(10000, 'x') + "\nafter\n");
}

TEST(HeldOutput, OneHoldAtATimeAndReleaseOnlyOnce) {
  Target first("held-first"), second("held-second");
  ASSERT_TRUE(held_output::hold(first.fd));
  EXPECT_FALSE(held_output::hold(second.fd)) << "a second hold would lose the first descriptor";
  say(first.fd, "one\n");
  held_output::release();
  held_output::release();  // the guard's signal and exit paths may both get here
  say(first.fd, "two\n");
  say(second.fd, "straight\n");
  EXPECT_EQ(slurp(first.path), "one\ntwo\n");
  EXPECT_EQ(slurp(second.path), "straight\n");
  // Once released, holding works again (a later session in the same process).
  ASSERT_TRUE(held_output::hold(second.fd));
  say(second.fd, "again\n");
  EXPECT_EQ(slurp(second.path), "straight\n");
  held_output::release();
  EXPECT_EQ(slurp(second.path), "straight\nagain\n");
}

}  // namespace
}  // namespace quorix
