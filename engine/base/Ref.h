#pragma once
// Intrusive reference counting. Objects start with one reference owned by their creator;
// create() functions hand that reference to the autorelease pool, which drops it at the end
// of the frame unless somebody retained the object meanwhile.
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

class Ref {
  public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { ++refCount_; }
    void release();
    // Hands one reference to the current autorelease pool; returns this for chaining.
    Ref* autorelease();
    int getReferenceCount() const { return refCount_; }

  private:
    int refCount_ = 1;
};

// The pool holds references that are released when drain() runs (the director drains it
// after every frame). Objects added twice are released twice.
class AutoreleasePool {
  public:
    static AutoreleasePool& shared();
    void addObject(Ref* obj) { objects_.push_back(obj); }
    void drain();
    std::size_t size() const { return objects_.size(); }
    bool contains(const Ref* obj) const;

  private:
    std::vector<Ref*> objects_;
};

// Owning handle: retains on acquire, releases on reset or destruction.
template <typename T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {  // NOLINT(google-explicit-constructor): retains like an assignment
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() { reset(); }
    RefPtr& operator=(const RefPtr& o) {
        RefPtr tmp(o);
        swap(tmp);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept {
        RefPtr tmp(std::move(o));
        swap(tmp);
        return *this;
    }
    RefPtr& operator=(T* p) {
        RefPtr tmp(p);
        swap(tmp);
        return *this;
    }
    void reset() {
        if (T* p = std::exchange(p_, nullptr)) p->release();
    }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const T* p) const { return p_ == p; }

  private:
    T* p_ = nullptr;
};

// Two-phase construction: allocate, run initialise(object), autorelease; null (and deleted)
// when initialise fails.
template <typename T, typename Initialise>
T* createInitialised(Initialise&& initialise) {
    T* obj = new T();
    if (initialise(*obj)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

// The same through init(args...).
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args) {
    return createInitialised<T>([&](T& obj) { return obj.init(std::forward<Args>(args)...); });
}

// The same through a named init function (initWithArray, enemyInit, ...).
template <typename T, typename Base, typename... Params, typename... Args>
T* createWith(bool (Base::*init)(Params...), Args&&... args) {
    return createInitialised<T>([&](T& obj) { return (obj.*init)(std::forward<Args>(args)...); });
}

}  // namespace engine
