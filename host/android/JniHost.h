#pragma once
// Host services answered by the phone host's bridge class through JNI. Nothing JNI is kept
// between calls: every call looks the class, the activity and the method up again.
#include <jni.h>

#include <string>

#include "game/profile/HostServices.h"

class JniHost : public HostServices {
  public:
    // className in JNI form, e.g. "com/skyraid/game/SkyraidActivity".
    explicit JniHost(std::string className) : className_(std::move(className)) {}
    bool hasMethod(const char* name, const char* signature) override;
    std::optional<bool> callBool(const char* name) override;
    void callVoid(const char* name) override;

    static JavaVM* vm();
    static void setVm(JavaVM* vm);
    static JNIEnv* env();  // attaches the calling thread when needed

  private:
    // Local reference to the activity, or null (caller deletes it).
    jobject activity(JNIEnv* e, jclass cls);
    std::string className_;
};
