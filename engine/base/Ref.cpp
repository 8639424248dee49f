#include "engine/base/Ref.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

Ref::~Ref() = default;

void Ref::release() {
    ENGINE_ASSERT(refCount_ > 0, "release of an object without references");
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::shared().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::shared() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    // Releasing may autorelease more objects (a destructor creating something); keep going
    // until the pool is empty so nothing outlives the frame by accident.
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(objects_);
        for (Ref* obj : batch) obj->release();
    }
}

bool AutoreleasePool::contains(const Ref* obj) const {
    return std::find(objects_.begin(), objects_.end(), obj) != objects_.end();
}

}  // namespace engine
