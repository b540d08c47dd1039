// Reading a text file the way the program always has.
#include "core/text_file.h"

#include "core/text.h"
#include "platform/error.h"

namespace zeko {

namespace {

bool isLineEnd(char c) {
  return c == '\r' || c == '\n';
}

}  // namespace

TextFileReader::TextFileReader(std::string contents, LineEnds ends) : text_(std::move(contents)) {
  constexpr char END_OF_FILE = '\x1a';
  for (auto mark = text_.find(END_OF_FILE); mark != std::string::npos;
       mark = text_.find(END_OF_FILE, mark + 1)) {
    // An end mark in the middle of a line stays as data unless nothing but end marks follows: in
    // "A", mark, "B", CR, LF, mark, the first is kept and the text is cut at the second.
    const bool lineStart = mark == 0 || isLineEnd(text_[mark - 1]);
    if (lineStart || text_.find_first_not_of(END_OF_FILE, mark) == std::string::npos) {
      text_.resize(mark);
      break;
    }
  }
  // Decided after the cut, so a CR LF pair beyond the end mark has no say.
  loneLineFeedKept_ = ends == LineEnds::CR_LF_RECORDS && text_.find("\r\n") != std::string::npos;
}

bool TextFileReader::atEnd() const {
  return at_ >= text_.size();
}

int TextFileReader::lineNumber() const {
  int line = 1;
  for (std::size_t i = 0; i < at_ && i < text_.size(); ++i) {
    // A CR LF pair counts once, at its LF; a lone CR or LF counts by itself.
    if (text_[i] == '\n' || (text_[i] == '\r' && (i + 1 >= text_.size() || text_[i + 1] != '\n')))
      ++line;
  }
  return line;
}

std::string TextFileReader::lineInput() {
  if (atEnd()) throw ZekoError(ERR_INPUT_PAST_END);
  const std::size_t start = at_;
  // With lone line feeds kept, "a", LF, "b", CR LF is one line holding the LF; otherwise it is
  // two.
  while (at_ < text_.size() && text_[at_] != '\r' && (loneLineFeedKept_ || text_[at_] != '\n'))
    ++at_;
  std::string line = text_.substr(start, at_ - start);
  if (at_ < text_.size() && text_[at_] == '\r') ++at_;
  if (at_ < text_.size() && text_[at_] == '\n') ++at_;
  return line;
}

void TextFileReader::skipBlanks() {
  while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
}

// Steps over what ends a field: blanks, then one comma or one line end.
void TextFileReader::endField() {
  skipBlanks();
  if (at_ >= text_.size()) return;
  // Only one comma is taken, so "a,,b" gives "a", an empty field and "b".
  if (text_[at_] == ',') {
    ++at_;
  } else if (text_[at_] == '\r') {
    ++at_;
    if (at_ < text_.size() && text_[at_] == '\n') ++at_;
  } else if (text_[at_] == '\n') {
    ++at_;
  }
}

std::string TextFileReader::inputField() {
  if (atEnd()) throw ZekoError(ERR_INPUT_PAST_END);
  skipBlanks();
  std::string field;
  // If the blanks ran to the end, this reads the string's terminating null and the field comes out
  // empty.
  if (text_[at_] == '"') {
    const std::size_t start = ++at_;
    while (at_ < text_.size() && text_[at_] != '"' && !isLineEnd(text_[at_])) ++at_;
    field = text_.substr(start, at_ - start);
    if (at_ < text_.size() && text_[at_] == '"') ++at_;
  } else {
    const std::size_t start = at_;
    while (at_ < text_.size() && text_[at_] != ',' && !isLineEnd(text_[at_])) ++at_;
    field = rtrim(text_.substr(start, at_ - start));
  }
  endField();
  return field;
}

bool TextFileReader::numberFollows() const {
  std::size_t i = at_;
  while (i < text_.size() && (text_[i] == ' ' || text_[i] == '\t' || isLineEnd(text_[i]))) ++i;
  // At the end the answer is true, so inputNumber goes on to raise the past-end error itself.
  if (i >= text_.size()) return true;
  const char c = text_[i];
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == ',';
}

double TextFileReader::inputNumber() {
  // Empty lines before a number are passed over, whereas inputField returns an empty field for
  // one.
  while (!atEnd()) {
    skipBlanks();
    if (at_ < text_.size() && isLineEnd(text_[at_])) {
      ++at_;
      continue;
    }
    break;
  }
  if (atEnd()) throw ZekoError(ERR_INPUT_PAST_END);
  const std::size_t start = at_;
  // A blank also ends a number, so "12 34" reads as 12, then 34; an empty or non-numeric field
  // gives 0.
  while (at_ < text_.size() && text_[at_] != ',' && text_[at_] != ' ' && text_[at_] != '\t' &&
         !isLineEnd(text_[at_]))
    ++at_;
  const double value = readNumber(text_.substr(start, at_ - start));
  endField();
  return value;
}

}  // namespace zeko
