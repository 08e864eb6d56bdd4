#include "engine/input/key_state.h"

namespace eng {

void KeyState::press(GameKey key, KeySource source) {
    if (key == GameKey::Count) return;
    holders_[index(key)] |= static_cast<uint8_t>(source);
    // A stuck driver could flood the queue; a tick never needs more than a handful.
    if (presses_.size() < 64) presses_.push_back(key);
}

void KeyState::release(GameKey key, KeySource source) {
    if (key == GameKey::Count) return;
    holders_[index(key)] &= static_cast<uint8_t>(~static_cast<uint8_t>(source));
}

std::vector<GameKey> KeyState::takePresses() {
    std::vector<GameKey> out;
    out.swap(presses_);
    return out;
}

void KeyState::clear() {
    holders_.fill(0);
    presses_.clear();
}

}  // namespace eng
