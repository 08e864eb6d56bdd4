#include "engine/render/image_prefetch.h"

#include <SDL.h>

#include <chrono>

#include "engine/render/texture.h"
#include "engine/storage/file_utils.h"

namespace eng {

ImagePrefetch::~ImagePrefetch() {
    if (!work_.valid()) return;
    for (Decoded& d : work_.get())
        if (d.pixels) SDL_FreeSurface(d.pixels);
}

void ImagePrefetch::start(const std::vector<std::string>& names) {
    collect(true);
    std::vector<std::pair<std::string, std::string>> todo;  // asset name, resolved path
    TextureCache& cache = TextureCache::shared();
    for (const std::string& name : names)
        if (!cache.find(name)) todo.emplace_back(name, FileUtils::shared().resolve(name));
    if (todo.empty()) return;
    work_ = std::async(std::launch::async, [todo = std::move(todo)] {
        std::vector<Decoded> out;
        out.reserve(todo.size());
        for (const auto& [name, path] : todo) out.push_back({name, Texture::decodeFile(path)});
        return out;
    });
}

bool ImagePrefetch::collect(bool wait) {
    if (!work_.valid()) return true;
    if (!wait && work_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    // What failed to decode is loaded again through the cache, which logs and counts the failure.
    for (Decoded& d : work_.get()) TextureCache::shared().adopt(d.name, d.pixels);
    return true;
}

}  // namespace eng
