// The log file: turned over at each start, bounded, fed by the streams it copies.
#include "host/diagnostic_log.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <system_error>

namespace zeko {

namespace fs = std::filesystem;

// A stream buffer that writes to the stream's own buffer and to the log file, while the file
// has room; the line that would pass the bound is replaced by one saying so.
class DiagnosticLog::Copy : public std::streambuf {
 public:
  Copy(std::streambuf* original, std::ofstream& file, std::size_t& left)
      : original_(original), file_(file), left_(left) {}

 protected:
  int overflow(int c) override {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    const std::streamsize written = original_->sputn(text, count);
    toFile(text, static_cast<std::size_t>(count));
    return written;
  }
  int sync() override {
    file_.flush();
    return original_->pubsync();
  }

 private:
  void toFile(const char* text, std::size_t count) {
    if (!file_.is_open() || left_ == 0) return;
    if (left_ < FULL.size() || count > left_ - FULL.size()) {
      file_.write(FULL.data(), static_cast<std::streamsize>(std::min(FULL.size(), left_)));
      left_ = 0;
    } else {
      file_.write(text, static_cast<std::streamsize>(count));
      left_ -= count;
    }
    // A run can end without a word (a crash, a kill): what is written is in the file.
    if (count > 0 && text[count - 1] == '\n') file_.flush();
  }

  static constexpr std::string_view FULL =
      "\nzeko: the log is full; what follows is on stderr only\n";
  std::streambuf* original_;
  std::ofstream& file_;
  std::size_t& left_;
};

DiagnosticLog::DiagnosticLog(const fs::path& directory, std::ostream& stream,
                             const std::string& heading, std::size_t bytes, int runsKept)
    : left_(bytes) {
  std::error_code error;
  fs::create_directories(directory, error);
  const fs::path log = directory / LOG_NAME;
  const auto older = [&](int run) { return fs::path(log.string() + "." + std::to_string(run)); };
  fs::remove(older(runsKept), error);
  for (int run = runsKept - 1; run >= 1; --run) fs::rename(older(run), older(run + 1), error);
  fs::rename(log, older(1), error);
  file_.open(log, std::ios::binary | std::ios::trunc);
  if (file_.is_open()) {
    path_ = log;
    file_ << heading << "\n";
    file_.flush();
  }
  alsoCopy(stream);
  if (!file_.is_open()) stream << "zeko: no log file in " << directory.string() << "\n";
}

DiagnosticLog::~DiagnosticLog() {
  for (Copied& c : copied_) {
    c.stream->flush();
    c.stream->rdbuf(c.original);
  }
}

void DiagnosticLog::alsoCopy(std::ostream& stream) {
  if (!file_.is_open()) return;
  Copied c{&stream, stream.rdbuf(), nullptr};
  c.copy = std::make_unique<Copy>(c.original, file_, left_);
  stream.rdbuf(c.copy.get());
  copied_.push_back(std::move(c));
}

}  // namespace zeko
