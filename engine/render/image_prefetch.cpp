#include "engine/render/image_prefetch.h"

#include <SDL.h>

#include "engine/render/texture.h"
#include "engine/storage/file_utils.h"

namespace eng {

ImagePrefetch::~ImagePrefetch() {
    join();
    if (!job_) return;
    for (Decoded& d : job_->out)
        if (d.pixels) SDL_FreeSurface(d.pixels);
}

int ImagePrefetch::run(void* data) {
    auto* job = static_cast<Job*>(data);
    job->out.reserve(job->todo.size());
    for (const auto& [name, path] : job->todo) job->out.push_back({name, Texture::decodeFile(path)});
    job->done.store(true, std::memory_order_release);
    return 0;
}

void ImagePrefetch::join() {
    if (!thread_) return;
    SDL_WaitThread(thread_, nullptr);
    thread_ = nullptr;
}

void ImagePrefetch::start(const std::vector<std::string>& names) {
    collect(true);
    auto job = std::make_unique<Job>();
    TextureCache& cache = TextureCache::shared();
    for (const std::string& name : names)
        if (!cache.find(name)) job->todo.emplace_back(name, FileUtils::shared().resolve(name));
    if (job->todo.empty()) return;
    job_ = std::move(job);
    thread_ = SDL_CreateThread(&ImagePrefetch::run, "image prefetch", job_.get());
    // No thread to be had: the batch is decoded here and now.
    if (!thread_) run(job_.get());
}

bool ImagePrefetch::collect(bool wait) {
    if (!job_) return true;
    if (!wait && !job_->done.load(std::memory_order_acquire)) return false;
    join();
    std::unique_ptr<Job> job = std::move(job_);
    // What failed to decode is loaded again through the cache, which logs and counts the failure.
    for (Decoded& d : job->out) TextureCache::shared().adopt(d.name, d.pixels);
    return true;
}

}  // namespace eng
