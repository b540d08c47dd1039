// Where the window puts the picture: the largest 4:3 rectangle that fits, centred.
#include <gtest/gtest.h>

#include "sdl/sdl_window.h"

namespace zeko {
namespace {

TEST(WindowPicture, IsLetterboxedAtFourToThree) {
  struct Case {
    int w, h;
    SDL_Rect picture;
  } cases[] = {
      {960, 720, {0, 0, 960, 720}},
      {1280, 720, {160, 0, 960, 720}},
      {800, 1000, {0, 200, 800, 600}},
      {643, 480, {1, 0, 640, 480}},
      {1, 1, {0, 0, 1, 0}},
  };
  for (const auto& c : cases) {
    const SDL_Rect r = pictureRect(c.w, c.h);
    EXPECT_EQ(r.x, c.picture.x) << c.w << "x" << c.h;
    EXPECT_EQ(r.y, c.picture.y) << c.w << "x" << c.h;
    EXPECT_EQ(r.w, c.picture.w) << c.w << "x" << c.h;
    EXPECT_EQ(r.h, c.picture.h) << c.w << "x" << c.h;
  }
}

}  // namespace
}  // namespace zeko
