#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct SDL_Surface;
struct SDL_Thread;

namespace eng {

// Decodes image assets on a worker thread, ahead of their use, and hands them to the texture cache on
// the calling (main) thread. What the cache ends up holding is the same whether the worker is done in
// time or not: collect(true) waits for it.
class ImagePrefetch {
  public:
    ImagePrefetch() = default;
    ImagePrefetch(const ImagePrefetch&) = delete;
    ImagePrefetch& operator=(const ImagePrefetch&) = delete;
    // Waits for a decode under way and frees what it made.
    ~ImagePrefetch();

    // Starts decoding the assets among `names` that are not cached yet; a batch under way is
    // collected first.
    void start(const std::vector<std::string>& names);
    // Puts the decoded batch into the texture cache once the worker is done (at once with `wait`).
    // True when nothing is left under way.
    bool collect(bool wait);
    bool pending() const { return job_ != nullptr; }

  private:
    struct Decoded {
        std::string name;
        SDL_Surface* pixels = nullptr;
    };
    struct Job {
        std::vector<std::pair<std::string, std::string>> todo;  // asset name, resolved path
        std::vector<Decoded> out;
        std::atomic<bool> done{false};
    };
    static int run(void* job);
    void join();

    std::unique_ptr<Job> job_;
    // An SDL thread, not a std::thread: SDL frees what it keeps per thread (its error text) only for
    // threads it made.
    SDL_Thread* thread_ = nullptr;
};

}  // namespace eng
