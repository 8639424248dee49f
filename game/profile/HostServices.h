#pragma once
// The host application's side of the bridge: whether it offers a method and its answer.
// The phone host answers through JNI; the desktop program answers itself.
#include <optional>

class HostServices {
  public:
    virtual ~HostServices() = default;
    // Whether the host offers the instance method (name and JNI signature) on its activity.
    virtual bool hasMethod(const char* name, const char* signature) = 0;
    // Calls a "()Z" method on the host's activity; nullopt when there is no activity to call.
    virtual std::optional<bool> callBool(const char* name) = 0;
    // Calls a "()V" method.
    virtual void callVoid(const char* name) = 0;
};
