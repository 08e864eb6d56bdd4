#pragma once

namespace platform {

// What the host's music commands switch: the game's audio facade registers itself, so the bridge
// needs nothing of the game.
class MusicSwitch {
  public:
    virtual ~MusicSwitch() = default;
    virtual bool backgroundMuted() const = 0;
    virtual void setBackgroundMuted(bool muted) = 0;
};
void SetMusicSwitch(MusicSwitch* target);
MusicSwitch* GetMusicSwitch();

// The host's music commands (the natives musicOn and MusicOff, or the desktop's music key). On the
// main thread they take effect at once; from another thread they wait for RunPendingHostCommands,
// the last command winning.
void HostMusicOn();
void HostMusicOff();

// Marks the calling thread as the game's main thread (SDKCall::setHost does this).
void SetHostMainThread();
bool OnHostMainThread();

// Runs a command that arrived from another thread; the main loop calls this once per tick.
void RunPendingHostCommands();
bool HasPendingHostCommand();

}  // namespace platform
