#pragma once
#include <cassert>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

// Intrusive reference count. A new object starts with one reference, owned by whoever called new;
// create() helpers hand that reference to the autorelease pool, which drops it at the end of the frame.
class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refs_; }
    void release();
    Ref* autorelease();
    int refCount() const { return refs_; }
    // Whether any WeakPtr to it exists (one that has been reset or destroyed does not count).
    bool hasWeakRefs() const { return weak_ && weak_.use_count() > 1; }

  protected:
    Ref() = default;
    virtual ~Ref();

  private:
    template <class T>
    friend class WeakPtr;
    std::shared_ptr<Ref*> weakCell();

    int refs_ = 1;
    std::shared_ptr<Ref*> weak_;
};

// Holds the references handed out by create() until drain(), called once per frame.
class AutoreleasePool {
  public:
    static void add(Ref* r) { objects().push_back(r); }
    static void drain();
    static size_t size() { return objects().size(); }

  private:
    static std::vector<Ref*>& objects();
};

// Owning link: retains on copy, releases on destruction.
template <class T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    ~RefPtr() {
        if (p_) p_->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    void reset(T* p = nullptr) { *this = RefPtr(p); }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }
    bool operator==(const T* o) const { return p_ == o; }

  private:
    T* p_ = nullptr;
};

// Non-owning link that reads as null once its target is destroyed.
template <class T>
class WeakPtr {
  public:
    WeakPtr() = default;
    WeakPtr(T* p) {
        if (p) cell_ = static_cast<Ref*>(p)->weakCell();
    }
    T* get() const { return cell_ && *cell_ ? static_cast<T*>(*cell_) : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { cell_.reset(); }

  private:
    std::shared_ptr<Ref*> cell_;
};

// Constructs T, runs its init(args...), autoreleases it; null (and no leak) when init fails.
template <class T, class... Args>
T* createWith(Args&&... args) {
    T* obj = new T();
    if (!obj->init(std::forward<Args>(args)...)) {
        delete obj;
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

}  // namespace eng
