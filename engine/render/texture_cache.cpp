#include <string>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/storage/file_utils.h"

namespace eng {
namespace {

// Keyed by resolved path, so "a//b.png" and "a/b.png" share one entry. Never destroyed: no texture
// outlives SDL at exit through a static destructor.
std::unordered_map<std::string, RefPtr<Texture>>& entries() {
    static auto* map = new std::unordered_map<std::string, RefPtr<Texture>>();
    return *map;
}

}  // namespace

TextureCache& TextureCache::shared() {
    static TextureCache instance;
    return instance;
}

Texture* TextureCache::add(const std::string& name) {
    std::string path = FileUtils::shared().resolve(name);
    auto& map = entries();
    if (auto it = map.find(path); it != map.end()) return it->second.get();
    Texture* t = Texture::createFromFile(path);  // logs the path when it fails
    if (!t) {
        // An image that is there but does not decode is malformed, not missing.
        if (FileUtils::shared().exists(name))
            AssetErrors::addMalformed();
        else
            AssetErrors::add();
        return nullptr;
    }
    map.emplace(path, t);
    return t;
}

Texture* TextureCache::find(const std::string& name) const {
    auto& map = entries();
    auto it = map.find(FileUtils::shared().resolve(name));
    return it == map.end() ? nullptr : it->second.get();
}

void TextureCache::remove(const std::string& name) {
    entries().erase(FileUtils::shared().resolve(name));
}

void TextureCache::clear() {
    entries().clear();
}

size_t TextureCache::size() const {
    return entries().size();
}

}  // namespace eng
