// The main of every test program: the code under test runs as in the program, which ignores
// SIGPIPE (a printer or a spooler that goes away gives a failed write), then GoogleTest.
#include <gtest/gtest.h>

#include <csignal>

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
