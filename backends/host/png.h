// PNG snapshots of the screen: the framebuffer written as a 16-colour palette picture in the
// EGA colours, and read back as colour numbers so tests can compare a snapshot with the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace zeko {

struct PngPicture {
  int width = 0;
  int height = 0;
  // Colour numbers, row by row.
  std::vector<std::uint8_t> colours;
};

// Raises std::runtime_error naming the file when it cannot be written.
void writePng(const Screen& screen, const std::string& path);
// The picture of colour numbers (width x height, row by row) as the bytes of a PNG file.
std::string pngBytes(const std::uint8_t* colours, int width, int height);
// Raises std::runtime_error when the file cannot be read or holds a colour outside the palette.
PngPicture readPng(const std::string& path);

}  // namespace zeko
