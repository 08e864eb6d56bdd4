// Particle files (plist) and the system built from what parses.
#include "engine/base/ref.h"
#include "engine/particle/particle_config.h"
#include "engine/particle/particle_system.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ih_fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto config = eng::parseParticleConfig(ih_fuzz::text(data, size), &error);
    // The cap bounds the memory and time one input can take; a count of zero or less has nothing
    // to simulate.
    if (config && config->maxParticles > 0 && config->maxParticles <= 5000) {
        if (eng::ParticleSystem* s = eng::ParticleSystem::createWithConfig(*config, nullptr)) {
            // Holds the system through the 30 updates, half a second of simulated time.
            s->retain();
            for (int i = 0; i < 30; ++i) s->update(1.0f / 60);
            s->release();
        }
    }
    // Empties the pool after each input, so objects do not pile up over a long run.
    eng::AutoreleasePool::drain();
    return 0;
}
