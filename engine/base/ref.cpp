/*
 * Destroys objects at their last release, clears the cell their weak links share, and defers
 * releases through a pool.
 */
#include "engine/base/ref.h"

namespace eng {

Ref::~Ref() {
    if (weak_) *weak_ = nullptr;
}

void Ref::release() {
    assert(refs_ > 0);
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

std::shared_ptr<Ref*> Ref::weakCell() {
    if (!weak_) weak_ = std::make_shared<Ref*>(this);
    return weak_;
}

std::vector<Ref*>& AutoreleasePool::objects() {
    static std::vector<Ref*> pool;
    return pool;
}

void AutoreleasePool::drain() {
    // Releasing may destroy objects whose destructors autorelease more; loop until empty.
    auto& pool = objects();
    while (!pool.empty()) {
        std::vector<Ref*> batch;
        // Swapping first lets destructors append to the pool without invalidating the iterators of
        // the loop below.
        batch.swap(pool);
        for (Ref* r : batch) r->release();
    }
}

}  // namespace eng
