// Reading a text file the way the program always has: whole lines, comma-separated fields and
// numbers, raising error 62 when a read runs past the end.
#pragma once

#include <cstddef>
#include <string>

namespace zeko {

// How lines end. Every line end counts in most files; the station's record files (backup, track
// history, beacon log) are written with CR LF, and in one that holds a CR LF a line feed alone is
// a byte of the record it stands in: files written before heard control bytes were marked hold
// such records.
enum class LineEnds { ANY, CR_LF_RECORDS };

class TextFileReader {
 public:
  // A DOS end-of-file mark (ctrl-Z) ends the text where it begins a line or where only such
  // marks follow it; one inside a line is a byte of that line.
  explicit TextFileReader(std::string contents, LineEnds ends = LineEnds::ANY);

  bool atEnd() const;
  // The number of the line the next read starts on, from 1: what an error names.
  int lineNumber() const;
  // The rest of the current line, without its line end (CR LF or LF).
  std::string lineInput();
  // One field: leading blanks skipped (an empty line is an empty field); a quoted field runs to its
  // closing quote, any other to the next comma or line end, trailing blanks dropped. A comma leaves
  // the rest of the line for the next field.
  std::string inputField();
  // One number: a field read the forgiving way, empty lines passed over; a blank also ends it.
  double inputNumber();
  // Whether what inputNumber reads next starts as a number does (a digit, a sign, a point), is
  // an empty item, or nothing is left: false for text where a number should stand.
  bool numberFollows() const;

 private:
  void skipBlanks();
  void endField();
  std::string text_;
  std::size_t at_ = 0;
  // A line feed alone does not end a line read whole.
  bool loneLineFeedKept_ = false;
};

}  // namespace zeko
