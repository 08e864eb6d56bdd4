#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"

// The collision pass's broad phase over one object list: a uniform grid (hashed cells) that answers
// which listed object, last in the list, meets a circle, exactly as walking the list from the back
// would. It mirrors the list as a model of its entries in list order and checks, before every query,
// that the list is still what the model says (size and last entry); removals it is told of are applied
// to the model, entries appended behind are taken in, and anything else rebuilds it. Positions are read
// when an entry is placed: an entry that moves must be placed again (`moved`), and entries whose
// position follows another node are kept out of the cells and tested on every query. A placed entry keeps
// its position and radius, so a query passes over the candidates out of reach without reading them.
// Storage is kept between builds: one grid serves pass after pass.
enum class CollisionRole : uint8_t { Skip, Cell, Always };

// Hooks by plain function pointers; a pass that knows its types passes a class with static ones.
template <class T>
struct CollisionHooks {
    CollisionRole (*role)(T*);
    eng::Vec2 (*position)(T*);
};

template <class T, class Hooks = CollisionHooks<T>>
class CollisionGrid {
  public:
    using List = std::vector<eng::RefPtr<T>>;
    // How an object takes part: not at all (kept only to mirror the list), in the cells, or always.
    using Role = CollisionRole;

    static constexpr float kCellSize = 128;

    explicit CollisionGrid(Hooks hooks = {}) : hooks_(hooks) { buckets_.resize(kBuckets); }

    void build(const List& list);
    // Lets go of every object (keeping the storage); build() starts it again.
    void release();
    // Brings the model up to date with the list (taking in appended entries, else rebuilding).
    void sync(const List& list);
    // The list lost `object` since the model last matched it.
    void removed(const T* object);
    // `object` moved (or changed its size or its role): place it again.
    void moved(T* object);
    // The object last in the list for which `meets` holds, among those whose circle as placed can reach
    // `radius` around `at` (and those tested always); null when none does.
    template <class Meets>
    T* lastMeeting(eng::Vec2 at, float radius, Meets&& meets) const;

    int rebuilds() const { return rebuilds_; }

  private:
    static constexpr int kBuckets = 2048;
    static constexpr int kMaxCellsPerQuery = 64;

    struct Entry {
        eng::RefPtr<T> object;
        int bucket = -1;  // -1: not in the cells
        int slot = -1;    // its place in the bucket
        Role role = Role::Skip;
        bool listed = true;
        eng::Vec2 at;  // where it was placed, with its radius then
        float radius = 0;
    };
    // What a query reads of a placed entry.
    struct Placed {
        int id;
        float x, y, radius;
    };
    // Could a circle of `radius` around `at` meet one of `r` around (x, y)? A box a hair wider than
    // the circles' sum, so that no rounding in the exact test can find a hit it drops.
    static bool mayMeet(eng::Vec2 at, float radius, float x, float y, float r) {
        const float reach = (radius + r) * 1.001f + 0.01f;
        return std::fabs(at.x - x) <= reach && std::fabs(at.y - y) <= reach;
    }

    // Object to id, open addressing: a pass builds it for thousands of objects and looks each up a few
    // times. Removed objects keep their slot (their entry says they left), and every entry holds its
    // object, so no address comes back while the grid lives.
    int idOf(const T* object) const;
    void setId(const T* object, int id);
    static size_t slotOf(const T* object, size_t mask) {
        auto v = uint64_t(reinterpret_cast<uintptr_t>(object));
        return size_t((v >> 4) * 0x9E3779B97F4A7C15ull >> 20) & mask;
    }

    void add(T* object);
    void place(int id);
    void unplace(int id);
    static int cellOf(float v) { return int(std::floor(v / kCellSize)); }
    static int bucketOf(int cx, int cy) {
        uint32_t h = uint32_t(cx) * 73856093u ^ uint32_t(cy) * 19349663u;
        return int(h & uint32_t(kBuckets - 1));
    }

