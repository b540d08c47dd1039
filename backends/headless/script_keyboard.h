// The scripted run's keyboard: a queue of key texts the script pressed, read one at a time,
// and the key names a script uses for keys that have no printable character.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keyboard.h"

namespace zeko {

class ScriptKeyboard : public Keyboard {
 public:
  std::string inkey() override;
  void press(std::string keyText) { keys_.push_back(std::move(keyText)); }
  bool empty() const { return keys_.empty(); }

 private:
  std::deque<std::string> keys_;
};

// The key text of a key name: one printable character stands for itself; "enter", "f3",
// "shift-f1", "ctrl-q", "alt-c", "ctrl-pgup", "shift-up" … (any case) for the others.
std::optional<std::string> keyTextForName(std::string_view name);

}  // namespace zeko
