// The keyboard as the station reads it: one key without waiting, as one character, or as
// character 0 followed by the scan code for keys that have no character.
#pragma once

#include <string>

namespace zeko {

// Scan codes of the keys the station binds (second character after a 0).
namespace scan {
constexpr char F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67,
               F10 = 68;
constexpr char HOME = 71, UP = 72, PGUP = 73, LEFT = 75, RIGHT = 77, END = 79, DOWN = 80, PGDN = 81,
               INS = 82, DEL = 83;
constexpr char SHIFT_F1 = 84, SHIFT_F10 = 93;  // Shift-F1 .. Shift-F10 are 84 .. 93
constexpr char CTRL_F1 = 94, ALT_F1 = 104;
constexpr char CTRL_LEFT = 115, CTRL_RIGHT = 116, CTRL_END = 117, CTRL_PGDN = 118, CTRL_HOME = 119;
constexpr char CTRL_PGUP = static_cast<char>(132);
// F11 and F12, which the station's own commands leave alone (a replay takes them).
constexpr char F11 = static_cast<char>(133), F12 = static_cast<char>(134);
constexpr char SHIFT_F11 = static_cast<char>(135), SHIFT_F12 = static_cast<char>(136);
// Alt-letters: the scan code of the letter key.
constexpr char ALT_Q = 16, ALT_W = 17, ALT_E = 18, ALT_R = 19, ALT_T = 20, ALT_Y = 21, ALT_U = 22,
               ALT_I = 23, ALT_O = 24, ALT_P = 25, ALT_A = 30, ALT_S = 31, ALT_D = 32, ALT_F = 33,
               ALT_G = 34, ALT_H = 35, ALT_J = 36, ALT_K = 37, ALT_L = 38, ALT_Z = 44, ALT_X = 45,
               ALT_C = 46, ALT_V = 47, ALT_B = 48, ALT_N = 49, ALT_M = 50;
// Alt-A .. Alt-Z in the order of the alphabet.
constexpr char ALT_LETTER[26] = {ALT_A, ALT_B, ALT_C, ALT_D, ALT_E, ALT_F, ALT_G, ALT_H, ALT_I,
                                 ALT_J, ALT_K, ALT_L, ALT_M, ALT_N, ALT_O, ALT_P, ALT_Q, ALT_R,
                                 ALT_S, ALT_T, ALT_U, ALT_V, ALT_W, ALT_X, ALT_Y, ALT_Z};
}  // namespace scan

// Shift with an arrow, Home or End gives the keypad's digit, as with NumLock off.
constexpr char SHIFT_UP = '8', SHIFT_DOWN = '2', SHIFT_LEFT = '4', SHIFT_RIGHT = '6',
               SHIFT_HOME = '7', SHIFT_END = '1';

// The key text of a key that has no character: character 0, then the scan code.
inline std::string extendedKey(char scanCode) {
  return std::string(1, '\0') + scanCode;
}

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The next key, or the empty text when none is waiting. Never waits.
  virtual std::string inkey() = 0;
};

}  // namespace zeko
