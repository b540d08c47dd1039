// The script runner: expectations and their report, the instants between `run`s inside the
// program's own waits, midnight, what the program sent, and a program that ends by itself.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "console/utilities.h"
#include "frame/startup.h"
#include "headless/seeded_random.h"
#include "host/serial_ports.h"
#include "runner/script_runner.h"
#include "state/state.h"
#include "support/test_station.h"

namespace zeko {
namespace {

// A run in a fresh work folder with its data and root directories.
class RunnerTest : public ::testing::Test {
 protected:
  // Runs the script with `program` as what boot starts; returns the exit status.
  int run(const std::string& source, ScriptRunner::Program program = {}) {
    // Each run gets a new platform, but the clock, the folders and the report are shared, so a
    // second run in one test starts at the time the first one reached and adds to the same report.
    platform_ = std::make_unique<HeadlessPlatform>(clock_, folders_.files, random_, otherPorts_,
                                                   true, true);
    ScriptRunner runner(parseScript(source, "t.zs"), *platform_, report_,
                        program ? std::move(program) : ScriptRunner::Program(startUp));
    return runner.run();
  }
  std::string report() const { return report_.str(); }
  StationFolders folders_{"runner"};
  SimulatedClock clock_;
  SeededRandom random_;
  HostSerialPorts otherPorts_{"mem", "mem"};
  // Declared after the clock, the random source and the ports it is built on, so it is destroyed
  // before them. It stays after the run for tests to read its clock.
  std::unique_ptr<HeadlessPlatform> platform_;
  std::ostringstream report_;
};

// A program that only waits: it notes each key with the clock reading it came at, and each
// hundredth that passed between two polls.
struct Waiter {
  std::vector<std::pair<std::int64_t, std::string>> keys;
  std::int64_t longestStep = 0;
  void operator()(State& s) {
    std::int64_t last = s.platform.clock.hundredths();
    // There is no way out of this loop, so the runner has to end the program from inside one of
    // the calls it makes.
    for (;;) {
      // Takes all waiting keys before polling, so keys the script gives at one instant are noted
      // with the same time.
      for (std::string k = s.platform.keyboard.inkey(); !k.empty();
           k = s.platform.keyboard.inkey()) {
        keys.emplace_back(s.platform.clock.hundredths(), k);
      }
      s.platform.pump.poll();
      const std::int64_t now = s.platform.clock.hundredths();
      // The clock starts again at 0 at midnight; adding a day before the remainder keeps the step
      // positive. From the last hundredth of the day to 0 it gives 1, not a large negative number.
      longestStep = std::max(longestStep, (now - last + HUNDREDTHS_PER_DAY) % HUNDREDTHS_PER_DAY);
      last = now;
    }
  }
};

TEST_F(RunnerTest, FailedExpectationReportsLineExpectedAndActualAndExitsOne) {
  const int status =
      run("# no boot: the screen is blank\n"
          "expect-row 2 \"\"\n"
          "expect-row 1 HELLO\n"
          "expect-contains 3 \"  \"\n");
  EXPECT_EQ(status, 1);
  EXPECT_NE(report().find("t.zs:3: expect-row 1 HELLO\n  expected: \"HELLO\"\n  actual:   \"\"\n"),
            std::string::npos)
      << report();
  EXPECT_NE(report().find("\n2 passed, 1 failed\n"), std::string::npos) << report();
}

TEST_F(RunnerTest, CommandsBetweenRunsHappenAtOneInstantWhileTheProgramWaits) {
  Waiter waiter;
  const int status =
      run("clock 2024-05-01 12:00:00.00\n"
          "boot\n"
          "key a\n"
          "run 1.5\n"
          "key b enter\n"
          "type cd\n"
          "run 0.01\n"
          "key f1\n"
          "run 0.01\n",
          std::ref(waiter));
  EXPECT_EQ(status, 0) << report();
  const std::int64_t noon = 12 * 360000;
  // Time moves only in `run`: b, enter, c and d all come 150 hundredths after noon, and f1 one
  // hundredth later. Its text needs the explicit length 2, because it starts with a zero byte that
  // would otherwise end the string.
  const std::vector<std::pair<std::int64_t, std::string>> expected = {
      {noon, "a"},       {noon + 150, "b"}, {noon + 150, "\r"},
      {noon + 150, "c"}, {noon + 150, "d"}, {noon + 151, std::string("\0;", 2)},
  };
  EXPECT_EQ(waiter.keys, expected);
  // Even the run of 1.5 seconds reaches the program in single hundredths, so its own time checks
  // miss none.
  EXPECT_EQ(waiter.longestStep, 1);
  EXPECT_NE(report().find("0 passed, 0 failed"), std::string::npos);
}

TEST_F(RunnerTest, TimePassesAcrossMidnightAndTheClockCanJump) {
  Waiter waiter;
  run("clock 1999-12-31 23:59:59.50\n"
      "boot\n"
      "run 1\n",
      std::ref(waiter));
  // Half a second to midnight and half a second after it leave 50 hundredths on the first day of
  // 2000.
  EXPECT_EQ(platform_->clock.hundredths(), 50);
  EXPECT_EQ(platform_->clock.date().year, 2000);
  EXPECT_EQ(platform_->clock.date().day, 1);
  // No clock command comes first, so this run goes on from the time reached above until the script
  // sets the clock in the middle of it.
  run("boot\n"
      "run 2\n"
      "clock 2024-01-01 08:00:00.00\n"
      "run 0.5\n",
      std::ref(waiter));
  EXPECT_EQ(platform_->clock.hundredths(), 8 * 360000 + 50);
}

TEST_F(RunnerTest, WhatTheProgramSentIsRecordedAndConsumedByExpectSent) {
  const auto echo = [](State& s) {
    s.channels.tnc = s.platform.ports.open("COM1:9600,N,8,1,CS0,DS0,CD0", 2048);
    s.channels.tnc->write("ONE\r");
    s.channels.tnc->write("TWO\r");
    for (;;) {
      if (s.channels.tnc->bytesWaiting() > 0) {
        s.platform.screen.locate(5, 1);
        s.platform.screen.print(s.channels.tnc->read(80));
      }
      s.platform.pump.poll();
    }
  };
  const std::string sentFile = (folders_.work / "sent.txt").string();
  const int status =
      run("tnc \"heard before the port opened \"\n"
          "boot\n"
          "run 0.1\n"
          "expect-contains 5 before the port\n"
          "expect-sent TWO\\r\n"
          "expect-sent ONE\n"
          "tnc \\x03ECHO\n"
          "run 0.1\n"
          "expect-contains 5 \\x03ECHO\n"
          "sent " +
              sentFile + "\n",
          echo);
  EXPECT_EQ(status, 1);
  EXPECT_NE(report().find("t.zs:6: expect-sent ONE\n  expected: \"ONE\"\n"), std::string::npos)
      << report();
  EXPECT_NE(report().find("3 passed, 1 failed"), std::string::npos) << report();
  std::ifstream file(sentFile);
  std::stringstream text;
  text << file.rdbuf();
  // The file holds everything sent, also what expect-sent has used up. Each carriage return is
  // written as a visible \r followed by a line end.
  EXPECT_EQ(text.str(), "ONE\\r\nTWO\\r\n");
}

TEST_F(RunnerTest, ExpectNotSentLooksAfterTheLastMatchOfItsOwnPort) {
  const auto talker = [](State& s) {
    s.channels.tnc = s.platform.ports.open("COM1:9600,N,8,1,CS0,DS0,CD0", 2048);
    s.channels.sensor = s.platform.ports.open("COM2:4800,N,8,1,CS0,DS0,CD0", 1024);
    s.channels.tnc->write("ONE\rTWO\r");
    // Sent on the second port only, so that the expectations without a number, which look at the
    // first port, must not see it.
    s.channels.sensor->write("\x03UNO\r");
    for (;;) s.platform.pump.poll();
  };
  const int status =
      run("boot\n"
          "run 0.1\n"
          "expect-not-sent UNO\n"  // passes: channel 2's text is not channel 1's
          "expect-sent TWO\\r\n"
          "expect-not-sent ONE\n"     // passes: ONE came before the match
          "expect-not-sent2 \\x03\n"  // fails
          "expect-sent2 \\x03UNO\n"
          "expect-not-sent2 UNO\n"  // passes: consumed
          "expect-sent2 TWO\n",     // fails: channel 2 never sent it
          talker);
  EXPECT_EQ(status, 1);
  // The failed expectation uses nothing up: the expect-sent2 after it still finds the same text
  // and passes.
  EXPECT_NE(report().find("t.zs:6: expect-not-sent2 \\x03\n  expected: no \"\\x03\"\n"
                          "  actual:   in \"\\x03UNO\\r\n\"\n"),
            std::string::npos)
      << report();
  EXPECT_NE(report().find("t.zs:9: expect-sent2 TWO"), std::string::npos) << report();
  EXPECT_NE(report().find("5 passed, 2 failed"), std::string::npos) << report();
}

TEST_F(RunnerTest, AProgramThatEndsByItselfIsReportedAndTheScriptGoesOn) {
  const int status =
      run("boot\n"
          "key q\n"
          "run 1\n"
          "expect-row 1 \"\"\n",
          [](State& s) {
            s.platform.pump.poll();
            throw ProgramExit{3};
          });
  // The only expectation passes, yet the result is the status the program ended with.
  EXPECT_EQ(status, 3);
  EXPECT_NE(report().find("t.zs:3: the program ended by itself with status 3"), std::string::npos)
      << report();
  EXPECT_NE(report().find("1 passed, 0 failed"), std::string::npos) << report();
}

TEST_F(RunnerTest, ExpectFileLooksInTheDataThenTheRootDirectoryIgnoringCaseAndLineEnds) {
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // script reads it. Binary mode keeps the line ends as written.
  std::ofstream(folders_.data / "Backup.BK", std::ios::binary) << "FIRST\r\nSECOND\r\n";
  std::ofstream(folders_.root / "CFIG214.ZEK", std::ios::binary) << "N0CALL\nCOM1:\n";
  const int status =
      run("expect-file BACKUP.bk SECOND\n"
          "expect-file cfig214.zek COM1:\n"
          "expect-file \\CFIG214.ZEK N0CALL\n"
          "expect-file \\BACKUP.BK FIRST\n"
          "expect-file BACKUP.BK SECOND\\r\n"
          "expect-file NOFILE.TXT X\n");
  EXPECT_EQ(status, 1);
  EXPECT_NE(report().find("3 passed, 3 failed"), std::string::npos) << report();
  EXPECT_NE(report().find("t.zs:4: "), std::string::npos) << report();
  EXPECT_NE(report().find("no file NOFILE.TXT"), std::string::npos) << report();
}

// While a device of the host feeds a burst, simulated time passes between its lines as it would
// on the air, so its read time-outs run out; lines the script feeds all come at one instant.
TEST(RunnerBurst, TimePassesInABurstOnlyWhileAHostDeviceIsOpen) {
  for (const std::string com1 : {"mem", "pty"}) {
    SimulatedClock clock;
    SeededRandom random;
    StationFolders folders("runner-burst");
    HostSerialPorts ports(com1, "mem");
    HeadlessPlatform platform(clock, folders.files, random, ports, com1 == "mem", true);
    std::ostringstream report;
    // Starts at a value neither case expects, so a program that never got as far as measuring
    // cannot pass.
    std::int64_t passed = -1;
    ScriptRunner runner(parseScript("boot\nrun 1\n", "t.zs"), platform, report, [&](State& s) {
      s.channels.tnc = s.platform.ports.open("COM1:9600,N,8,1,CS0,DS0,CD0", 2048);
      // The first poll reaches the `run`.
      pollPlatform(s);
      // Measured after the first poll, so only the time passed inside the burst counts.
      const std::int64_t start = clock.absoluteHundredths();
      // With a host device each call lets one hundredth pass, 50 in all, well within the one
      // second of the script's `run`; with "mem" the clock stands still.
      for (int line = 0; line < 50; ++line) pollWhileBusy(s);
      passed = clock.absoluteHundredths() - start;
      // Keeps waiting until the script is over; returning here would end the program by itself.
      for (;;) pollPlatform(s);
    });
    EXPECT_EQ(runner.run(), 0) << report.str();
    EXPECT_EQ(passed, com1 == "pty" ? 50 : 0) << com1;
  }
}

}  // namespace
}  // namespace zeko