    Hooks hooks_;
    std::vector<Entry> entries_;  // in list order: an entry's id is its place in the model
    struct Slot {
        const T* object = nullptr;
        int id = -1;
    };
    std::vector<Slot> slots_;  // a power of two long, at most half full
    std::vector<std::vector<Placed>> buckets_;
    std::vector<int> always_;
    size_t listedCount_ = 0;
    int lastListed_ = -1;
    float maxRadius_ = 0;
    int rebuilds_ = 0;
};

template <class T, class Hooks>
void CollisionGrid<T, Hooks>::build(const List& list) {
    for (auto& b : buckets_) b.clear();
    always_.clear();
    entries_.clear();
    size_t want = 64;
    while (want < list.size() * 2) want *= 2;
    slots_.assign(want, Slot{});  // same length as last time: no allocation
    listedCount_ = 0;
    lastListed_ = -1;
    maxRadius_ = 0;
    entries_.reserve(list.size());
    // Objects lie scattered over the heap: ask for the ones a few places on while this one is placed.
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < list.size(); ++i) {
        if constexpr (requires(T * t) { Hooks::prefetch(t); })
            if (i + kAhead < list.size()) Hooks::prefetch(list[i + kAhead].get());
        add(list[i].get());
    }
    ++rebuilds_;
}

template <class T, class Hooks>
void CollisionGrid<T, Hooks>::release() {
    entries_.clear();
    always_.clear();
    for (auto& b : buckets_) b.clear();
    listedCount_ = 0;
    lastListed_ = -1;
}

template <class T, class Hooks>
int CollisionGrid<T, Hooks>::idOf(const T* object) const {
    if (slots_.empty()) return -1;
    const size_t mask = slots_.size() - 1;
    for (size_t i = slotOf(object, mask);; i = (i + 1) & mask) {
        if (slots_[i].object == object) return slots_[i].id;
        if (!slots_[i].object) return -1;
    }
}

template <class T, class Hooks>
void CollisionGrid<T, Hooks>::setId(const T* object, int id) {
    if (slots_.size() < 64 || (entries_.size() + 1) * 2 > slots_.size()) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(std::max<size_t>(64, old.size() * 2), Slot{});
        for (const Slot& o : old)
            if (o.object) setId(o.object, o.id);
    }
    const size_t mask = slots_.size() - 1;
    for (size_t i = slotOf(object, mask);; i = (i + 1) & mask) {
        if (!slots_[i].object || slots_[i].object == object) {
            slots_[i] = {object, id};
            return;
        }
    }
}

template <class T, class Hooks>
void CollisionGrid<T, Hooks>::add(T* object) {
    int id = int(entries_.size());
    Entry& e = entries_.emplace_back();
    e.object = eng::RefPtr<T>(object);
    e.role = hooks_.role(object);
    setId(object, id);
    ++listedCount_;
    lastListed_ = id;
    if (e.role == Role::Always)
        always_.push_back(id);
    else if (e.role == Role::Cell)
        place(id);
}

template <class T, class Hooks>
void CollisionGrid<T, Hooks>::place(int id) {
    Entry& e = entries_[size_t(id)];
    T* o = e.object.get();
    eng::Vec2 p = hooks_.position(o);
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > 1e8f || std::fabs(p.y) > 1e8f) {
        // No cell for it: it is tested on every query instead.
        e.role = Role::Always;
        always_.push_back(id);
        return;
    }
    e.bucket = bucketOf(cellOf(p.x), cellOf(p.y));
    e.at = p;
    e.radius = o->radius;
    auto& b = buckets_[size_t(e.bucket)];
    e.slot = int(b.size());
    b.push_back({id, p.x, p.y, e.radius});
    maxRadius_ = std::max(maxRadius_, e.radius);
}

