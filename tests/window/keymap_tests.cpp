// The window's keyboard: SDL key presses and typed text as the PC key texts the station reads.
#include <gtest/gtest.h>

#include "sdl/sdl_keys.h"

namespace zeko {
namespace {

TEST(WindowKeys, KeyPressesGiveThePcKeyTexts) {
  const std::string nul(1, '\0');
  const Uint16 none = KMOD_NONE, shift = KMOD_LSHIFT, ctrl = KMOD_LCTRL, alt = KMOD_LALT,
               num = KMOD_NUM;
  struct Case {
    SDL_Keycode key;
    Uint16 mod;
    std::string text;
  } cases[] = {
      // Characters come as typed text, not from the key press.
      {SDLK_a, none, ""},
      {SDLK_a, shift, ""},
      {SDLK_1, none, ""},
      {SDLK_SPACE, none, ""},
      {SDLK_a, ctrl, "\x01"},
      {SDLK_q, ctrl, "\x11"},
      {SDLK_z, ctrl | shift, "\x1a"},
      {SDLK_a, alt, nul + "\x1e"},
      {SDLK_c, alt, nul + "."},
      {SDLK_m, KMOD_RALT, nul + "2"},
      {SDLK_q, KMOD_RALT | KMOD_MODE, ""},  // AltGr types a character
      {SDLK_RETURN, none, "\r"},
      {SDLK_KP_ENTER, none, "\r"},
      {SDLK_ESCAPE, none, "\x1b"},
      {SDLK_BACKSPACE, none, "\b"},
      {SDLK_TAB, none, "\t"},
      {SDLK_F1, none, nul + ";"},
      {SDLK_F3, none, nul + "="},
      {SDLK_F10, none, nul + "D"},
      {SDLK_F1, shift, nul + "T"},
      {SDLK_F2, shift, nul + "U"},
      {SDLK_F1, ctrl, nul + "^"},
      {SDLK_F1, alt, nul + "h"},
      {SDLK_UP, none, nul + "H"},
      {SDLK_DOWN, none, nul + "P"},
      {SDLK_LEFT, none, nul + "K"},
      {SDLK_RIGHT, none, nul + "M"},
      {SDLK_HOME, none, nul + "G"},
      {SDLK_END, none, nul + "O"},
      {SDLK_PAGEUP, none, nul + "I"},
      {SDLK_PAGEDOWN, none, nul + "Q"},
      {SDLK_INSERT, none, nul + "R"},
      {SDLK_DELETE, none, nul + "S"},
      {SDLK_PAGEUP, ctrl, nul + "\x84"},
      {SDLK_PAGEDOWN, ctrl, nul + "v"},
      {SDLK_LEFT, ctrl, nul + "s"},
      {SDLK_RIGHT, ctrl, nul + "t"},
      {SDLK_END, ctrl, nul + "u"},
      {SDLK_UP, shift, "8"},
      {SDLK_DOWN, shift, "2"},
      {SDLK_LEFT, shift, "4"},
      {SDLK_RIGHT, shift, "6"},
      {SDLK_HOME, shift, "7"},
      {SDLK_END, shift, "1"},
      // The keypad with NumLock off is the cursor keys, Shift giving its digits; with NumLock
      // on its digits come as typed text.
      {SDLK_KP_8, none, nul + "H"},
      {SDLK_KP_8, shift, "8"},
      {SDLK_KP_3, ctrl, nul + "v"},
      {SDLK_KP_PERIOD, none, nul + "S"},
      {SDLK_KP_8, num, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(keyTextForKeyDown(c.key, c.mod), c.text)
        << SDL_GetKeyName(c.key) << " with modifiers " << c.mod;
  }
}

TEST(WindowKeys, TypedTextBecomesThePcCharacterSet) {
  EXPECT_EQ(keyTextForTypedText("a"), "a");
  EXPECT_EQ(keyTextForTypedText("N0CALL/7"), "N0CALL/7");
  EXPECT_EQ(keyTextForTypedText("°"), "\xF8");
  EXPECT_EQ(keyTextForTypedText("ü½"), "\x81\xAB");
  EXPECT_EQ(keyTextForTypedText("€x"), "x");  // the PC has no euro sign
}

}  // namespace
}  // namespace zeko
