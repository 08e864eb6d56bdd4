#include <SDL.h>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/log.h"
#include "engine/render/image_prefetch.h"
#include "engine/render/texture.h"
#include "engine/render/texture_pages.h"
#include "engine/storage/file_utils.h"

namespace eng {
namespace {

// Keyed by resolved path, so "a//b.png" and "a/b.png" share one entry. Never destroyed: no texture
// outlives SDL at exit through a static destructor.
std::unordered_map<std::string, RefPtr<Texture>>& entries() {
    static auto* map = new std::unordered_map<std::string, RefPtr<Texture>>();
    return *map;
}

TexturePages& pages() {
    static auto* p = new TexturePages();
    return *p;
}

bool g_packing = true;

// Resolved paths of the images that could not be loaded, until the cache is cleared or the error
// count starts again.
std::unordered_set<std::string>& failed() {
    static auto* paths = new std::unordered_set<std::string>();
    static int epoch = AssetErrors::epoch();
    if (epoch != AssetErrors::epoch()) {
        paths->clear();
        epoch = AssetErrors::epoch();
    }
    return *paths;
}

// "game/tank.png" packs with the other images of "game".
std::string groupOf(const std::string& name) {
    size_t slash = name.find_first_of('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash);
}

// The entry of a name: "a//b.png", "a/./b.png" and "a/c/../b.png" are one file and share one. A name
// with a NUL in it is no file name (the decoder would stop there and read another file): it never loads.
std::string keyOf(const std::string& name) {
    std::string path = FileUtils::shared().resolve(name);
    if (path.find('\0') != std::string::npos) return path;
    return std::filesystem::path(path).lexically_normal().string();
}

}  // namespace

TextureCache& TextureCache::shared() {
    static TextureCache instance;
    return instance;
}

Texture* TextureCache::add(const std::string& name) {
    std::string path = keyOf(name);
    auto& map = entries();
    if (auto it = map.find(path); it != map.end()) return it->second.get();
    // A file that failed once fails again: it is not read, logged or counted a second time.
    if (failed().count(path)) return nullptr;
    const bool fileName = path.find('\0') == std::string::npos;
    // A picture being decoded ahead is waited for; one that failed there is read again below to log why.
    SDL_Surface* ahead = nullptr;
    Texture* t = nullptr;
    if (fileName && ImagePrefetch::take(path, &ahead) && ahead) t = Texture::createFromDecoded(ahead, path);
    if (!t && fileName) t = Texture::createFromFile(path);  // logs the path when it fails
    if (!fileName) log("Cannot load image %s: not a file name", path.c_str());
    if (!t) {
        failed().insert(path);
        // An image that is there but does not decode is malformed, not missing.
        if (FileUtils::shared().exists(name))
            AssetErrors::addMalformed();
        else
            AssetErrors::add();
        return nullptr;
    }
    if (g_packing) pages().pack(t, groupOf(name));
    map.emplace(path, t);
    return t;
}

Texture* TextureCache::adopt(const std::string& name, SDL_Surface* rgba) {
    std::string path = keyOf(name);
    auto& map = entries();
    if (!rgba || map.count(path) || failed().count(path)) {
        if (rgba) SDL_FreeSurface(rgba);
        return add(name);
    }
    // Not packed into a page: growing one costs a frame what decoding ahead saved.
    Texture* t = Texture::createFromDecoded(rgba, path);
    map.emplace(path, t);
    return t;
}

std::string TextureCache::entryKey(const std::string& name) const {
    return keyOf(name);
}

Texture* TextureCache::find(const std::string& name) const {
    auto& map = entries();
    auto it = map.find(keyOf(name));
    return it == map.end() ? nullptr : it->second.get();
}

void TextureCache::remove(const std::string& name) {
    entries().erase(keyOf(name));
    failed().erase(keyOf(name));
}

void TextureCache::clear() {
    entries().clear();
    failed().clear();
    pages().clear();
}

size_t TextureCache::size() const {
    return entries().size();
}

void TextureCache::setPacking(bool on) {
    g_packing = on;
}

bool TextureCache::packing() const {
    return g_packing;
}

size_t TextureCache::pageCount() const {
    return pages().pageCount();
}

}  // namespace eng
