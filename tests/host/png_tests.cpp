// PNG snapshots: what is written reads back as the same colour numbers, on every geometry.
#include <gtest/gtest.h>

#include <stdexcept>

#include "host/font.h"
#include "host/png.h"
#include "support/test_station.h"

namespace zeko {
namespace {

TEST(PngSnapshot, ReadsBackAsTheFramebuffer) {
  const ScratchFolder dir("png-tests");
  for (VideoMode mode : {VideoMode::EGA_640X350, VideoMode::CGA_640X200_16}) {
    Screen screen;
    loadScreenFonts(screen);
    screen.setMode(mode);
    // Sixteen bars 40 pixels wide: the last, c = 15, runs from x = 600 to 639, so all colour
    // numbers 0 to 15 get drawn.
    for (int c = 0; c < 16; ++c) screen.fillBox(c * 40, 0, c * 40 + 39, 100, c);
    screen.circle(320, 150, 100, 14);
    screen.colour(11, 1);
    screen.locate(20, 3);
    screen.print("ZEKO 3.06 \xF8");
    const std::string path = (dir / "snapshot.png").string();
    // Both modes use the same path, so the second pass must replace the first picture.
    writePng(screen, path);

    const PngPicture picture = readPng(path);
    EXPECT_EQ(picture.width, 640);
    EXPECT_EQ(picture.height, screen.height());
    // Fatal on mismatch, because std::equal below takes its length from the picture alone and
    // would read past the framebuffer if the picture were larger.
    ASSERT_EQ(picture.colours.size(), 640u * screen.height());
    EXPECT_TRUE(std::equal(picture.colours.begin(), picture.colours.end(), screen.pixels()));
  }
}

TEST(PngSnapshot, UnwritableOrUnreadablePathsFail) {
  Screen screen;
  // The folder itself is missing, so this fails even for root, which file permissions would not
  // stop.
  EXPECT_THROW(writePng(screen, "/nonexistent/dir/shot.png"), std::runtime_error);
  EXPECT_THROW(readPng("/nonexistent/dir/shot.png"), std::runtime_error);
}

}  // namespace
}  // namespace zeko
