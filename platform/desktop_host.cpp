/*
 * Answers the game's host calls on the desktop. A call is looked up by name and signature, checked
 * against its arguments and logged; depending on the method it is then written to the analytics
 * file or leads to the quit prompt. The same argument formatter serves the log and the file, so
 * both show values alike. The music key does not go through this path but sends its command
 * through the host music functions.
 */
#include "platform/desktop_host.h"

#include <cstdio>
#include <cstring>

#include "engine/app/window_app.h"
#include "engine/base/log.h"
#include "engine/storage/file_utils.h"
#include "platform/host_music.h"

namespace platform {
namespace {

struct Method {
    const char* name;
    const char* signature;
    bool analytics;
};

// A call must match both name and signature. The last column decides whether it also goes to the
// analytics file.
constexpr Method kMethods[] = {
    {"openQuitAlert", "()V", false},
    {"startPage", "(Ljava/lang/String;)V", true},
    {"endPage", "(Ljava/lang/String;)V", true},
    {"countEvent", "(Ljava/lang/String;)V", true},
    {"commitEvent", "(Ljava/lang/String;Ljava/lang/String;Z)V", true},
    {"startLevel", "(I)V", true},
    {"finishLevel", "(I)V", true},
    {"failLevel", "(I)V", true},
    {"submitScore", "(I)V", true},
};

const Method* findMethod(const char* name, const char* signature) {
    for (const Method& m : kMethods) {
        if (std::strcmp(m.name, name) == 0 && std::strcmp(m.signature, signature) == 0) return &m;
    }
    return nullptr;
}

// JSON string body; bytes outside printable ASCII are escaped so every line stays one valid line.
void appendQuoted(std::string& out, const std::string& s) {
    out += '"';
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20 || c >= 0x7f) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", unsigned(c));
            out += esc;
        } else {
            out += char(c);
        }
    }
    out += '"';
}

void appendArg(std::string& out, const HostArg& a) {
    switch (a.kind) {
        case HostArg::Kind::Int:
            out += std::to_string(a.i);
            break;
        case HostArg::Kind::Bool:
            out += a.b ? "true" : "false";
            break;
        case HostArg::Kind::String:
            appendQuoted(out, a.s);
            break;
    }
}

// Opens and closes the file for each line, so nothing is held open between calls. A failure is
// only logged and does not reach the caller.
void appendAnalytics(const std::string& line) {
    std::string path = DesktopHost::analyticsPath();
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f) {
        eng::log("host: cannot open %s", path.c_str());
        return;
    }
    bool ok = std::fputs(line.c_str(), f) >= 0 && std::fputc('\n', f) != EOF;
    // Buffered text may reach the disk only on closing, so a failed close counts as a failed
    // write.
    if (std::fclose(f) != 0) ok = false;
    if (!ok) eng::log("host: cannot write %s", path.c_str());
}

}  // namespace

std::string describeArgs(const HostArgs& args) {
    std::string out;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        appendArg(out, args[i]);
    }
    return out;
}

std::string analyticsLine(const char* method, const HostArgs& args) {
    std::string out = "{\"call\":";
    appendQuoted(out, method);
    out += ",\"args\":[";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) out += ',';
        appendArg(out, args[i]);
    }
    out += "]}";
    return out;
}

DesktopHost::DesktopHost() : quit_([] { eng::requestQuit(); }) {}

// Returns true once the method is found and its arguments fit, even if the analytics line could
// not be written or the player declined to quit.
bool DesktopHost::callStatic(const char* method, const char* signature, const HostArgs& args) {
    if (!method || !signature) return false;
    const Method* m = findMethod(method, signature);
    // The lookup compares only the signature text; the second test compares it with the actual
    // arguments. "startLevel" with "(I)V" and a text argument is found but still refused.
    if (!m || !signatureFits(signature, args)) {
        eng::log("host: no method %s %s", method, signature);
        return false;
    }
    eng::log("host: %s(%s)", method, describeArgs(args).c_str());
    if (m->analytics) appendAnalytics(analyticsLine(method, args));
    if (std::strcmp(method, "openQuitAlert") == 0) askToQuit();
    return true;
}

// Nothing is quit without an explicit yes: a missing hook and a refusal both return early.
void DesktopHost::askToQuit() {
    if (!confirm_) {
        eng::log("host: no window to ask whether to quit");
        return;
    }
    if (!confirm_(kQuitQuestion)) return;
    eng::log("host: quit confirmed");
    if (quit_) quit_();
}

std::string DesktopHost::analyticsPath() {
    return eng::FileUtils::shared().writablePath() + "analytics.log";
}

void DesktopHost::toggleMusic() {
    MusicSwitch* music = GetMusicSwitch();
    // With no switch registered there is no mute state to read, so the off command is sent.
    if (music && music->backgroundMuted()) {
        HostMusicOn();
    } else {
        HostMusicOff();
    }
}

}  // namespace platform
