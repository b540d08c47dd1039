// Text files in the station's two directories. A name starting with "\" lies in the root
// directory, any other in the current (data) directory. Names match case-insensitively.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zeko {

class Files {
 public:
  virtual ~Files() = default;
  // The whole file. Raises ZekoError 53 when it does not exist, 64 for a name that is not a
  // plain file name of one of the two directories, and a FileError 52 naming the file and its
  // size when it is larger than `mostBytes`: nothing of it is read.
  virtual std::string read(std::string_view name, std::size_t mostBytes) = 0;
  virtual bool exists(std::string_view name) = 0;
  // Replaces the file whole: a failure leaves the previous contents in place.
  virtual void write(std::string_view name, std::string_view contents) = 0;
  virtual void append(std::string_view name, std::string_view contents) = 0;
  // Raises ZekoError 53 when it does not exist.
  virtual void remove(std::string_view name) = 0;
  // Gives the file `from` the name `to`, which must not exist yet. Raises ZekoError 53 when
  // `from` does not exist.
  virtual void renameFile(std::string_view from, std::string_view to) = 0;
  // The names in the directory of the pattern matching it ("*.BK", "\CFIG214.*").
  virtual std::vector<std::string> list(std::string_view pattern) = 0;
};

// Raises the FileError of read() when a file of `sizeBytes` is larger than `mostBytes`.
void checkFileSize(std::string_view name, std::size_t sizeBytes, std::size_t mostBytes);

// Whether a file name matches a pattern of the kind list() takes: "*" stands for any run of
// characters, "?" for any one, and letters match in either case.
bool matchesFilePattern(std::string_view name, std::string_view pattern);

}  // namespace zeko
