#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/storage/temp_dir.h"

namespace {

struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs the game executable with arguments; stdout and stderr are kept apart.
Outcome runIronhail(const std::string& args, const ih_test::TempDir& dir) {
    std::string errFile = dir.file("stderr.txt");
    std::string cmd = std::string(IRONHAIL_BINARY_DIR) + "/ironhail --assets " + IRONHAIL_TEST_ASSETS + " " +
                      args + " 2>" + errFile;
    Outcome o;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return o;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) o.out.append(buf, n);
    int status = pclose(p);
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream e(errFile);
    std::ostringstream text;
    text << e.rdbuf();
    o.err = text.str();
    return o;
}

// The fields of the summary line ("result: state=... stage=..."), empty when there is none.
std::map<std::string, std::string> summary(const std::string& out) {
    std::map<std::string, std::string> fields;
    size_t at = out.rfind("result: ");
    if (at == std::string::npos) return fields;
    std::istringstream words(out.substr(at + 8, out.find('\n', at) - at - 8));
    for (std::string w; words >> w;) {
        size_t eq = w.find('=');
        if (eq != std::string::npos) fields[w.substr(0, eq)] = w.substr(eq + 1);
    }
    return fields;
}

class E2EReplay : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.ok()); }
    std::string file(const std::string& name) { return dir_.file(name); }
    ih_test::TempDir dir_;
};

TEST_F(E2EReplay, ARecordedRunOfTheExecutableReplaysWithoutDesync) {
    std::filesystem::create_directory(file("save"));
    Outcome rec = runIronhail("--headless --stage 2 --autoplay --seed 99 --frames 2400 --record " +
                                  file("run.replay") + " --save-dir " + file("save"),
                              dir_);
    ASSERT_EQ(rec.code, 0) << rec.err;
    auto recorded = summary(rec.out);
    ASSERT_FALSE(recorded.empty()) << rec.out;
    EXPECT_EQ(recorded["ticks"], "2400");
    EXPECT_EQ(recorded["stage"], "2");
    EXPECT_EQ(recorded["missing_assets"], "0");
    EXPECT_EQ(recorded["malformed_files"], "0");

    // Replayed in a save folder of its own: the recording carries the profile.
    Outcome rep = runIronhail("--replay " + file("run.replay"), dir_);
    ASSERT_EQ(rep.code, 0) << rep.err;
    auto replayed = summary(rep.out);
    EXPECT_EQ(replayed, recorded);

    // One steering move changed in the file: the replay stops at the first check after it.
    std::ifstream in(file("run.replay"));
    std::ostringstream edited;
    bool changed = false;
    uint64_t tick = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream w(line);
        std::string key, kind;
        uint64_t t = 0;
        int id = 0;
        // Just before a check, so the tank has no time to come back to where it was.
        if (!changed && (w >> key >> t >> kind >> id) && key == "e" && kind == "m" && t > 600 &&
            t % 60 == 59) {
            line = "e " + std::to_string(t) + " m " + std::to_string(id) + " 0x1p+4 0x1p+9";
            changed = true;
            tick = t;
        }
        edited << line << '\n';
    }
    ASSERT_TRUE(changed);
    std::ofstream(file("edited.replay")) << edited.str();
    Outcome bad = runIronhail("--replay " + file("edited.replay"), dir_);
    EXPECT_EQ(bad.code, 1);
    uint64_t check = (tick / 60 + 1) * 60;
    EXPECT_NE(bad.err.find("replay desync at tick " + std::to_string(check) + ":"), std::string::npos)
        << bad.err;
    EXPECT_EQ(summary(bad.out)["ticks"], std::to_string(check));
}

struct BadLine {
    const char* args;
    const char* message;
};

