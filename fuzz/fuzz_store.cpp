// The store file, decoded and then read through the player records as a launch reads it.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "data/player_info_data.h"
#include "data/player_weapon_data.h"
#include "data/ui_event_data.h"
#include "engine/storage/store_format.h"
#include "engine/storage/user_defaults.h"
#include "fuzz/fuzz_support.h"

namespace {
std::string g_dir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ih_fuzz::setUp();
    // The process id gives each fuzzer process its own folder, so parallel runs do not overwrite
    // each other's store or meet its folder lock.
    g_dir = "/tmp/ironhail-fuzz-store-" + std::to_string(::getpid());
    std::filesystem::create_directories(g_dir);
    eng::FileUtils::shared().setWritablePath(g_dir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::StoreEntries entries;
    std::string reason;
    (void)eng::decodeStore(std::string_view(reinterpret_cast<const char*>(data), size), entries, reason);
    {
        // The same bytes now go in as the store file, damaged or not, which also runs the
        // move-aside and recovery paths of loading. The inner scope closes the stream, so the
        // bytes are written out before anything reads the file.
        std::ofstream out(g_dir + "/" + eng::UserDefaults::kFileName, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    // Without this the store opened for the previous input would still answer.
    eng::UserDefaults::reopenShared();
    PlayerInfoData info;
    if (info.Load()) (void)info.IsContinuousSign();
    PlayerWeaponData weapons;
    if (weapons.Load()) {
        for (int t = 0; t < PlayerWeaponData::kTanks; ++t) (void)weapons.GetBattlePower(t);
        (void)weapons.GetWeaponLevel(weapons.m_SelectTank * 3);
    }
    UIEventData ui;
    (void)ui.Load();
    return 0;
}