template <class T, class Hooks>
void CollisionGrid<T, Hooks>::unplace(int id) {
    Entry& e = entries_[size_t(id)];
    if (e.bucket < 0) return;
    // The bucket's last entry takes its place; the order within a bucket does not matter to a query.
    auto& b = buckets_[size_t(e.bucket)];
    const size_t k = size_t(e.slot);
    b[k] = b.back();
    entries_[size_t(b[k].id)].slot = int(k);
    b.pop_back();
    e.bucket = -1;
    e.slot = -1;
}

template <class T, class Hooks>
void CollisionGrid<T, Hooks>::sync(const List& list) {
    if (list.size() == listedCount_ &&
        (listedCount_ == 0 || list.back().get() == entries_[size_t(lastListed_)].object.get()))
        return;
    // Entries only leave or are appended behind, and the model's last entry is held alive: when it still
    // stands where the model has it, what follows it was appended.
    if (list.size() > listedCount_ &&
        (listedCount_ == 0 || list[listedCount_ - 1].get() == entries_[size_t(lastListed_)].object.get())) {
        for (size_t i = listedCount_; i < list.size(); ++i) add(list[i].get());
        return;
    }
    build(list);
}

template <class T, class Hooks>
void CollisionGrid<T, Hooks>::removed(const T* object) {
    const int id = idOf(object);
    if (id < 0) return;
    Entry& e = entries_[size_t(id)];
    if (!e.listed) return;
    e.listed = false;
    unplace(id);
    if (e.role == Role::Always) std::erase(always_, id);
    --listedCount_;
    if (id == lastListed_)
        while (lastListed_ >= 0 && !entries_[size_t(lastListed_)].listed) --lastListed_;
}

template <class T, class Hooks>
void CollisionGrid<T, Hooks>::moved(T* object) {
    const int id = idOf(object);
    if (id < 0) return;
    Entry& e = entries_[size_t(id)];
    if (!e.listed) return;
    // What it is may have changed with its update (an object can become one the queries look for).
    const Role role = hooks_.role(object);
    if (role == Role::Always && e.role == Role::Always) return;
    if (e.role == Role::Always)
        std::erase(always_, id);
    else
        unplace(id);
    e.role = role;
    if (role == Role::Always)
        always_.push_back(id);
    else if (role == Role::Cell)
        place(id);
}

template <class T, class Hooks>
template <class Meets>
T* CollisionGrid<T, Hooks>::lastMeeting(eng::Vec2 at, float radius, Meets&& meets) const {
    int best = -1;
    auto consider = [&](int id) {
        if (id <= best) return;
        const Entry& e = entries_[size_t(id)];
        if (e.listed && meets(e.object.get())) best = id;
    };
    for (int id : always_) consider(id);
    float reach = radius + maxRadius_;
    float x0 = at.x - reach, x1 = at.x + reach, y0 = at.y - reach, y1 = at.y + reach;
    bool narrow = std::isfinite(reach) && std::fabs(at.x) + reach < 1e8f && std::fabs(at.y) + reach < 1e8f;
    int cx0 = 0, cx1 = -1, cy0 = 0, cy1 = -1;
    if (narrow) {
        cx0 = cellOf(x0), cx1 = cellOf(x1), cy0 = cellOf(y0), cy1 = cellOf(y1);
        narrow = int64_t(cx1 - cx0 + 1) * int64_t(cy1 - cy0 + 1) <= kMaxCellsPerQuery;
    }
    if (!narrow) {
        // A reach over most of the field: every placed entry is a candidate.
        for (int id = lastListed_; id > best; --id) {
            const Entry& e = entries_[size_t(id)];
            if (e.bucket >= 0 && mayMeet(at, radius, e.at.x, e.at.y, e.radius)) consider(id);
        }
        return best >= 0 ? entries_[size_t(best)].object.get() : nullptr;
    }
    for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx)
            // Cells sharing a bucket are all tested: the exact test sorts them out.
            for (const Placed& p : buckets_[size_t(bucketOf(cx, cy))])
                if (p.id > best && mayMeet(at, radius, p.x, p.y, p.radius)) consider(p.id);
    return best >= 0 ? entries_[size_t(best)].object.get() : nullptr;
}
