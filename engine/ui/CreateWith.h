#pragma once
// Two-phase construction through a named init function: allocate, run init, autorelease;
// null when init fails.
#include <utility>

#include "engine/base/Ref.h"

namespace engine::ui {

template <typename T, typename Base, typename... Params, typename... Args>
T* createWith(bool (Base::*init)(Params...), Args&&... args) {
    T* obj = new T();
    if ((obj->*init)(std::forward<Args>(args)...)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

}  // namespace engine::ui
