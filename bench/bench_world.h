#pragma once
#include <stdlib.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

#include "autoplay/loadout.h"
#include "common/data_pool.h"
#include "data/game_records.h"
#include "data/player_info_data.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/user_defaults.h"

namespace bench {

inline double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A scratch save folder and the generated assets, quiet, at the design size.
struct SaveDir {
    std::string dir;
    SaveDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "ironhail-bench-XXXXXX").string();
        if (char* made = ::mkdtemp(tmpl.data())) dir = made;
        eng::setLogQuiet(true);
        eng::Director::get().setFrameSize(1365, 768);
        eng::FileUtils::shared().setAssetRoot(IRONHAIL_TEST_ASSETS);
        eng::FileUtils::shared().setWritablePath(dir);
        eng::UserDefaults::reopenShared();
    }
    ~SaveDir() {
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
};

// A player who has every weapon at its top level and has seen the first-run help.
struct PlayerWorld : SaveDir {
    PlayerWorld() {
        RegisterGameRecords();
        autoplay::applyMaxLoadout();
        if (auto* p =
                dynamic_cast<PlayerInfoData*>(Common::DataPool::GetInstance()->GetData("PlayerInfoData")))
            p->m_NewPlayer = 0;
    }
};

}  // namespace bench
