// The scripted run's keyboard and the names of its keys.
#include "headless/script_keyboard.h"

#include <array>
#include <cctype>
#include <utility>

namespace zeko {

namespace {

std::string lowerCase(std::string_view text) {
  std::string out(text);
  // The cast matters because a plain char may be signed, and passing std::tolower a negative value
  // is undefined.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// "f1" .. "f10" after the prefix: the number, or 0.
int functionKeyNumber(std::string_view name, std::string_view prefix) {
  if (name.substr(0, prefix.size()) != prefix) return 0;
  const std::string_view rest = name.substr(prefix.size());
  // A name with another prefix still in front stops here: "shift-f1" tried with the empty prefix
  // begins with 's'. A lone "f" fails on its length.
  if (rest.size() < 2 || rest[0] != 'f') return 0;
  int n = 0;
  for (char c : rest.substr(1)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    n = n * 10 + (c - '0');
  }
  // "f0" and "f11" give 0, which the caller reads as not a function key.
  return n >= 1 && n <= 10 ? n : 0;
}

// "a" .. "z" after the prefix: the letter's index, or -1.
int letterAfter(std::string_view name, std::string_view prefix) {
  // The exact length keeps longer names out: "ctrl-pgup" is not taken for ctrl-p.
  if (name.size() != prefix.size() + 1 || name.substr(0, prefix.size()) != prefix) return -1;
  const char c = name.back();
  return c >= 'a' && c <= 'z' ? c - 'a' : -1;
}

}  // namespace

std::string ScriptKeyboard::inkey() {
  // An empty string means that no key is waiting, so a caller can poll without blocking.
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

std::optional<std::string> keyTextForName(std::string_view name) {
  // Tested before the name is lowered, so "Q" stays a capital. std::isgraph refuses the blank,
  // which a script therefore has to write as "space".
  if (name.size() == 1 && std::isgraph(static_cast<unsigned char>(name[0]))) {
    return std::string(name);
  }
  const std::string n = lowerCase(name);
  // The size has to match the rows: with fewer rows the array would be filled up with null names,
  // and the comparison below would read through a null pointer.
  static const std::array<std::pair<const char*, std::string>, 27> NAMED = {{
      {"enter", "\r"},
      {"esc", "\x1b"},
      {"backspace", "\b"},
      {"tab", "\t"},
      {"space", " "},
      {"up", extendedKey(scan::UP)},
      {"down", extendedKey(scan::DOWN)},
      {"left", extendedKey(scan::LEFT)},
      {"right", extendedKey(scan::RIGHT)},
      {"pgup", extendedKey(scan::PGUP)},
      {"pgdn", extendedKey(scan::PGDN)},
      {"home", extendedKey(scan::HOME)},
      {"end", extendedKey(scan::END)},
      {"ins", extendedKey(scan::INS)},
      {"del", extendedKey(scan::DEL)},
      {"ctrl-pgup", extendedKey(scan::CTRL_PGUP)},
      {"ctrl-pgdn", extendedKey(scan::CTRL_PGDN)},
      {"ctrl-left", extendedKey(scan::CTRL_LEFT)},
      {"ctrl-right", extendedKey(scan::CTRL_RIGHT)},
      {"ctrl-end", extendedKey(scan::CTRL_END)},
      {"ctrl-home", extendedKey(scan::CTRL_HOME)},
      {"shift-up", std::string(1, SHIFT_UP)},
      {"shift-down", std::string(1, SHIFT_DOWN)},
      {"shift-left", std::string(1, SHIFT_LEFT)},
      {"shift-right", std::string(1, SHIFT_RIGHT)},
      {"shift-home", std::string(1, SHIFT_HOME)},
      {"shift-end", std::string(1, SHIFT_END)},
  }};
  for (const auto& [keyName, text] : NAMED) {
    if (n == keyName) return text;
  }
  // Each prefix is paired with the code of its F1 only, so the ten codes of a group have to be
  // consecutive.
  static constexpr std::pair<const char*, char> FUNCTION_KEYS[] = {
      {"", scan::F1}, {"shift-", scan::SHIFT_F1}, {"ctrl-", scan::CTRL_F1}, {"alt-", scan::ALT_F1}};
  for (const auto& [prefix, first] : FUNCTION_KEYS) {
    if (const int f = functionKeyNumber(n, prefix)) {
      // For "shift-f3", f is 3 and the code is SHIFT_F1 + 2.
      return extendedKey(static_cast<char>(first + f - 1));
    }
  }
  if (const int letter = letterAfter(n, "ctrl-"); letter >= 0) {
    // Control codes count from 1: ctrl-a has index 0 and gives character 1, ctrl-q has index 16
    // and gives 17.
    return std::string(1, static_cast<char>(letter + 1));
  }
  if (const int letter = letterAfter(n, "alt-"); letter >= 0) {
    // Looked up, not computed, so ALT_LETTER has to be in alphabetical order: alt-c reads entry 2.
    return extendedKey(scan::ALT_LETTER[letter]);
  }
  return std::nullopt;
}

}  // namespace zeko
