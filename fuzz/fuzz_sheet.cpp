// Texture sheets (plist) as the sprite frame cache reads them.
#include "engine/render/sprite_frame.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ih_fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto sheet = eng::parseSheet(ih_fuzz::text(data, size), &error);
    if (sheet) {
        for (const auto& f : sheet->frames) (void)f.name.size();
    }
    return 0;
}
