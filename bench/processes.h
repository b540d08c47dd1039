// The benchmarks that measure the program itself: starting it (and a virtual display) as a
// process of its own, and ending it.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace zeko::bench {

// Starts a program with its arguments and the environment changed by `env` ("NAME=value"),
// its output in `output`.
inline pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
                   const std::filesystem::path& output) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
  std::FILE* out = std::fopen(output.c_str(), "w");
  if (out) {
    dup2(fileno(out), STDOUT_FILENO);
    dup2(fileno(out), STDERR_FILENO);
  }
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

inline void stop(pid_t pid) {
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

inline bool hasXvfb() {
  return std::system("command -v Xvfb >/dev/null 2>&1") == 0;
}

// A virtual display of its own (Xvfb) on the first free display number from 200, its log in
// `log`; its name (":200") goes to `name`.
inline pid_t startXvfb(const std::filesystem::path& log, std::string& name) {
  namespace fs = std::filesystem;
  int number = 200;
  while (number < 300 && (fs::exists("/tmp/.X11-unix/X" + std::to_string(number)) ||
                          fs::exists("/tmp/.X" + std::to_string(number) + "-lock"))) {
    ++number;
  }
  name = ":" + std::to_string(number);
  const pid_t xvfb =
      spawn({"Xvfb", name, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {}, log);
  for (int i = 0; i < 100 && !fs::exists("/tmp/.X11-unix/X" + std::to_string(number)); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return xvfb;
}

}  // namespace zeko::bench
