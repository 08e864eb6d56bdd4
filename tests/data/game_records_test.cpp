/*
 * Takes the registered game records through whole launches and checks what becomes of a profile
 * that is intact, edited or damaged on disk. A damage test writes a profile in a first launch,
 * calls restart() to commit the last change, alters the store file directly and launches again.
 * Each launch() reopens the store and fills a new pool, so a profile passes from one launch to the
 * next only through the save folder. The file is altered after restart(), when no pending save is
 * left to be written over the change.
 */
#include "data/game_records.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>

#include <fstream>

#include "common/base64.h"
#include "common/game_data_encrytion.h"
#include "data/player_info_data.h"
#include "data/player_weapon_data.h"
#include "data/ui_event_data.h"
#include "engine/storage/store_format.h"
#include "tests/common/store_sandbox.h"

namespace {

using Common::DataPool;
using Common::GameDataEncrytion;

// Binary mode keeps the bytes exact for comparison; a path that cannot be opened gives an empty
// string.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
void spit(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class GameRecordsTest : public ih_test::StoreSandbox {
  protected:
    // One launch of the program up to the end of its first tick: a new process has a new registry and
    // reads the store file afresh.
    struct Launch {
        // The raw pointers below are looked up in this pool, so use them only while the Launch
        // lives.
        DataPool pool;
        PlayerInfoData* info = nullptr;
        PlayerWeaponData* weapons = nullptr;
        UIEventData* ui = nullptr;
        ~Launch() { pool.ReleaseData(); }
    };
    // restart() comes first to commit what the previous launch left pending. The last endTick()
    // commits what registration saved, so the file can be checked right after. EXPECT is used
    // because the ASSERT macros need a function returning void.
    std::unique_ptr<Launch> launch() {
        restart();
        auto l = std::make_unique<Launch>();
        EXPECT_TRUE(RegisterGameRecords(&l->pool));
        l->info = dynamic_cast<PlayerInfoData*>(l->pool.GetData("PlayerInfoData"));
        l->weapons = dynamic_cast<PlayerWeaponData*>(l->pool.GetData("PlayerWeaponData"));
        l->ui = dynamic_cast<UIEventData*>(l->pool.GetData("UIEventData"));
        EXPECT_NE(l->info, nullptr);
        EXPECT_NE(l->weapons, nullptr);
        EXPECT_NE(l->ui, nullptr);
        endTick();
        return l;
    }
    // Money 4321, progress 7 and weapon level 3 are committed here; the unlock stays pending until
    // the next endTick(), such as the one inside restart().
    void writeProfile(Launch& l) {
        l.info->m_Money = 4321;
        l.info->SaveMoney();
        l.info->m_Progress = 7;
        l.info->SaveProgress();
        l.weapons->SetWeaponLevel(0, 3);
        // A tick of its own: the recovery copy holds everything before it.
        endTick();
        l.weapons->SetTankUnlock(1, true);
    }
    // Year 1988 and free lottery 0 come from Init. A record that was only constructed has 2014 and
    // 1, so these values also show that Init ran.
    void expectInitProfile(Launch& l) {
        EXPECT_EQ(l.info->m_Money, 0);
        EXPECT_EQ(l.info->m_Progress, 1);
        EXPECT_EQ(l.info->m_LastSignYear, 1988);
        EXPECT_EQ(l.info->m_FreeLottery, 0);
        EXPECT_EQ(l.weapons->GetWeaponLevel(0), 0);
        EXPECT_FALSE(l.weapons->GetTankUnlock(1));
    }
};

TEST_F(GameRecordsTest, RegistersTheThreeRecordsOnce) {
    DataPool pool;
    EXPECT_TRUE(RegisterGameRecords(&pool));
    EXPECT_TRUE(pool.m_Initialized);
    auto* info = pool.GetData("PlayerInfoData");
    EXPECT_FALSE(RegisterGameRecords(&pool));
    EXPECT_EQ(pool.GetData("PlayerInfoData"), info) << "a second launch must not register again";
    EXPECT_NE(dynamic_cast<PlayerInfoData*>(info), nullptr);
    EXPECT_EQ(dynamic_cast<PlayerWeaponData*>(info), nullptr) << "the checked cast refuses the wrong type";
    pool.ReleaseData();
}

TEST_F(GameRecordsTest, FirstLaunchWritesDefaultsAndAValidMD5) {
    auto l = launch();
    expectInitProfile(*l);
    EXPECT_TRUE(GameDataEncrytion::GetInstance()->IsDataFileValid());
    // 54 entries: a value and a verify entry for each of 27 keys, 11 of them the player record's.
    EXPECT_EQ(store().size(), 2u * (11u + 16u));
}

TEST_F(GameRecordsTest, ProfileSurvivesALaunch) {
    // The temporary Launch dies at the end of this statement, so its pool is released before the
    // second launch begins.
    writeProfile(*launch());
    auto l = launch();
    EXPECT_EQ(l->info->m_Money, 4321);
    EXPECT_EQ(l->info->m_Progress, 7);
    EXPECT_EQ(l->weapons->GetWeaponLevel(0), 3);
    EXPECT_TRUE(l->weapons->GetTankUnlock(1));
    EXPECT_EQ(l->ui->m_CurrentStage, -1);
}

TEST_F(GameRecordsTest, ValueEditedInTheFileResetsTheProfile) {
    writeProfile(*launch());
    restart();
    std::string path = store().filePath();

    // Edit the coin value inside the file as a cheater would, keeping the file itself well formed.
    eng::StoreEntries entries;
    std::string reason;
    ASSERT_TRUE(eng::decodeStore(slurp(path), entries, reason)) << reason;
    auto it = entries.find(Common::base64_encode("PlayerMoney"));
    ASSERT_NE(it, entries.end());
    ASSERT_EQ(Common::base64_decode(it->second), "4321");
    // The verify entry is left as it was for 4321, so the file decodes but the player record fails
    // its check.
    it->second = Common::base64_encode("999999");
    spit(path, eng::encodeStore(entries));
    // The open store still holds 4321; the check fails because it looks at the file.
    EXPECT_FALSE(GameDataEncrytion::GetInstance()->IsDataFileValid());

    auto l = launch();
    EXPECT_TRUE(logged("Data verify wrong! Name = UGxheWVyTW9uZXk="));
    EXPECT_EQ(l->info->m_Money, 0);
    EXPECT_EQ(l->info->m_Progress, 1);
    EXPECT_EQ(l->weapons->GetWeaponLevel(0), 3) << "the weapon record verified and stays";
    EXPECT_TRUE(GameDataEncrytion::GetInstance()->IsDataFileValid());
    // And the next launch reads the reset profile without complaint.
    lines_.clear();
    auto again = launch();
    EXPECT_EQ(again->info->m_Money, 0);
    EXPECT_FALSE(logged("Data verify wrong! Name = UGxheWVyTW9uZXk="));
}

// Overwrites the coin text's encoded bytes in place ("NDMyMQ==" is base64 of 4321); the damaged bytes.
std::string damageStore(const std::string& path) {
    std::string bytes = slurp(path);
    size_t at = bytes.find("NDMyMQ==");
    EXPECT_NE(at, std::string::npos);
    // Both texts are 8 characters long, so the file keeps its length and only its content differs.
    if (at != std::string::npos) bytes.replace(at, 8, "OTk5OTk5");
    spit(path, bytes);
    return bytes;
}

TEST_F(GameRecordsTest, DamagedFileWithoutARecoveryCopyIsSetAsideAndEverythingStartsFresh) {
    writeProfile(*launch());
    restart();
    std::string path = store().filePath();
    std::string bytes = damageStore(path);
    // With no copy to fall back on, the weapon record is lost too, unlike after an edit in a
    // well-formed file.
    std::filesystem::remove(path + eng::UserDefaults::kRecoverySuffix);

    auto l = launch();
    expectInitProfile(*l);
    EXPECT_FALSE(store().movedAsidePath().empty());
    EXPECT_EQ(slurp(store().movedAsidePath()), bytes) << "the damaged file is kept beside the new one";
    EXPECT_TRUE(GameDataEncrytion::GetInstance()->IsDataFileValid());
    auto again = launch();
    expectInitProfile(*again);
    EXPECT_TRUE(store().movedAsidePath().empty());
}

// The store as it was before the last commit comes back: everything but that last change survives.
TEST_F(GameRecordsTest, DamagedFileIsSetAsideAndTheRecoveryCopyLoads) {
    writeProfile(*launch());
    // Commits the unlock, which leaves the recovery copy one commit behind: 4321, 7 and level 3,
    // but no unlock.
    restart();
    std::string path = store().filePath();
    std::string bytes = damageStore(path);

    auto l = launch();
    EXPECT_EQ(store().recoveredFrom(), path + eng::UserDefaults::kRecoverySuffix);
    EXPECT_TRUE(std::any_of(lines_.begin(), lines_.end(), [](const std::string& line) {
        return line.find("loaded the recovery copy") != std::string::npos;
    }));
    EXPECT_EQ(slurp(store().movedAsidePath()), bytes);
    EXPECT_EQ(l->info->m_Money, 4321);
    EXPECT_EQ(l->info->m_Progress, 7);
    EXPECT_EQ(l->weapons->GetWeaponLevel(0), 3);
    EXPECT_FALSE(l->weapons->GetTankUnlock(1)) << "the last save is the one the copy does not hold";
    // Made again on top of the recovered store; the restart() inside the next launch() commits it.
    l->weapons->SetTankUnlock(1, true);
    EXPECT_TRUE(GameDataEncrytion::GetInstance()->IsDataFileValid());
    auto again = launch();
    EXPECT_TRUE(store().movedAsidePath().empty());
    EXPECT_EQ(again->info->m_Money, 4321);
    EXPECT_TRUE(again->weapons->GetTankUnlock(1));
}

}  // namespace
