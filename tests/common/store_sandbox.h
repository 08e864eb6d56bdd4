#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/time_utils.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/user_defaults.h"
#include "tests/engine/storage/temp_dir.h"

namespace ih_test {

// Noon local time of a calendar date, so the day of the year is the same in every time zone.
inline int64_t localNoon(int year, int month, int day) {
    const int64_t utcNoon = Common::DaysFromCivil(year, month, day) * 86400 + 12 * 3600;
    return utcNoon - Common::Time::LocalOffset(utcNoon);
}

// Each test gets its own save folder (and so its own store file and MD5 file), a fixed clock and the
// log lines it caused.
class StoreSandbox : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.ok());
        eng::FileUtils::shared().setWritablePath(dir_.path());
        eng::UserDefaults::reopenShared();
        setDate(2025, 3, 10);
        eng::setLogQuiet(true);
        eng::setLogSink([this](const std::string& line) { lines_.push_back(line); });
    }
    void TearDown() override {
        eng::setLogSink(nullptr);
        eng::setLogQuiet(false);
        Common::Time::SetClock(nullptr);
        eng::UserDefaults::reopenShared();
    }

    void setDate(int year, int month, int day) {
        const int64_t at = localNoon(year, month, day);
        Common::Time::SetClock([at] { return at; });
    }
    // The end of the game loop's tick: what was saved during it is committed to disk.
    static void endTick() { eng::Director::get().tick(); }
    // As if the program started again once the tick that saved had ended: the store is read back
    // from its file.
    void restart() {
        endTick();
        eng::UserDefaults::reopenShared();
    }
    // As if the program were killed before the tick ended: what was not committed is lost.
    void crash() { eng::UserDefaults::reopenShared(); }
    eng::UserDefaults& store() { return eng::UserDefaults::shared(); }
    bool logged(const std::string& line) const {
        for (const auto& l : lines_)
            if (l == line) return true;
        return false;
    }

    TempDir dir_;
    std::vector<std::string> lines_;
};

}  // namespace ih_test
