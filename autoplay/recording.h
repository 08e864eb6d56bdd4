#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"

namespace autoplay {

// What the save held when a recorded game started: enough to start the same game again elsewhere.
struct ProfileSnapshot {
    int money = 0;
    int progress = 1;
    int topMoney = 0;
    int newPlayer = 0;
    int selectTank = 0;
    int weaponLevels[9] = {};
    int skillCounts[3] = {};
    int tankUnlock[3] = {};
    // The daily sign-in and the lottery spins (the home screen's award depends on them): last sign-in
    // year and day of the year, sign-ins in a row, held spins, the free spin.
    int signIn[5] = {2014, 1, 0, 0, 1};

    // Reads the registered records; false (with a log line) when one is missing.
    bool capture();
    // Writes the values through the records' own setters, so the save stays valid.
    bool apply() const;
    bool operator==(const ProfileSnapshot&) const = default;
};

// One input event, delivered after `tick` ticks of the run and before the next one.
struct InputEvent {
    enum Kind : char { Began = 'b', Moved = 'm', Ended = 'e', Cancelled = 'c', Back = 'k' };
    uint64_t tick = 0;
    Kind kind = Began;
    int id = 0;
    eng::Vec2 at;
    bool operator==(const InputEvent&) const = default;
};

// The state hash after `tick` ticks.
struct StateCheck {
    uint64_t tick = 0;
    uint64_t hash = 0;
    bool operator==(const StateCheck&) const = default;
};

// A recorded run: how the game was started, every input with its tick, and the state hash every
// second of game time. Stored as text, floats in hexadecimal so they come back bit for bit.
struct Recording {
    static constexpr int kCheckInterval = 60;

    uint64_t seed = 0;
    int stage = 1;  // 1-based; ignored in unlimited mode
    bool unlimited = false;
    // A campaign from the home screen (mode campaign), and the moment its calendar stands at.
    bool campaign = false;
    int64_t clock = 0;
    ProfileSnapshot profile;
    std::vector<InputEvent> events;
    std::vector<StateCheck> checks;
    uint64_t ticks = 0;      // length of the run
    std::string finalState;  // the game state name at the end

    bool save(const std::string& path, std::string* error) const;
    static std::optional<Recording> load(const std::string& path, std::string* error);
    std::string toText() const;
    static std::optional<Recording> fromText(const std::string& text, std::string* error);
};

}  // namespace autoplay
