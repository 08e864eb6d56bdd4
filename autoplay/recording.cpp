/*
 * Keeps a run as text: the profile it started from, its input events and the state hashes taken
 * along the way. A snapshot is captured from the player records and can be applied to them again.
 * toText and fromText are a matched pair, so the order and number of fields on a line must change
 * in both together. load puts further checks around fromText, for repeated start lines, numbers
 * too large for an int and profile values out of range, and hands back a recording only when they
 * all pass.
 */
#include "autoplay/recording.h"

#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "common/data_pool.h"
#include "data/player_info_data.h"
#include "data/player_weapon_data.h"
#include "data/record_ranges.h"
#include "engine/base/log.h"

namespace autoplay {
namespace {

constexpr const char* kMagic = "ironhail-replay";
// fromText accepts exactly this number, so raising it makes files written before unreadable.
constexpr int kVersion = 1;

PlayerInfoData* info() {
    return dynamic_cast<PlayerInfoData*>(Common::DataPool::GetInstance()->GetData("PlayerInfoData"));
}
PlayerWeaponData* weapons() {
    return dynamic_cast<PlayerWeaponData*>(Common::DataPool::GetInstance()->GetData("PlayerWeaponData"));
}

// Hexadecimal notation holds the float's exact binary value, so a touch position reads back
// without rounding. For example, 1.5 is 0x1.8p+0.
std::string hexFloat(float v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%a", double(v));
    return buf;
}

// The whole word must be consumed, so "1.5x" fails. The empty test is needed because strtof stops
// at the start of an empty string, which is also its end.
bool parseFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size();
}

bool parseU64(const std::string& s, uint64_t& out, int base = 10) {
    // strtoull accepts a minus sign and wraps the value, so "-1" would become the largest 64-bit
    // number.
    if (s.empty() || s[0] == '-') return false;
    char* end = nullptr;
    out = std::strtoull(s.c_str(), &end, base);
    return end == s.c_str() + s.size();
}

// An event's kind is stored in the file as its own character, so this test must pass before
// fromText casts one to InputEvent::Kind.
bool validKind(char c) {
    return c == InputEvent::Began || c == InputEvent::Moved || c == InputEvent::Ended ||
           c == InputEvent::Cancelled || c == InputEvent::Back;
}

}  // namespace

// Both records are looked up before a field is written, so a failed capture leaves the snapshot
// unchanged.
bool ProfileSnapshot::capture() {
    PlayerInfoData* p = info();
    PlayerWeaponData* w = weapons();
    if (!p || !w) {
        eng::log("Autoplay: the player records are not registered");
        return false;
    }
    money = p->m_Money.GetValue();
    progress = p->m_Progress.GetValue();
    topMoney = p->m_TopMoney.GetValue();
    newPlayer = p->m_NewPlayer.GetValue();
    selectTank = w->m_SelectTank;
    for (int i = 0; i < 9; ++i) weaponLevels[i] = w->GetWeaponLevel(i);
    for (int i = 0; i < 3; ++i) skillCounts[i] = w->GetSkillCount(i);
    for (int i = 0; i < 3; ++i) tankUnlock[i] = w->GetTankUnlock(i) ? 1 : 0;
    // These five positions are a fixed layout: apply reads them by the same indexes, and the
    // signin line stores them in this order.
    signIn[0] = p->m_LastSignYear.GetValue();
    signIn[1] = p->m_LastSignDaysInYear.GetValue();
    signIn[2] = p->m_TotalSignTimes.GetValue();
    signIn[3] = p->GetLotteryTime();
    signIn[4] = p->GetFreeLottery();
    return true;
}

