// SDL key presses and typed text as PC key texts.
#include "sdl/sdl_keys.h"

#include "platform/keyboard.h"
#include "platform/screen.h"

namespace zeko {

namespace {

// With NumLock off the keypad's digits are the cursor keys, as on the PC.
SDL_Keycode keypadAsCursorKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_KP_8:
      return SDLK_UP;
    case SDLK_KP_2:
      return SDLK_DOWN;
    case SDLK_KP_4:
      return SDLK_LEFT;
    case SDLK_KP_6:
      return SDLK_RIGHT;
    case SDLK_KP_7:
      return SDLK_HOME;
    case SDLK_KP_1:
      return SDLK_END;
    case SDLK_KP_9:
      return SDLK_PAGEUP;
    case SDLK_KP_3:
      return SDLK_PAGEDOWN;
    case SDLK_KP_0:
      return SDLK_INSERT;
    case SDLK_KP_PERIOD:
      return SDLK_DELETE;
    default:
      return key;
  }
}

// How each modifier is sent differs: plain and ctrl go out as character 0 and a scan code, while
// shifted goes out alone as a single character.
struct CursorKey {
  SDL_Keycode key;
  char plain;
  char shifted;  // a character, or 0 when Shift changes nothing
  char ctrl;     // a scan code, or 0 when Ctrl changes nothing
};

constexpr CursorKey CURSOR_KEYS[] = {
    {SDLK_UP, scan::UP, SHIFT_UP, 0},
    {SDLK_DOWN, scan::DOWN, SHIFT_DOWN, 0},
    {SDLK_LEFT, scan::LEFT, SHIFT_LEFT, scan::CTRL_LEFT},
    {SDLK_RIGHT, scan::RIGHT, SHIFT_RIGHT, scan::CTRL_RIGHT},
    {SDLK_HOME, scan::HOME, SHIFT_HOME, scan::CTRL_HOME},
    {SDLK_END, scan::END, SHIFT_END, scan::CTRL_END},
    {SDLK_PAGEUP, scan::PGUP, 0, scan::CTRL_PGUP},
    {SDLK_PAGEDOWN, scan::PGDN, 0, scan::CTRL_PGDN},
    {SDLK_INSERT, scan::INS, 0, 0},
    {SDLK_DELETE, scan::DEL, 0, 0},
};

}  // namespace

// Where several modifiers are held, Alt wins over Ctrl and Ctrl over Shift for the function keys
// F1 to F10; letters look at Alt, then Ctrl.
std::string keyTextForKeyDown(SDL_Keycode key, Uint16 modifiers) {
  const bool shift = modifiers & KMOD_SHIFT;
  const bool ctrl = modifiers & KMOD_CTRL;
  // AltGr types characters; only a plain Alt makes Alt keys.
  const bool alt = (modifiers & KMOD_ALT) && !(modifiers & KMOD_MODE);
  // Must come before the table search, since CURSOR_KEYS lists no keypad codes. With NumLock on, a
  // keypad digit matches nothing below and gives the empty text.
  if (!(modifiers & KMOD_NUM)) key = keypadAsCursorKey(key);

  if (key >= SDLK_a && key <= SDLK_z) {
    const int letter = key - SDLK_a;
    if (alt) return extendedKey(scan::ALT_LETTER[letter]);
    // Ctrl-A is character 1 and Ctrl-Z is 25 + 1 = 26. A letter with neither Alt nor Ctrl returns
    // empty here, or it would be entered twice, once more as typed text.
    if (ctrl) return std::string(1, static_cast<char>(letter + 1));
    return {};
  }
  if (key >= SDLK_F1 && key <= SDLK_F10) {
    // Counts from the F1 code of the chosen modifier: Shift-F3 has n = 2 and sends SHIFT_F1 + 2.
    const int n = key - SDLK_F1;
    const char first = alt     ? scan::ALT_F1
                       : ctrl  ? scan::CTRL_F1
                       : shift ? scan::SHIFT_F1
                               : scan::F1;
    return extendedKey(static_cast<char>(first + n));
  }
  if (key == SDLK_F11) return extendedKey(shift ? scan::SHIFT_F11 : scan::F11);
  if (key == SDLK_F12) return extendedKey(shift ? scan::SHIFT_F12 : scan::F12);
  // Modifiers are ignored for these keys, so Shift-Tab is a plain tab.
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "\r";
    case SDLK_ESCAPE:
      return "\x1b";
    case SDLK_BACKSPACE:
      return "\b";
    case SDLK_TAB:
      return "\t";
    default:
      break;
  }
  for (const CursorKey& k : CURSOR_KEYS) {
    if (k.key != key) continue;
    // A 0 falls through to the next choice: Ctrl-Shift-Up sends SHIFT_UP, and Ctrl-Up the plain
    // code.
    if (ctrl && k.ctrl) return extendedKey(k.ctrl);
    if (shift && k.shifted) return std::string(1, k.shifted);
    return extendedKey(k.plain);
  }
  return {};
}

std::string keyTextForTypedText(const char* utf8) {
  int unknown = 0;
  return utf8ToCp437(utf8, unknown);
}

}  // namespace zeko
