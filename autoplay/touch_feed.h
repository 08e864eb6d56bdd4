#pragma once
#include <cstdint>
#include <vector>

#include "autoplay/recording.h"
#include "engine/base/math.h"

namespace autoplay {

// The one way the autoplay reaches the game: touches and the back key handed to the engine's input
// dispatcher, as a finger and a phone's key would. Every event can be kept for a recording.
class TouchFeed {
  public:
    // Ticks the run has done; events are stamped with it.
    void setTick(uint64_t tick) { tick_ = tick; }
    uint64_t tick() const { return tick_; }
    // When set, every event is appended there.
    void recordInto(std::vector<InputEvent>* events) { record_ = events; }

    void began(int id, eng::Vec2 at);
    void moved(int id, eng::Vec2 at);
    void ended(int id, eng::Vec2 at);
    void cancelled(int id, eng::Vec2 at);
    void backKey();
    // A finger down and up at one place.
    void tap(int id, eng::Vec2 at);

    // Delivers an event as recorded.
    void deliver(const InputEvent& e);

  private:
    void send(InputEvent::Kind kind, int id, eng::Vec2 at);

    uint64_t tick_ = 0;
    std::vector<InputEvent>* record_ = nullptr;
};

}  // namespace autoplay