bool ProfileSnapshot::apply() const {
    PlayerInfoData* p = info();
    PlayerWeaponData* w = weapons();
    if (!p || !w) {
        eng::log("Autoplay: the player records are not registered");
        return false;
    }
    // The save calls take no value, so each field has to be set before its own call.
    p->m_Money = money;
    p->SaveMoney();
    p->m_Progress = progress;
    p->SaveProgress();
    p->m_TopMoney = topMoney;
    p->SaveTopMoney();
    p->m_NewPlayer = newPlayer;
    p->SaveNewPlayer();
    p->m_LastSignYear = signIn[0];
    p->m_LastSignDaysInYear = signIn[1];
    p->m_TotalSignTimes = signIn[2];
    p->SaveSignData();
    p->SetLotteryTime(PlayerInfoData::SafeInt(signIn[3]));
    p->SetFreeLottery(PlayerInfoData::SafeInt(signIn[4]));
    for (int i = 0; i < 9; ++i) w->SetWeaponLevel(i, weaponLevels[i]);
    for (int i = 0; i < 3; ++i) w->SetSkillCount(i, skillCounts[i]);
    // The snapshot holds unlocks as 0 or 1 so they can be written as plain numbers; here they
    // become bools again.
    for (int i = 0; i < 3; ++i) w->SetTankUnlock(i, tankUnlock[i] != 0);
    w->m_SelectTank = selectTank;
    w->SaveSelectTank();
    return true;
}

std::string Recording::toText() const {
    std::ostringstream out;
    out << kMagic << ' ' << kVersion << '\n';
    out << "seed " << seed << '\n';
    // Campaign is tested first, so it wins if both flags are set. The clock is written for a
    // campaign only.
    if (campaign)
        out << "mode campaign\nclock " << clock << '\n';
    else if (unlimited)
        out << "mode unlimited\n";
    else
        out << "mode stage " << stage << '\n';
    const ProfileSnapshot& p = profile;
    // Writes 5 single values, then 9 levels, 3 counts and 3 unlocks: the 20 numbers fromText
    // expects, in the order it indexes them.
    out << "profile " << p.money << ' ' << p.progress << ' ' << p.topMoney << ' ' << p.newPlayer << ' '
        << p.selectTank;
    for (int v : p.weaponLevels) out << ' ' << v;
    for (int v : p.skillCounts) out << ' ' << v;
    for (int v : p.tankUnlock) out << ' ' << v;
    out << '\n';
    out << "signin";
    for (int v : p.signIn) out << ' ' << v;
    out << '\n';
    out << "ticks " << ticks << '\n';
    // An empty state is written as "-" because fromText wants exactly one word here. For the same
    // reason a state must not contain spaces.
    out << "final " << (finalState.empty() ? "-" : finalState) << '\n';
    // Events and checks interleaved in tick order, so the file reads as the run went.
    size_t c = 0;
    // The position c is kept between calls, so each check is written once. Checks must already be
    // in tick order, since one with a later tick holds back those behind it.
    auto flushChecks = [&](uint64_t upTo) {
        for (; c < checks.size() && checks[c].tick <= upTo; ++c) {
            char buf[32];
            // Padded to 16 hexadecimal digits, so 255 is written as 00000000000000ff.
            std::snprintf(buf, sizeof buf, "%016" PRIx64, checks[c].hash);
            out << "h " << checks[c].tick << ' ' << buf << '\n';
        }
    };
    for (const InputEvent& e : events) {
        // A check on the same tick as an event goes before it: with checks at 10 and 20 and an
        // event at 20, both checks come first.
        flushChecks(e.tick);
        out << "e " << e.tick << ' ' << char(e.kind) << ' ' << e.id << ' ' << hexFloat(e.at.x) << ' '
            << hexFloat(e.at.y) << '\n';
    }
    // Writes the checks that come after the last event, or all of them when there are no events.
    flushChecks(UINT64_MAX);
    return out.str();
}

