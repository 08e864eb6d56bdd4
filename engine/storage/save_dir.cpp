#include "engine/storage/save_dir.h"

#include <cstdlib>

#include "engine/storage/file_utils.h"
#include "engine/storage/user_defaults.h"

namespace eng {

std::string applySaveDir(const std::string& commandLineValue) {
    std::string dir = commandLineValue;
    if (dir.empty()) {
        const char* env = std::getenv(kSaveDirEnv);
        if (env) dir = env;
    }
    if (dir.empty()) return {};
    FileUtils::shared().setWritablePath(dir);
    // A store opened before the move would keep writing to the old folder.
    UserDefaults::reopenShared();
    return FileUtils::shared().writablePath();
}

}  // namespace eng
