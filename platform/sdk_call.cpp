/*
 * Turns the game's events into named static calls on the host, each with a JNI signature that must
 * match its argument list. All but the music switch go through call(), which does nothing until
 * setHost has supplied a host. The music switch runs the other way, from the host into the game's
 * audio and player data.
 */
#include "platform/sdk_call.h"

#include <cstdio>

#include "data/player_info_data.h"
#include "engine/base/log.h"
#include "platform/host_music.h"

using platform::HostArg;

namespace {

platform::Host* g_host = nullptr;

constexpr const char* kVoid = "()V";
constexpr const char* kText = "(Ljava/lang/String;)V";
constexpr const char* kEvent = "(Ljava/lang/String;Ljava/lang/String;Z)V";
constexpr const char* kInt = "(I)V";

// Calls the host method; on a missing one logs `missingLog` (when given) and goes on.
void call(const char* method, const char* signature, const platform::HostArgs& args, const char* missingLog) {
    if (!g_host) return;
    // A false result can also mean that the host rejected the signature or could not pass the
    // arguments. Quitting and score submission pass no text, so their failure stays silent here.
    if (!g_host->callStatic(method, signature, args) && missingLog) eng::log("%s", missingLog);
}

}  // namespace

void SDKCall::setHost(platform::Host* host) {
    g_host = host;
    // Happens for a null host too, so removing the host also makes the calling thread the main
    // one.
    platform::SetHostMainThread();
}

platform::Host* SDKCall::host() {
    return g_host;
}

void SDKCall::openQuitAlert() {
    call("openQuitAlert", kVoid, {}, nullptr);
}

void SDKCall::SceneEnter(const char* name) {
    call("startPage", kText, {HostArg::String(name)}, "startPage error");
}

void SDKCall::SceneExit(const char* name) {
    call("endPage", kText, {HostArg::String(name)}, "endPage error");
}

void SDKCall::CountStatistics(const char* event) {
    call("countEvent", kText, {HostArg::String(event)}, "countEvent error");
}

void SDKCall::CalcStatistics(const char* event, int value) {
    // Room for the longest int: "-2147483648" takes 11 characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    call("commitEvent", kEvent, {HostArg::String(event), HostArg::String(text), HostArg::Bool(true)},
         "commitEvent error");
}

void SDKCall::CalcStatisticsStr(const char* event, const char* value) {
    call("commitEvent", kEvent, {HostArg::String(event), HostArg::String(value), HostArg::Bool(false)},
         "commitEvent error");
}

void SDKCall::LevelStart(int stage) {
    call("startLevel", kInt, {HostArg::Int(stage)}, "startlevel error");
}

void SDKCall::LevelOver(int stage, bool won) {
    if (won) {
        call("finishLevel", kInt, {HostArg::Int(stage)}, "finishLevel error");
    } else {
        call("failLevel", kInt, {HostArg::Int(stage)}, "failLevel error");
    }
}

void SDKCall::submitScore(int score) {
    call("submitScore", kInt, {HostArg::Int(score)}, nullptr);
}

void SDKCall::setBackgroundMusic(bool on) {
    if (platform::MusicSwitch* music = platform::GetMusicSwitch()) music->setBackgroundMuted(!on);
    // Recorded even when no switch is registered: 1 for on, 2 for off.
    PlayerInfoData::m_MuteState = on ? 1 : 2;
}
