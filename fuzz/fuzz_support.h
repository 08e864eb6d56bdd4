#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/app/headless.h"
#include "engine/base/log.h"
#include "engine/storage/file_utils.h"

namespace ih_fuzz {

inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Quiet logs, the generated assets as the root (so page lines of atlases and sheets can name real
// images) and a software render target for the textures they load.
inline void setUp() {
    eng::setLogQuiet(true);
    if (const char* root = std::getenv("IRONHAIL_FUZZ_ASSETS")) eng::FileUtils::shared().setAssetRoot(root);
    // Never destroyed: the fuzzer exits through exit(), after the engine's own statics are gone.
    static auto* driver = new eng::HeadlessDriver();
    (void)driver;
}

}  // namespace ih_fuzz