// Reads line by line and stops at the first bad one. The header must be the first line that is not
// blank; the others are recognised by their key and may come in a different order than toText
// writes. On failure the reason is written through error, which must not be null.
std::optional<Recording> Recording::fromText(const std::string& text, std::string* error) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    // lineNo is captured by reference, so the message names the line being read at the time of the
    // failure. Blank lines are counted too.
    auto fail = [&](const std::string& why) {
        *error = "line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    Recording r;
    bool haveHeader = false, haveSeed = false, haveMode = false, haveProfile = false;
    uint64_t lastTick = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (!haveHeader) {
            int version = 0;
            if (key != kMagic || !(words >> version)) return fail("not a replay file");
            if (version != kVersion) return fail("replay version " + std::to_string(version) + " is not 1");
            haveHeader = true;
            continue;
        }
        std::vector<std::string> f;
        // Splitting on white space means a missing or extra value shows up as a wrong field count.
        for (std::string w; words >> w;) f.push_back(w);
        if (key == "seed") {
            if (f.size() != 1 || !parseU64(f[0], r.seed)) return fail("bad seed");
            haveSeed = true;
        } else if (key == "mode") {
            uint64_t stage = 0;
            if (f.size() == 1 && f[0] == "unlimited") {
                r.unlimited = true;
            } else if (f.size() == 1 && f[0] == "campaign") {
                r.campaign = true;
            } else if (f.size() == 2 && f[0] == "stage" && parseU64(f[1], stage) && stage >= 1 &&
                       stage <= 16) {
                // The stage is known to be 1 to 16 here, so the narrowing loses nothing.
                r.stage = int(stage);
            } else {
                return fail("bad mode");
            }
            haveMode = true;
        } else if (key == "profile") {
            if (f.size() != 5 + 9 + 3 + 3) return fail("profile wants 20 numbers");
            std::vector<int> v;
            for (const std::string& s : f) {
                char* end = nullptr;
                long n = std::strtol(s.c_str(), &end, 10);
                if (end != s.c_str() + s.size()) return fail("bad profile number " + s);
                v.push_back(int(n));
            }
            ProfileSnapshot& p = r.profile;
            p.money = v[0];
            p.progress = v[1];
            p.topMoney = v[2];
            p.newPlayer = v[3];
            p.selectTank = v[4];
            // The offsets follow from the group sizes: levels start at 5, counts at 5 + 9 = 14 and
            // unlocks at 14 + 3 = 17.
            for (int i = 0; i < 9; ++i) p.weaponLevels[i] = v[size_t(5 + i)];
            for (int i = 0; i < 3; ++i) p.skillCounts[i] = v[size_t(14 + i)];
            for (int i = 0; i < 3; ++i) p.tankUnlock[i] = v[size_t(17 + i)];
            haveProfile = true;
        } else if (key == "clock") {
            char* end = nullptr;
            if (f.size() != 1) return fail("bad clock");
            r.clock = std::strtoll(f[0].c_str(), &end, 10);
            if (end != f[0].c_str() + f[0].size()) return fail("bad clock");
        } else if (key == "signin") {
            if (f.size() != 5) return fail("signin wants 5 numbers");
            for (size_t i = 0; i < 5; ++i) {
                char* end = nullptr;
                long n = std::strtol(f[i].c_str(), &end, 10);
                if (end != f[i].c_str() + f[i].size()) return fail("bad signin number " + f[i]);
                r.profile.signIn[i] = int(n);
            }
        } else if (key == "ticks") {
            if (f.size() != 1 || !parseU64(f[0], r.ticks)) return fail("bad tick count");
        } else if (key == "final") {
            if (f.size() != 1) return fail("bad final state");
            r.finalState = f[0] == "-" ? "" : f[0];
        } else if (key == "e") {
            InputEvent e;
            uint64_t id = 0;
            // The field count is tested first, because the tests after it index into f.
            if (f.size() != 5 || !parseU64(f[0], e.tick) || f[1].size() != 1 || !validKind(f[1][0]) ||
                !parseU64(f[2], id) || id > 1000 || !parseFloat(f[3], e.at.x) || !parseFloat(f[4], e.at.y))
                return fail("bad input event");
            // Several events may share a tick: after one at 20, another at 20 passes and one at 19
            // is refused.
            if (e.tick < lastTick) return fail("events out of tick order");
            lastTick = e.tick;
            e.kind = InputEvent::Kind(f[1][0]);
            e.id = int(id);
            r.events.push_back(e);
        } else if (key == "h") {
            StateCheck c;
            if (f.size() != 2 || !parseU64(f[0], c.tick) || !parseU64(f[1], c.hash, 16))
                return fail("bad state check");
            // Checks are stricter than events: each needs a later tick than the one before. The
            // two orders are tested separately, so how the lines are interleaved does not matter.
            if (!r.checks.empty() && c.tick <= r.checks.back().tick) return fail("checks out of tick order");
            r.checks.push_back(c);
        } else {
            return fail("unknown entry " + key);
        }
    }
    // Reached without a header when the text is empty or has only blank lines.
    if (!haveHeader) return fail("empty replay file");
    // The clock, signin, ticks and final lines are optional; without them the fields keep the
    // values a new Recording has.
    if (!haveSeed || !haveMode || !haveProfile) return fail("the seed, mode or profile line is missing");
    return r;
}

