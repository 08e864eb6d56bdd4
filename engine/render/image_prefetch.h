#pragma once
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Thread;

namespace eng {

// Decodes image assets on worker threads, ahead of their use. A picture the texture cache asks for
// while it is queued or under way is waited for (or decoded at once when no worker has begun it), so
// what the cache holds never depends on how far the workers got. Without threads (the browser build)
// a batch is decoded when it starts.
class ImagePrefetch {
  public:
    // One worker per spare core, at most four (defaultWorkers()).
    ImagePrefetch();
    explicit ImagePrefetch(int workers);
    ImagePrefetch(const ImagePrefetch&) = delete;
    ImagePrefetch& operator=(const ImagePrefetch&) = delete;
    // Waits for the decodes under way and frees what was not taken.
    ~ImagePrefetch();

    // Starts decoding the assets among `names` that are not cached yet, in that order. A name ending
    // in ".plist" stands for its sheet's page image. A batch under way is collected first.
    void start(const std::vector<std::string>& names);
    // Puts what is decoded and not yet taken into the texture cache (TextureCache::adopt) once every
    // picture is done (at once with `wait`). True when nothing is left under way.
    bool collect(bool wait);
    bool pending() const { return job_ != nullptr; }
    // Frees what was decoded and not taken, after waiting for the decodes under way.
    void discard();
    // How many pictures of the batch are decoded (or taken) so far.
    size_t decoded() const;
    size_t queued() const;

    // For TextureCache::add: the pixels of the picture with this cache key if a live prefetch holds
    // it, waiting for the worker decoding it. False when no prefetch has it. The pixels are the
    // caller's (null when the file did not decode).
    static bool take(const std::string& key, SDL_Surface** pixels);

    static int defaultWorkers();

    // For tests that must catch a worker mid-picture: called on the worker before it decodes a
    // picture, and on the main thread before it waits for one (names are asset names). Set them
    // while no prefetch is under way.
    struct Hooks {
        std::function<void(const std::string&)> beforeDecode;
        std::function<void(const std::string&)> beforeWait;
    };
    static void setHooks(Hooks hooks);

  private:
    enum class State { Queued, Busy, Done, Taken };
    struct Item {
        std::string name;
        std::string path;  // resolved
        std::string key;   // the texture cache's
        SDL_Surface* pixels = nullptr;
        State state = State::Queued;
    };
    struct Job {
        std::mutex lock;
        std::condition_variable changed;
        std::vector<Item> items;
        size_t next = 0;  // the first item that may still be queued
        size_t finished = 0;
    };
    static int work(void* job);
    // Decodes queued items on this thread until none is left.
    static void drain(Job& job);
    bool takeFromJob(const std::string& key, SDL_Surface** pixels);
    void join();

    int workers_;
    std::unique_ptr<Job> job_;
    // SDL threads, not std::threads: SDL frees what it keeps per thread (its error text) only for
    // threads it made.
    std::vector<SDL_Thread*> threads_;
};

}  // namespace eng
