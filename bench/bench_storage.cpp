/*
 * Times the key-value store on real files in a scratch folder: rewriting one value and flushing,
 * opening a filled store, and saving a batch of 27 game values. Each benchmark builds its folder
 * before the timed loop, and the folder's destructor removes it. The batch benchmark goes through
 * the process-wide store, so the shared writable path is pointed at the scratch folder for its
 * duration and restored afterwards.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/game_data_encrytion.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/user_defaults.h"

namespace {

// A store shaped like the game's: 100 base64 keys with short values and 20-byte digests.
struct StoreDir {
    StoreDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "ironhail-bench-XXXXXX").string();
        if (char* made = ::mkdtemp(tmpl.data())) dir = made;
        path = dir + "/store.bin";
        eng::UserDefaults store(path);
        for (int i = 0; i < 100; ++i) {
            std::string key = "V2VhcG9uTGV2ZWxf" + std::to_string(i) + "==";
            // Odd entries are twenty copies of the byte i, so i = 13 stores twenty carriage
            // returns and the file must carry unprintable bytes.
            store.set(key, i % 2 ? std::string(20, static_cast<char>(i)) : "MTIzNDU2");
        }
        store.flush();
    }
    ~StoreDir() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir, path;
};

void BM_SetAndFlush100Keys(benchmark::State& state) {
    StoreDir d;
    eng::UserDefaults store(d.path);
    int n = 0;
    for (auto _ : state) {
        // The counter makes the value differ on every pass, so each flush has a real change to
        // write.
        store.set("UGxheWVyTW9uZXk=", std::to_string(n++));
        if (!store.flush()) state.SkipWithError("flush failed");
    }
}
BENCHMARK(BM_SetAndFlush100Keys)->Unit(benchmark::kMicrosecond);

void BM_Load100Keys(benchmark::State& state) {
    StoreDir d;
    for (auto _ : state) {
        eng::UserDefaults store(d.path);
        benchmark::DoNotOptimize(store.size());
        if (store.size() != 100) state.SkipWithError("store did not load");
    }
}
BENCHMARK(BM_Load100Keys)->Unit(benchmark::kMicrosecond);

// A fresh player's first start saves every record's 27 values. Before the writes were coalesced each
// save was a durable write of its own; now the tick that saved them commits once.
struct ProfileDir : StoreDir {
    ProfileDir() {
        saved = eng::FileUtils::shared().writablePath();
        eng::FileUtils::shared().setWritablePath(dir);
        eng::UserDefaults::reopenShared();
    }
    // This body runs before ~StoreDir, so the shared path is restored before the folder is
    // deleted.
    ~ProfileDir() {
        eng::UserDefaults::reopenShared();
        eng::FileUtils::shared().setWritablePath(saved);
    }
    std::string saved;
};

void saveProfile(int n, bool commitEach) {
    auto* enc = Common::GameDataEncrytion::GetInstance();
    for (int k = 0; k < 27; ++k) {
        // Pass n = 0 saves 0 to 26 and n = 1 saves 1 to 27, so every key changes on every pass.
        enc->SaveIntData("Value_" + std::to_string(k), n + k);
        if (commitEach) enc->Commit();
    }
    enc->Commit();
}

void BM_FirstStartSaves(benchmark::State& state) {
    ProfileDir d;
    const bool commitEach = state.range(0) != 0;
    int n = 0;
    for (auto _ : state) saveProfile(n++, commitEach);
    state.SetLabel(commitEach ? "a durable write per save" : "one commit");
}
BENCHMARK(BM_FirstStartSaves)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
