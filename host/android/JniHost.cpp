/*
 * Carries host calls from native code into a Java class. Each call obtains the thread's JNIEnv and
 * finds the class; the two that invoke a method then ask the static rtnActivity for the instance.
 * setVm must run first: until then env() is null and calls end with false, no value or no effect.
 * Exceptions are cleared at once, since JNI forbids most calls while one is pending.
 */
#include "host/android/JniHost.h"

#include "engine/base/Log.h"

namespace {
JavaVM* g_vm = nullptr;

// Clears a pending Java exception (a failed lookup raises NoSuchMethodError).
bool clearException(JNIEnv* e) {
    if (!e->ExceptionCheck()) return false;
    e->ExceptionClear();
    return true;
}

// Frees the local class reference on each return path. A null env leaves cls null, so callers need
// to test only cls.
struct ClassRef {
    JNIEnv* env;
    jclass cls;
    ClassRef(JNIEnv* e, const std::string& name) : env(e), cls(e ? e->FindClass(name.c_str()) : nullptr) {
        if (e && !cls) clearException(e);
    }
    ~ClassRef() {
        if (cls) env->DeleteLocalRef(cls);
    }
};
}  // namespace

JavaVM* JniHost::vm() {
    return g_vm;
}
void JniHost::setVm(JavaVM* vm) {
    g_vm = vm;
}

JNIEnv* JniHost::env() {
    if (!g_vm) return nullptr;
    JNIEnv* e = nullptr;
    jint r = g_vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_4);
    if (r == JNI_EDETACHED) {
        if (g_vm->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr) != JNI_OK) return nullptr;
    } else if (r != JNI_OK) {
        return nullptr;
    }
    return e;
}

jobject JniHost::activity(JNIEnv* e, jclass cls) {
    jmethodID get = e->GetStaticMethodID(cls, "rtnActivity", "()Ljava/lang/Object;");
    if (!get) {
        clearException(e);
        return nullptr;
    }
    jobject obj = e->CallStaticObjectMethod(cls, get);
    if (clearException(e)) return nullptr;
    return obj;
}

// GetMethodID finds instance methods only, so a static one reports false.
bool JniHost::hasMethod(const char* name, const char* signature) {
    JNIEnv* e = env();
    ClassRef c(e, className_);
    if (!c.cls) return false;
    jmethodID m = e->GetMethodID(c.cls, name, signature);
    if (!m) clearException(e);
    return m != nullptr;
}

std::optional<bool> JniHost::callBool(const char* name) {
    JNIEnv* e = env();
    ClassRef c(e, className_);
    if (!c.cls) return std::nullopt;
    jobject obj = activity(e, c.cls);
    if (!obj) return std::nullopt;  // never call an instance method without its object
    // Stays empty when the method is missing or throws, which lets callers tell no answer from
    // false.
    std::optional<bool> answer;
    if (jmethodID m = e->GetMethodID(c.cls, name, "()Z")) {
        jboolean r = e->CallBooleanMethod(obj, m);
        if (!clearException(e)) answer = (r == JNI_TRUE);
    } else {
        clearException(e);
    }
    e->DeleteLocalRef(obj);
    return answer;
}

void JniHost::callVoid(const char* name) {
    JNIEnv* e = env();
    ClassRef c(e, className_);
    if (!c.cls) return;
    jobject obj = activity(e, c.cls);
    if (!obj) return;
    if (jmethodID m = e->GetMethodID(c.cls, name, "()V")) {
        e->CallVoidMethod(obj, m);
        clearException(e);
    } else {
        clearException(e);
    }
    e->DeleteLocalRef(obj);
}
