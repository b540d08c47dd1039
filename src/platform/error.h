// The numbered run-time errors of the station. Host failures are raised as one exception type
// carrying the number; the error trap decides whether to retry, skip or end.
#pragma once

#include <stdexcept>
#include <string>

namespace zeko {

// The numbers the error trap acts on.
enum ErrorNumber : int {
  ERR_SYNTAX = 2,
  ERR_ILLEGAL_FUNCTION = 5,
  ERR_BAD_FILE_NUMBER = 52,
  ERR_FILE_NOT_FOUND = 53,
  ERR_DEVICE_IO = 57,
  ERR_INPUT_PAST_END = 62,
  ERR_BAD_FILE_NAME = 64,
  ERR_BUFFER_OVERFLOW = 69,
};

class ZekoError : public std::runtime_error {
 public:
  explicit ZekoError(int number, const std::string& what = {})
      : std::runtime_error(what.empty() ? "error " + std::to_string(number) : what),
        number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};

// A file the host could not read or write (no space left, a read-only directory): a device
// I/O error whose text says which file and why. A file larger than its reader takes is a bad
// file (52) instead: no retry can make it smaller.
class FileError : public ZekoError {
 public:
  explicit FileError(const std::string& what, int number = ERR_DEVICE_IO)
      : ZekoError(number, what) {}
};

// Thrown to end the program (the quit dialogue, the end of a script, a closed window); the
// front end catches it and exits with the status.
struct ProgramExit {
  int status = 0;
  // The window was closed or the process told to end: the station saves its situation to
  // BACKUP.BK on the way out, as the quit dialogue does.
  bool closed = false;
};

}  // namespace zeko
