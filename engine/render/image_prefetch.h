#pragma once
#include <future>
#include <string>
#include <vector>

struct SDL_Surface;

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
    bool pending() const { return work_.valid(); }

  private:
    struct Decoded {
        std::string name;
        SDL_Surface* pixels = nullptr;
    };
    std::future<std::vector<Decoded>> work_;
};

}  // namespace eng
