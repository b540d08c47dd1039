// zeko-tncsim on a real pseudo-terminal: a peer opens the name it prints, gets "cmd:" for a
// control-C and answers to commands, and hears the capture once in converse mode.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>

#include "support/test_station.h"

// The fixture runs the tool as a child process, takes the terminal's name from a pipe on its
// standard output, and then talks to it through that terminal. SetUp writes the capture and starts
// the child. The test must call openPeer before send, because openPeer sets the descriptor used
// for all later traffic. TearDown stops the child and checks how it ended. The declaration here
// lets SetUp pass this process's environment on to the child.
extern char** environ;

namespace {

// Reads from fd until the text holds `wanted` or the time-out passes; returns what was read.
std::string readUntil(int fd, const std::string& wanted, int timeoutMs) {
  std::string text;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (text.find(wanted) == std::string::npos) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{fd, POLLIN, 0};
    // A time-out or an interrupted poll both return to the loop, where the deadline is measured
    // again, so a signal cannot cut the wait short.
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char block[512];
    ssize_t n = ::read(fd, block, sizeof block);
    if (n <= 0) break;
    text.append(block, static_cast<std::size_t>(n));
  }
  return text;
}

class TncSimTool : public ::testing::Test {
 protected:
  void SetUp() override {
    trafficPath = (trafficFolder / "traffic.txt").string();
    std::ofstream(trafficPath) << "loop\t60\n0.5\tW3QZA>BEACON:heard from the capture\n";
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string traffic = trafficPath;
    char* args[] = {const_cast<char*>(ZEKO_TNCSIM), const_cast<char*>("--traffic"), traffic.data(),
                    nullptr};
    ASSERT_EQ(::posix_spawn(&child, ZEKO_TNCSIM, &actions, nullptr, args, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // The parent's copy of the write end is closed by now, so a child that dies early gives
    // readUntil an end of file instead of a full time-out.
    output = out[0];
  }
  void TearDown() override {
    if (peer >= 0) ::close(peer);
    // kill with a pid of -1 signals every process it may reach, so a child that was never started
    // must be skipped.
    if (child > 0) {
      ::kill(child, SIGTERM);
      int status = 0;
      ::waitpid(child, &status, 0);
      // WIFEXITED is false for a process killed by a signal, so this passes only if the tool
      // handles SIGTERM and exits with 0.
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    if (output >= 0) ::close(output);
  }
  void openPeer() {
    std::string name = readUntil(output, "\n", 5000);
    ASSERT_TRUE(name.starts_with("/dev/pts/")) << name;
    name.pop_back();
    peer = ::open(name.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(peer, 0) << name;
    // Without raw mode the line discipline would echo, translate carriage returns and hold back
    // "cmd:", which has no line end.
    termios mode{};
    ASSERT_EQ(::tcgetattr(peer, &mode), 0);
    ::cfmakeraw(&mode);
    ASSERT_EQ(::tcsetattr(peer, TCSANOW, &mode), 0);
  }
  void send(const std::string& text) {
    ASSERT_EQ(::write(peer, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }

  zeko::ScratchFolder trafficFolder{"tncsim"};
  std::string trafficPath;
  pid_t child = -1;
  int output = -1;
  int peer = -1;
};

TEST_F(TncSimTool, ServesTheSimulatorOnAPseudoTerminal) {
  openPeer();
  send("\x03");
  EXPECT_NE(readUntil(peer, "cmd:", 5000).find("cmd:"), std::string::npos);
  send("Echo off\rUN ZEKO via RELAY\rUN\r");
  EXPECT_NE(readUntil(peer, "UNPROTO ZEKO VIA RELAY\r", 5000).find("UNPROTO ZEKO VIA RELAY\r"),
            std::string::npos);
  send("conv\r");
  std::string heard = readUntil(peer, "W3QZA>BEACON:heard from the capture\r", 5000);
  EXPECT_NE(heard.find("W3QZA>BEACON:heard from the capture\r"), std::string::npos) << heard;
}

}  // namespace
