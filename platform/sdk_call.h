#pragma once
#include "platform/host.h"

// The game's calls into the application around it (analytics, quit prompt, score, level events).
// Main thread only. Without a host every call does nothing.
class SDKCall {
  public:
    // The host is not owned; pass nullptr to remove it. The calling thread becomes the main thread
    // that the host's music commands are delivered on.
    static void setHost(platform::Host* host);
    static platform::Host* host();

    static void openQuitAlert();
    static void SceneEnter(const char* name);
    static void SceneExit(const char* name);
    static void CountStatistics(const char* event);
    // The value goes to the host as decimal text, flagged as a number.
    static void CalcStatistics(const char* event, int value);
    static void CalcStatisticsStr(const char* event, const char* value);
    static void LevelStart(int stage);
    static void LevelOver(int stage, bool won);
    static void submitScore(int score);

    // The host's music switch: unmutes (true) or mutes the background music and remembers what
    // the host said for the player profile.
    static void setBackgroundMusic(bool on);
};
