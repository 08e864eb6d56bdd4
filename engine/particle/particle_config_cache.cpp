#include "engine/particle/particle_config_cache.h"

#include <optional>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/storage/file_utils.h"

namespace eng {
namespace {

enum class Outcome { Usable, Missing, Malformed };

struct Entry {
    Outcome outcome = Outcome::Missing;
    ParticleConfig config;
};

// Keyed by resolved path, so a change of asset root never serves another folder's file.
std::unordered_map<std::string, Entry>& entries() {
    static std::unordered_map<std::string, Entry> map;
    return map;
}

Entry load(const std::string& plistName) {
    Entry e;
    FileUtils& files = FileUtils::shared();
    if (!files.exists(plistName)) return e;
    std::string error;
    std::optional<ParticleConfig> config = parseParticleConfig(files.readFile(plistName), &error);
    if (!config) {
        log("ParticleSystem: '%s' is malformed: %s", plistName.c_str(), error.c_str());
        AssetErrors::addMalformed();
        e.outcome = Outcome::Malformed;
        return e;
    }
    e.outcome = Outcome::Usable;
    e.config = std::move(*config);
    return e;
}

}  // namespace

const ParticleConfig* ParticleConfigCache::find(const std::string& plistName) {
    auto& map = entries();
    std::string key = FileUtils::shared().resolve(plistName);
    auto it = map.find(key);
    bool fresh = it == map.end();
    if (fresh) {
        Entry e = load(plistName);
        // A missing file costs no read to look for again, and may yet appear.
        if (e.outcome == Outcome::Missing) {
            log("ParticleSystem: no particle file '%s'", plistName.c_str());
            AssetErrors::add();
            return nullptr;
        }
        it = map.emplace(key, std::move(e)).first;
    }
    switch (it->second.outcome) {
        case Outcome::Usable:
            return &it->second.config;
        case Outcome::Missing:
        case Outcome::Malformed:
            if (!fresh) AssetErrors::addMalformed();
            return nullptr;
    }
    return nullptr;
}

std::string ParticleConfigCache::texturePath(const std::string& plistName, const ParticleConfig& config) {
    size_t slash = plistName.find_last_of('/');
    std::string folder = slash == std::string::npos ? std::string() : plistName.substr(0, slash + 1);
    return folder + config.textureFile;
}

bool ParticleConfigCache::preload(const std::string& plistName) {
    const ParticleConfig* config = find(plistName);
    if (!config) return false;
    if (!config->textureFile.empty()) TextureCache::shared().add(texturePath(plistName, *config));
    return true;
}

void ParticleConfigCache::clear() {
    entries().clear();
}

int ParticleConfigCache::size() {
    return static_cast<int>(entries().size());
}

}  // namespace eng
