#include "engine/render/image_prefetch.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "engine/render/load_times.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/storage/file_utils.h"

namespace eng {
namespace {

// The prefetches alive, asked in turn by TextureCache::add. Main thread only.
std::vector<ImagePrefetch*>& live() {
    static auto* all = new std::vector<ImagePrefetch*>();
    return *all;
}

bool endsWith(const std::string& s, const char* tail) {
    const size_t n = std::char_traits<char>::length(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// The page image a sheet names, as an asset name beside the sheet; empty when it cannot be read.
std::string sheetPage(const std::string& sheet) {
    FileUtils& files = FileUtils::shared();
    if (!files.exists(sheet)) return {};
    std::string why;
    std::optional<SheetInfo> info = parseSheet(files.readFile(sheet), &why);
    if (!info || info->textureFile.empty()) return {};
    if (info->textureFile.front() == '/') return info->textureFile;
    size_t slash = sheet.find_last_of('/');
    return slash == std::string::npos ? info->textureFile : sheet.substr(0, slash + 1) + info->textureFile;
}

ImagePrefetch::Hooks& hooks() {
    static auto* h = new ImagePrefetch::Hooks();
    return *h;
}

// The decoders register themselves lazily and not thread-safely: done once here, before any worker.
void initDecoders() {
    static bool done = false;
    if (done) return;
    done = true;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_WEBP | IMG_INIT_JPG);
}

}  // namespace

ImagePrefetch::ImagePrefetch() : ImagePrefetch(defaultWorkers()) {}

ImagePrefetch::ImagePrefetch(int workers) : workers_(std::max(1, workers)) {
    live().push_back(this);
}

ImagePrefetch::~ImagePrefetch() {
    discard();
    auto& all = live();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void ImagePrefetch::setHooks(Hooks h) {
    hooks() = std::move(h);
}

// Four decode the first screen's pictures in about the time a window with a fast renderer takes to
// open (two left the launch waiting for them); more only contend with the main thread.
int ImagePrefetch::defaultWorkers() {
    return std::clamp(SDL_GetCPUCount() - 1, 1, 4);
}

void ImagePrefetch::drain(Job& job) {
    std::unique_lock<std::mutex> hold(job.lock);
    while (true) {
        while (job.next < job.items.size() && job.items[job.next].state != State::Queued) ++job.next;
        if (job.next >= job.items.size()) return;
        Item& item = job.items[job.next];
        item.state = State::Busy;
        const std::string path = item.path, name = item.name;
        hold.unlock();
        if (hooks().beforeDecode) hooks().beforeDecode(name);
        const Uint64 t0 = SDL_GetPerformanceCounter();
        SDL_Surface* pixels = Texture::decodeFile(path);
        LoadTimes::addDecodeAhead(SDL_GetPerformanceCounter() - t0);
        hold.lock();
        item.pixels = pixels;
        item.state = State::Done;
        ++job.finished;
        job.changed.notify_all();
    }
}

int ImagePrefetch::work(void* data) {
    drain(*static_cast<Job*>(data));
    return 0;
}

void ImagePrefetch::join() {
    for (SDL_Thread* t : threads_) SDL_WaitThread(t, nullptr);
    threads_.clear();
}

void ImagePrefetch::discard() {
    join();
    if (!job_) return;
    for (Item& item : job_->items)
        if (item.pixels) SDL_FreeSurface(item.pixels);
    job_.reset();
}

void ImagePrefetch::start(const std::vector<std::string>& names) {
    collect(true);
    auto job = std::make_unique<Job>();
    TextureCache& cache = TextureCache::shared();
    std::unordered_set<std::string> seen;
    for (const std::string& asked : names) {
        std::string name = endsWith(asked, ".plist") ? sheetPage(asked) : asked;
        if (name.empty() || cache.find(name)) continue;
        std::string key = cache.entryKey(name);
        if (!seen.insert(key).second) continue;
        job->items.push_back({name, FileUtils::shared().resolve(name), key, nullptr, State::Queued});
    }
    if (job->items.empty()) return;
    job_ = std::move(job);
    initDecoders();
    const size_t count = std::min(job_->items.size(), size_t(workers_));
    for (size_t i = 0; i < count; ++i) {
        SDL_Thread* t = SDL_CreateThread(&ImagePrefetch::work, "image prefetch", job_.get());
        if (!t) break;
        threads_.push_back(t);
    }
    // No thread to be had: the batch is decoded here and now.
    if (threads_.empty()) drain(*job_);
}

size_t ImagePrefetch::decoded() const {
    if (!job_) return 0;
    std::lock_guard<std::mutex> hold(job_->lock);
    return job_->finished;
}

size_t ImagePrefetch::queued() const {
    return job_ ? job_->items.size() : 0;
}

bool ImagePrefetch::collect(bool wait) {
    if (!job_) return true;
    {
        std::unique_lock<std::mutex> hold(job_->lock);
        if (!wait && job_->finished < job_->items.size()) return false;
        job_->changed.wait(hold, [this] { return job_->finished >= job_->items.size(); });
    }
    join();
    std::unique_ptr<Job> job = std::move(job_);
    // What failed to decode is loaded again through the cache, which logs and counts the failure.
    for (Item& item : job->items) {
        if (item.state == State::Taken) continue;
        SDL_Surface* pixels = item.pixels;
        item.pixels = nullptr;
        TextureCache::shared().adopt(item.name, pixels);
    }
    return true;
}

bool ImagePrefetch::takeFromJob(const std::string& key, SDL_Surface** pixels) {
    if (!job_) return false;
    Job& job = *job_;
    std::unique_lock<std::mutex> hold(job.lock);
    auto it = std::find_if(job.items.begin(), job.items.end(),
                           [&](const Item& i) { return i.key == key && i.state != State::Taken; });
    if (it == job.items.end()) return false;
    Item& item = *it;
    if (item.state == State::Queued) {
        // No worker has begun it: decoding it here is sooner than waiting for one to be free.
        item.state = State::Busy;
        const std::string path = item.path;
        hold.unlock();
        const Uint64 t0 = SDL_GetPerformanceCounter();
        SDL_Surface* decoded = Texture::decodeFile(path);
        LoadTimes::addDecodeHere(SDL_GetPerformanceCounter() - t0);
        hold.lock();
        item.pixels = decoded;
        ++job.finished;
        job.changed.notify_all();
    } else if (item.state == State::Busy) {
        if (hooks().beforeWait) hooks().beforeWait(item.name);
        const Uint64 t0 = SDL_GetPerformanceCounter();
        job.changed.wait(hold, [&] { return item.state == State::Done; });
        LoadTimes::addWaited(SDL_GetPerformanceCounter() - t0);
    }
    *pixels = item.pixels;
    item.pixels = nullptr;
    item.state = State::Taken;
    return true;
}

bool ImagePrefetch::take(const std::string& key, SDL_Surface** pixels) {
    for (ImagePrefetch* p : live())
        if (p->takeFromJob(key, pixels)) return true;
    return false;
}

}  // namespace eng
