/*
 * Keeps parsed particle descriptions, and failed lookups too, in one process-wide map so that
 * later lookups need not read the file again. find() resolves the name, loads on a miss and gives
 * out a pointer into the map; preload() goes through it and then has the texture cache load the
 * picture. The map has no lock, so calls must not overlap between threads.
 */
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
    // The entry starts out as Missing, and find() logs and counts that case.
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
    // A file that failed is reported and counted once; resetting the error counts lets it be tried again.
    static int epoch = AssetErrors::epoch();
    if (epoch != AssetErrors::epoch()) {
        // Usable entries stay, so pointers handed out earlier survive a reset of the error counts.
        std::erase_if(map, [](const auto& entry) { return entry.second.outcome != Outcome::Usable; });
        epoch = AssetErrors::epoch();
    }
    std::string key = FileUtils::shared().resolve(plistName);
    auto it = map.find(key);
    if (it == map.end()) {
        Entry e = load(plistName);  // logs and counts a malformed file
        if (e.outcome == Outcome::Missing) {
            log("ParticleSystem: no particle file '%s'", plistName.c_str());
            AssetErrors::add();
        }
        // Growing an unordered_map does not move its elements, so a returned pointer holds until
        // clear().
        it = map.emplace(key, std::move(e)).first;
    }
    return it->second.outcome == Outcome::Usable ? &it->second.config : nullptr;
}

std::string ParticleConfigCache::texturePath(const std::string& plistName, const ParticleConfig& config) {
    // "fx/trail.plist" naming "dot.png" gives "fx/dot.png"; without a slash the texture name is
    // used alone.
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

// Remembered failures count as well as usable descriptions.
int ParticleConfigCache::size() {
    return static_cast<int>(entries().size());
}

}  // namespace eng
