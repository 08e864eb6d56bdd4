#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

// The game's keys, whatever sends them: the keyboard, a gamepad's buttons or its stick.
enum class GameKey : uint8_t { Left, Right, Up, Down, Confirm, Pause, Skill1, Skill2, Skill3, Count };

// Which device holds a key; a key is held while any of them holds it.
enum class KeySource : uint8_t { Keyboard = 1, PadButton = 2, PadStick = 4 };

// Held keys, and the presses since the game last took them (read once per tick, so fixed-tick logic
// sees every press however the frames fall).
class KeyState {
  public:
    // A press from a source; a repeated press (key repeat) queues again, holding stays one hold.
    void press(GameKey key, KeySource source);
    void release(GameKey key, KeySource source);
    bool held(GameKey key) const { return holders_[index(key)] != 0; }
    std::vector<GameKey> takePresses();
    // Everything let go and forgotten (focus loss, reset).
    void clear();

  private:
    static std::size_t index(GameKey key) { return static_cast<std::size_t>(key); }
    std::array<uint8_t, static_cast<std::size_t>(GameKey::Count)> holders_{};
    std::vector<GameKey> presses_;
};

}  // namespace eng
