// JNI entry points of the phone host's classes com.skyraid.game.SkyraidRenderer and
// com.skyraid.game.SkyraidActivity.
#include <jni.h>

#include "game/profile/PlatformBridge.h"
#include "game/shell/NativeEntry.h"
#include "host/android/JniHost.h"

namespace {
// Created on the first call, from JNI_OnLoad, and the same object ever after. It is never deleted,
// so no destructor runs at process exit.
JniHost& host() {
    static JniHost* h = new JniHost("com/skyraid/game/SkyraidActivity");  // lives with the process
    return *h;
}
}  // namespace

extern "C" {

// The VM calls this when the library is loaded. The VM pointer is stored before the host is handed
// over, since host calls need it to get a JNIEnv.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JniHost::setVm(vm);
    PlatformBridge::shared()->setHost(&host());
    return JNI_VERSION_1_4;
}

// Java finds these functions by name, built from package, class and method, so renaming either
// side alone breaks the link.
JNIEXPORT void JNICALL Java_com_skyraid_game_SkyraidRenderer_nativeInit(JNIEnv*, jclass, jint w, jint h) {
    skyraidNativeInit(w, h);
}

JNIEXPORT void JNICALL Java_com_skyraid_game_SkyraidRenderer_nativeRender(JNIEnv*, jclass) {
    skyraidStepFrame();
}

JNIEXPORT void JNICALL Java_com_skyraid_game_SkyraidRenderer_nativeKeyBack(JNIEnv*, jclass) {
    skyraidKeyBack();
}

JNIEXPORT void JNICALL Java_com_skyraid_game_SkyraidRenderer_nativeEnterBackground(JNIEnv*, jclass) {
    skyraidEnterBackground();
}

JNIEXPORT void JNICALL Java_com_skyraid_game_SkyraidRenderer_nativeEnterForeground(JNIEnv*, jclass) {
    skyraidEnterForeground();
}

JNIEXPORT jboolean JNICALL Java_com_skyraid_game_SkyraidRenderer_nativeHasEnded(JNIEnv*, jclass) {
    return skyraidHasEnded() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_skyraid_game_SkyraidActivity_nativeExitToCPP(JNIEnv*, jclass, jint code) {
    skyraidNativeExit(code);
}

}  // extern "C"