TEST_F(E2EReplay, UnreadableOptionsAndFilesFailWithTheReason) {
    std::ofstream(file("junk.replay")) << "not a replay\n";
    const BadLine cases[] = {
        {"--loadout min", "--loadout knows only max"},
        {"--loadout", "--loadout needs a value"},
        {"--record", "--record needs a value"},
        {"--stage 3 --unlimited", "exclude each other"},
        {"--headless --record a --replay b", "exclude each other"},
        {"--record a.replay", "needs --autoplay"},
        {"--stage 2 --replay x.replay", "takes its stage"},
        {"--campaign --seed 1", "runs headless"},
        {"--headless --campaign --stage 3", "starts at the home screen"},
        {"--headless --campaign --unlimited", "starts at the home screen"},
    };
    for (const BadLine& c : cases) {
        Outcome o = runIronhail(c.args, dir_);
        EXPECT_EQ(o.code, 2) << c.args;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << c.args << ": " << o.err;
    }
    Outcome junk = runIronhail("--replay " + file("junk.replay"), dir_);
    EXPECT_EQ(junk.code, 2);
    EXPECT_NE(junk.err.find("not a replay file"), std::string::npos) << junk.err;
    Outcome none = runIronhail("--replay " + file("none.replay"), dir_);
    EXPECT_EQ(none.code, 2);
    EXPECT_NE(none.err.find("cannot read"), std::string::npos) << none.err;
}

TEST_F(E2EReplay, AHeadlessStageStopsAtTheFrameBudgetWithItsSummary) {
    std::filesystem::create_directory(file("save"));
    // A first start: the help picture holds the game until someone taps it.
    Outcome o = runIronhail("--headless --stage 4 --frames 90 --save-dir " + file("save"), dir_);
    ASSERT_EQ(o.code, 0) << o.err;
    auto s = summary(o.out);
    EXPECT_EQ(s["state"], "gsStart");
    EXPECT_EQ(s["stage"], "4");
    EXPECT_EQ(s["ticks"], "90");
    EXPECT_EQ(s["coins"], "0");
    // The autoplay taps it away and the banner runs into play.
    std::filesystem::create_directory(file("save2"));
    o = runIronhail("--headless --stage 4 --frames 400 --autoplay --save-dir " + file("save2"), dir_);
    ASSERT_EQ(o.code, 0) << o.err;
    s = summary(o.out);
    EXPECT_EQ(s["state"], "gsPlaying");
    EXPECT_EQ(s["ticks"], "400");
}

}  // namespace

namespace {

// The lines of a campaign's output that start with a prefix.
std::vector<std::string> linesStarting(const std::string& out, const std::string& prefix) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    return lines;
}

TEST_F(E2EReplay, AHeadlessCampaignPrintsItsGamesAndReplaysFromItsRecording) {
    std::filesystem::create_directory(file("save"));
    // A fresh profile: the daily award, home, stage 1 and its end, the map, the upgrade screen, stage 2.
    Outcome o = runIronhail("--headless --campaign --seed 1 --frames 9000 --save-dir " + file("save") +
                                " --record " + file("campaign.replay"),
                            dir_);
    ASSERT_EQ(o.code, 0) << o.err;
    auto games = linesStarting(o.out, "game: ");
    ASSERT_GE(games.size(), 1u) << o.out;
    EXPECT_EQ(games[0].rfind("game: stage=1 state=won ticks=", 0), 0u) << games[0];
    EXPECT_NE(games[0].find(" coins="), std::string::npos) << games[0];
    auto result = summary(o.out);
    EXPECT_EQ(result["ticks"], "9000");
    EXPECT_EQ(result["progress"], "2");
    EXPECT_EQ(result["missing_assets"], "0");

    // The replay runs in its own scratch folder and ends where the campaign did, game lines included.
    Outcome r = runIronhail("--replay " + file("campaign.replay"), dir_);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(linesStarting(r.out, "game: "), games);
    EXPECT_EQ(linesStarting(r.out, "result: "), linesStarting(o.out, "result: "));
    std::ifstream rec(file("campaign.replay"));
    std::ostringstream text;
    text << rec.rdbuf();
    EXPECT_NE(text.str().find("\nmode campaign\n"), std::string::npos);
}

}  // namespace
