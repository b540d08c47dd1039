// The station's files on this host's disk: the current directory is the data directory
// (--data DIR) and the root directory of the drive is --root DIR. Names are plain DOS-style
// names, matched case-insensitively as the original file system did.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace zeko {

// $XDG_CONFIG_HOME/zeko, or ~/.config/zeko.
std::string defaultRootDirectory();

class DiskFiles : public Files {
 public:
  // Either directory is made when a file is first written into it.
  DiskFiles(std::string dataDirectory, std::string rootDirectory);

  // A name is a plain file name, with one leading "\" for the root directory; trailing blanks
  // and a trailing "." are dropped as DOS drops them ("\CFIG214.   " is "\CFIG214"). Any
  // other "\", a "/", "..", or a control character raises ZekoError 64, so no name reaches
  // outside the two directories. Failures of the disk itself raise 57 naming the file.
  std::string read(std::string_view name, std::size_t mostBytes) override;
  bool exists(std::string_view name) override;
  // Writes a new file beside the old one and renames it into place: a write that fails (a full
  // disk, a crash) leaves the previous file as it was. An existing file whose name differs
  // only in case is the one replaced.
  void write(std::string_view name, std::string_view contents) override;
  // Creates the file when missing. An append that fails part-way cuts the file back to what
  // it held before, so a full disk leaves no torn last line.
  void append(std::string_view name, std::string_view contents) override;
  void remove(std::string_view name) override;
  void renameFile(std::string_view from, std::string_view to) override;
  // The names matching a pattern with the wildcards * and ?, case-insensitively, sorted.
  std::vector<std::string> list(std::string_view pattern) override;

 private:
  struct Place {
    std::string directory;
    std::string name;
  };
  Place place(std::string_view name) const;
  // The name of the file on disk that `place` names, or the empty text when there is none.
  std::string findOnDisk(const Place& place) const;
  void makeDirectory(const Place& place) const;

  std::string dataDirectory_;
  std::string rootDirectory_;
};

}  // namespace zeko
