// Writing and reading PNG snapshots with libpng's simplified interface: a palette picture of
// the 16 EGA colours out, any PNG in, its pixels mapped back to colour numbers.
#include "host/png.h"

#include <png.h>

#include <stdexcept>

#include "platform/palette.h"

namespace zeko {

static_assert(sizeof(Rgb) == 3, "the palette is handed to libpng as packed RGB");

void writePng(const Screen& screen, const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = Screen::WIDTH;
  image.height = static_cast<png_uint_32>(screen.height());
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = EGA_PALETTE.size();
  if (!png_image_write_to_file(&image, path.c_str(), 0, screen.pixels(), Screen::WIDTH,
                               EGA_PALETTE.data())) {
    const std::string why = image.message;
    png_image_free(&image);
    throw std::runtime_error("cannot write picture " + path + ": " + why);
  }
}

std::string pngBytes(const std::uint8_t* colours, int width, int height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = EGA_PALETTE.size();
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, colours, width, EGA_PALETTE.data()))
    throw std::runtime_error(std::string("cannot make a picture: ") + image.message);
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, colours, width,
                                 EGA_PALETTE.data()))
    throw std::runtime_error(std::string("cannot make a picture: ") + image.message);
  bytes.resize(size);
  return bytes;
}

PngPicture readPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    throw std::runtime_error("cannot read picture " + path + ": " + image.message);
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<Rgb> rgb(static_cast<std::size_t>(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    const std::string why = image.message;
    png_image_free(&image);
    throw std::runtime_error("cannot read picture " + path + ": " + why);
  }
  PngPicture picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.colours.reserve(rgb.size());
  for (const Rgb& pixel : rgb) {
    std::size_t number = 0;
    while (number < EGA_PALETTE.size() && !(EGA_PALETTE[number] == pixel)) ++number;
    if (number == EGA_PALETTE.size()) {
      throw std::runtime_error("picture " + path + " holds a colour outside the EGA palette");
    }
    picture.colours.push_back(static_cast<std::uint8_t>(number));
  }
  return picture;
}

}  // namespace zeko