bool Recording::save(const std::string& path, std::string* error) const {
    // Binary mode keeps line ends as written on every platform; an existing file is replaced.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        *error = "cannot write " + path;
        return false;
    }
    out << toText();
    // Pushes buffered text out now, so that a write error shows in the stream test below and not
    // unseen when the stream closes.
    out.flush();
    if (!out) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

namespace {

// A real recording of the longest game is a few megabytes; anything far beyond is not one.
constexpr std::streamoff kMaxReplayBytes = 64 << 20;

// The profile line carries no digest: its values must pass the same ranges as a saved profile.
std::string profileProblem(const ProfileSnapshot& p) {
    using namespace records;
    // An empty string means the value passed. The calls below run only while no problem has been
    // found, so the first one is reported.
    auto check = [](const char* what, int v, Range r) {
        return r.contains(v) ? std::string()
                             : std::string(what) + " " + std::to_string(v) + " is outside " +
                                   std::to_string(r.lo) + ".." + std::to_string(r.hi);
    };
    std::string why = check("money", p.money, kMoney);
    if (why.empty()) why = check("progress", p.progress, kProgress);
    if (why.empty()) why = check("top money", p.topMoney, kMoney);
    if (why.empty()) why = check("new player flag", p.newPlayer, kFlag);
    if (why.empty()) why = check("selected tank", p.selectTank, kTank);
    for (int v : p.weaponLevels)
        if (why.empty()) why = check("weapon level", v, kWeaponLevel);
    for (int v : p.skillCounts)
        if (why.empty()) why = check("skill count", v, kSkillCount);
    for (int v : p.tankUnlock)
        if (why.empty()) why = check("tank unlock flag", v, kFlag);
    return why;
}

// The seed, mode and profile say how the run started: a second one of any is a damaged file.
std::string repeatedStartLine(const std::string& text) {
    // This runs on the raw text because fromText would accept a second seed or profile line and
    // let its values replace the first.
    std::istringstream in(text);
    std::set<std::string> seen;
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        std::string key = line.substr(0, line.find(' '));
        if (key != "seed" && key != "mode" && key != "profile") continue;
        if (!seen.insert(key).second) return "line " + std::to_string(lineNo) + ": a second " + key + " line";
        if (key != "profile") continue;
        // The numbers are read as ints; one that does not fit would come back as some other value.
        std::istringstream words(line.substr(key.size()));
        for (std::string w; words >> w;) {
            // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE
            // would condemn a good number. The int limits are tested too: 3000000000 fits a long
            // long but not an int.
            errno = 0;
            char* end = nullptr;
            long long n = std::strtoll(w.c_str(), &end, 10);
            if (errno == ERANGE || n < INT_MIN || n > INT_MAX)
                return "line " + std::to_string(lineNo) + ": profile number " + w + " is out of range";
        }
    }
    return {};
}

}  // namespace

std::optional<Recording> Recording::load(const std::string& path, std::string* error) {
    std::error_code ec;
    // The error code form does not throw. A path that does not exist gives false and is reported
    // by the open below.
    if (std::filesystem::is_directory(path, ec)) {
        *error = path + " is a folder, not a replay file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read " + path;
        return std::nullopt;
    }
    // Read at most one byte past the limit, so an endless device is refused like a huge file.
    std::string text;
    char chunk[65536];
    while (in && std::streamoff(text.size()) <= kMaxReplayBytes) {
        in.read(chunk, sizeof chunk);
        // The last read usually fills only part of the chunk, so gcount gives the number of bytes
        // to keep. That short read also puts the stream in a failed state, which ends the loop.
        text.append(chunk, size_t(in.gcount()));
    }
    if (std::streamoff(text.size()) > kMaxReplayBytes) {
        *error = path + " is larger than " + std::to_string(kMaxReplayBytes >> 20) + " MB, not a replay file";
        return std::nullopt;
    }
    std::string why = repeatedStartLine(text);
    std::optional<Recording> r;
    // Each step runs only if the one before passed, and all leave their reason in why. A parsed
    // recording can still have a bad profile, so the result is decided by why and not by whether r
    // holds a value.
    if (why.empty()) r = fromText(text, &why);
    if (r) why = profileProblem(r->profile);
    if (!why.empty()) {
        *error = path + ", " + why;
        return std::nullopt;
    }
    return r;
}

}  // namespace autoplay
