// Files on disk: names checked and folded as DOS did, looked up case-insensitively in the data
// or root directory, replaced through a temporary file and a rename.
#include "host/disk_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/error.h"
#include "platform/plain_text.h"

namespace zeko {
namespace {

// Beside the file it will replace; a leading "." keeps it out of every listing.
constexpr std::string_view TEMPORARY_SUFFIX = ".zeko-new";

bool isControl(char c) {
  return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

bool isRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The regular files of a directory (none when it does not exist).
std::vector<std::string> regularFiles(const std::string& directory) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return names;
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (isRegularFile(directory + "/" + name)) names.push_back(std::move(name));
  }
  ::closedir(dir);
  return names;
}

[[noreturn]] void raiseDiskError(std::string_view name, std::string_view doing, int error) {
  throw FileError(std::string(name) + ": cannot " + std::string(doing) + ": " +
                  std::strerror(error));
}

// The error of the call that just failed.
int failure() {
  return errno != 0 ? errno : EIO;
}

// Sets errno when it fails.
bool writeAll(int fd, std::string_view contents) {
  while (!contents.empty()) {
    ssize_t put = ::write(fd, contents.data(), contents.size());
    if (put < 0 && errno == EINTR) continue;
    if (put == 0) errno = EIO;
    if (put <= 0) return false;
    contents.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

void syncDirectory(const std::string& directory) {
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string defaultRootDirectory() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return std::string(config) + "/zeko";
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr && home[0] != '\0' ? home : ".") + "/.config/zeko";
}

DiskFiles::DiskFiles(std::string dataDirectory, std::string rootDirectory)
    : dataDirectory_(std::move(dataDirectory)), rootDirectory_(std::move(rootDirectory)) {}

DiskFiles::Place DiskFiles::place(std::string_view name) const {
  bool inRoot = !name.empty() && name.front() == '\\';
  std::string plain(inRoot ? name.substr(1) : name);
  bool bad = plain.find("..") != std::string::npos;
  for (char c : plain) bad = bad || c == '/' || c == '\\' || isControl(c);
  plain = rtrim(plain);
  if (!plain.empty() && plain.back() == '.') plain.pop_back();
  if (bad || plain.empty()) {
    throw ZekoError(ERR_BAD_FILE_NAME, "bad file name \"" + std::string(name) + "\"");
  }
  return {inRoot ? rootDirectory_ : dataDirectory_, plain};
}

std::string DiskFiles::findOnDisk(const Place& place) const {
  if (isRegularFile(place.directory + "/" + place.name)) return place.name;
  std::vector<std::string> names = regularFiles(place.directory);
  std::sort(names.begin(), names.end());
  std::string wanted = upper(place.name);
  for (const std::string& name : names) {
    if (upper(name) == wanted) return name;
  }
  return {};
}

void DiskFiles::makeDirectory(const Place& place) const {
  std::error_code error;
  std::filesystem::create_directories(place.directory, error);
  if (error) raiseDiskError(place.directory, "make the directory", error.value());
}

std::string DiskFiles::read(std::string_view name, std::size_t mostBytes) {
  Place where = place(name);
  std::string onDisk = findOnDisk(where);
  if (onDisk.empty()) {
    throw ZekoError(ERR_FILE_NOT_FOUND, std::string(name) + ": not found");
  }
  int fd = ::open((where.directory + "/" + onDisk).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) raiseDiskError(name, "read", errno);
  struct stat info {};
  if (::fstat(fd, &info) == 0 && info.st_size > 0) {
    try {
      checkFileSize(name, static_cast<std::size_t>(info.st_size), mostBytes);
    } catch (const FileError&) {
      ::close(fd);
      throw;
    }
  }
  std::string contents;
  char chunk[8192];
  for (;;) {
    // A file that grows while it is read is held to the bound all the same.
    if (contents.size() > mostBytes) {
      ::close(fd);
      checkFileSize(name, contents.size(), mostBytes);
    }
    ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      int error = errno;
      ::close(fd);
      raiseDiskError(name, "read", error);
    }
    if (got == 0) break;
    contents.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return contents;
}

bool DiskFiles::exists(std::string_view name) {
  return !findOnDisk(place(name)).empty();
}

void DiskFiles::write(std::string_view name, std::string_view contents) {
  Place where = place(name);
  makeDirectory(where);
  std::string onDisk = findOnDisk(where);
  if (onDisk.empty()) onDisk = where.name;
  std::string target = where.directory + "/" + onDisk;
  std::string temporary = where.directory + "/." + onDisk + std::string(TEMPORARY_SUFFIX);
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) raiseDiskError(name, "write", errno);
  int error = writeAll(fd, contents) && ::fsync(fd) == 0 ? 0 : failure();
  if (::close(fd) != 0 && error == 0) error = failure();
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = failure();
  if (error != 0) {
    ::unlink(temporary.c_str());
    raiseDiskError(name, "write", error);
  }
  syncDirectory(where.directory);
}

void DiskFiles::append(std::string_view name, std::string_view contents) {
  Place where = place(name);
  makeDirectory(where);
  std::string onDisk = findOnDisk(where);
  if (onDisk.empty()) onDisk = where.name;
  int fd = ::open((where.directory + "/" + onDisk).c_str(),
                  O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) raiseDiskError(name, "append to", errno);
  struct stat before {};
  const bool sized = ::fstat(fd, &before) == 0;
  int error = writeAll(fd, contents) && ::fsync(fd) == 0 ? 0 : failure();
  if (error != 0 && sized && ::ftruncate(fd, before.st_size) == 0) ::fsync(fd);
  if (::close(fd) != 0 && error == 0) error = failure();
  if (error != 0) raiseDiskError(name, "append to", error);
}

void DiskFiles::renameFile(std::string_view from, std::string_view to) {
  Place was = place(from);
  Place becomes = place(to);
  std::string onDisk = findOnDisk(was);
  if (onDisk.empty()) {
    throw ZekoError(ERR_FILE_NOT_FOUND, std::string(from) + ": not found");
  }
  if (!findOnDisk(becomes).empty()) raiseDiskError(to, "take the name", EEXIST);
  if (::rename((was.directory + "/" + onDisk).c_str(),
               (becomes.directory + "/" + becomes.name).c_str()) != 0)
    raiseDiskError(from, "rename", errno);
  syncDirectory(becomes.directory);
}

void DiskFiles::remove(std::string_view name) {
  Place where = place(name);
  std::string onDisk = findOnDisk(where);
  if (onDisk.empty()) {
    throw ZekoError(ERR_FILE_NOT_FOUND, std::string(name) + ": not found");
  }
  if (::unlink((where.directory + "/" + onDisk).c_str()) != 0) {
    raiseDiskError(name, "delete", errno);
  }
}

std::vector<std::string> DiskFiles::list(std::string_view pattern) {
  Place where = place(pattern);
  std::vector<std::string> found;
  for (std::string& name : regularFiles(where.directory)) {
    bool plain = name.front() != '.' && name.find('\\') == std::string::npos &&
                 std::none_of(name.begin(), name.end(), isControl);
    if (plain && matchesFilePattern(name, where.name)) found.push_back(std::move(name));
  }
  std::sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
    std::string ua = upper(a), ub = upper(b);
    return ua != ub ? ua < ub : a < b;
  });
  return found;
}

}  // namespace zeko
