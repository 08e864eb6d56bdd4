/*
 * Carries music on and off commands to the main thread. A command given there runs at once; one
 * from another thread is stored until the main thread calls RunPendingHostCommands. The mutex
 * guards the stored command and the main thread's id.
 */
#include "platform/host_music.h"

#include <mutex>
#include <optional>
#include <thread>

#include "platform/sdk_call.h"

namespace platform {
namespace {

std::mutex g_mutex;
// Starts as the thread that initialises this variable, until SetHostMainThread names another.
std::thread::id g_mainThread = std::this_thread::get_id();
std::optional<bool> g_pending;
MusicSwitch* g_switch = nullptr;

void deliver(bool on) {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (std::this_thread::get_id() != g_mainThread) {
            // There is one slot, so a later command replaces an earlier one: on followed by off
            // delivers only off.
            g_pending = on;
            return;
        }
    }
    // Called after the lock is released, so code reached from here can use these functions without
    // deadlocking on the mutex.
    SDKCall::setBackgroundMusic(on);
}

}  // namespace

void SetMusicSwitch(MusicSwitch* target) {
    g_switch = target;
}

MusicSwitch* GetMusicSwitch() {
    return g_switch;
}

void HostMusicOn() {
    deliver(true);
}
void HostMusicOff() {
    deliver(false);
}

void SetHostMainThread() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_mainThread = std::this_thread::get_id();
}

bool OnHostMainThread() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return std::this_thread::get_id() == g_mainThread;
}

void RunPendingHostCommands() {
    std::optional<bool> cmd;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (std::this_thread::get_id() != g_mainThread) return;
        // The swap takes the command and empties the slot in one step under the lock, so it is
        // delivered once.
        cmd.swap(g_pending);
    }
    if (cmd) SDKCall::setBackgroundMusic(*cmd);
}

bool HasPendingHostCommand() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_pending.has_value();
}

}  // namespace platform
