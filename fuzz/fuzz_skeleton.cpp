// Skeleton atlases and skeleton json: the first byte picks which; json is read against the city boss's
// own atlas.
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton_json.h"
#include "fuzz/fuzz_support.h"

namespace {
std::shared_ptr<eng::Atlas> g_atlas;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ih_fuzz::setUp();
    g_atlas = eng::Atlas::load("game/boss_pingyuan_animation.atlas");
    if (!g_atlas) g_atlas = eng::Atlas::parse("", "", "empty.atlas");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string body = ih_fuzz::text(data + 1, size - 1);
    if (data[0] & 1) {
        auto atlas = eng::Atlas::parse(body, "game/", "fuzz.atlas");
        if (atlas) (void)atlas->size();
    } else if (g_atlas) {
        auto skeleton = eng::SkeletonJson::parse(body, *g_atlas, 1, "fuzz.json");
        (void)skeleton;
    }
    eng::AssetErrors::reset();
    return 0;
}
