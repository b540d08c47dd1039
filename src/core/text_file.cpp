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

TextFileReader::TextFileReader(std::string contents) : text_(std::move(contents)) {
  // A DOS end-of-file mark ends the text.
  const auto eof = text_.find('\x1a');
  if (eof != std::string::npos) text_.resize(eof);
}

bool TextFileReader::atEnd() const {
  return at_ >= text_.size();
}

int TextFileReader::lineNumber() const {
  int line = 1;
  for (std::size_t i = 0; i < at_ && i < text_.size(); ++i) {
    if (text_[i] == '\n' || (text_[i] == '\r' && (i + 1 >= text_.size() || text_[i + 1] != '\n')))
      ++line;
  }
  return line;
}

std::string TextFileReader::lineInput() {
  if (atEnd()) throw ZekoError(ERR_INPUT_PAST_END);
  const std::size_t start = at_;
  while (at_ < text_.size() && !isLineEnd(text_[at_])) ++at_;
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
  if (i >= text_.size()) return true;
  const char c = text_[i];
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == ',';
}

double TextFileReader::inputNumber() {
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
  while (at_ < text_.size() && text_[at_] != ',' && text_[at_] != ' ' && text_[at_] != '\t' &&
         !isLineEnd(text_[at_]))
    ++at_;
  const double value = readNumber(text_.substr(start, at_ - start));
  endField();
  return value;
}

}  // namespace zeko
