// The phone host's side on a real JVM: the Java host classes are compiled at build time, the
// library is loaded by the Java renderer class, and the game is driven through its JNI entry
// points.
#include <gtest/gtest.h>
#include <jni.h>

#include <thread>

#include "engine/scene/Director.h"
#include "game/menus/TitleScreen.h"
#include "game/profile/PlatformBridge.h"
#include "game/session/Session.h"
#include "game/shell/NativeEntry.h"
#include "game/shell/RootScreen.h"
#include "host/android/JniHost.h"
#include "tests/support/AppFixture.h"

namespace {

JavaVM* g_vm = nullptr;
JNIEnv* g_env = nullptr;

class JvmEnvironment : public testing::Environment {
  public:
    void SetUp() override {
        std::string cp = std::string("-Djava.class.path=") + SKYRAID_JAVA_CLASSES;
        std::string lib = std::string("-Dskyraid.library=") + SKYRAID_LIBRARY;
        JavaVMOption options[2];
        options[0].optionString = const_cast<char*>(cp.c_str());
        options[1].optionString = const_cast<char*>(lib.c_str());
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        ASSERT_EQ(JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&g_env), &args), JNI_OK);
    }
    // The JVM cannot be created twice in a process, so it stays until the process ends.
};

const testing::Environment* const kJvm = testing::AddGlobalTestEnvironment(new JvmEnvironment);

// Makes a new instance of a host class (its constructor records itself as the activity).
void newInstance(const char* cls) {
    jclass c = g_env->FindClass(cls);
    ASSERT_NE(c, nullptr) << cls;
    jmethodID ctor = g_env->GetMethodID(c, "<init>", "()V");
    jobject o = g_env->NewObject(c, ctor);
    ASSERT_NE(o, nullptr);
    g_env->DeleteLocalRef(o);
    g_env->DeleteLocalRef(c);
}

jint staticInt(const char* cls, const char* field) {
    jclass c = g_env->FindClass(cls);
    jint v = g_env->GetStaticIntField(c, g_env->GetStaticFieldID(c, field, "I"));
    g_env->DeleteLocalRef(c);
    return v;
}

void callStatic(const char* cls, const char* name, const char* sig, jint a = 0, jint b = 0) {
    jclass c = g_env->FindClass(cls);
    ASSERT_NE(c, nullptr) << cls;
    jmethodID m = g_env->GetStaticMethodID(c, name, sig);
    ASSERT_NE(m, nullptr) << name;
    g_env->CallStaticVoidMethod(c, m, a, b);
    ASSERT_FALSE(g_env->ExceptionCheck()) << name;
    g_env->DeleteLocalRef(c);
}

constexpr const char* kRenderer = "com/skyraid/game/SkyraidRenderer";
constexpr const char* kActivity = "com/skyraid/game/SkyraidActivity";

class JniTest : public AppFixture {
  protected:
    // Loads the library through the Java class (its JNI_OnLoad installs the real host class),
    // then puts the test's host class in its place and launches through nativeInit.
    void launchThroughJava(const char* hostClass) {
        jclass c = g_env->FindClass(kRenderer);
        ASSERT_NE(c, nullptr);
        ASSERT_NE(g_env->GetStaticMethodID(c, "nativeInit", "(II)V"), nullptr);  // loads the library
        g_env->DeleteLocalRef(c);
        ASSERT_NE(JniHost::vm(), nullptr) << "JNI_OnLoad did not run";
        host_ = std::make_unique<JniHost>(hostClass);
        PlatformBridge::shared()->setHost(host_.get());
        callStatic(kRenderer, "nativeInit", "(II)V", 480, 720);
        render(2);
    }
    void render(int frames) {
        for (int i = 0; i < frames; ++i) callStatic(kRenderer, "nativeRender", "()V");
    }
    // The display's frames as the Java renderer runs them (finishing the activity at the end).
    void drawFrames(int frames) {
        for (int i = 0; i < frames; ++i) callStatic(kRenderer, "drawFrame", "()V");
    }
    // An instance method of the running activity (the object rtnActivity() answers).
    jboolean callActivity(const char* name, const char* signature) {
        jclass c = g_env->FindClass(kActivity);
        jobject activity = g_env->CallStaticObjectMethod(
            c, g_env->GetStaticMethodID(c, "rtnActivity", "()Ljava/lang/Object;"));
        jmethodID m = g_env->GetMethodID(c, name, signature);
        EXPECT_NE(m, nullptr) << name;
        jboolean answer = JNI_FALSE;
        if (m && std::string(signature) == "()Z")
            answer = g_env->CallBooleanMethod(activity, m);
        else if (m)
            g_env->CallVoidMethod(activity, m);
        EXPECT_FALSE(g_env->ExceptionCheck()) << name;
        g_env->DeleteLocalRef(activity);
        g_env->DeleteLocalRef(c);
        return answer;
    }
    std::unique_ptr<JniHost> host_;
};

}  // namespace

TEST_F(JniTest, LoadHookAnswersVersionOnePointFour) {
    jclass c = g_env->FindClass(kRenderer);
    ASSERT_NE(g_env->GetStaticMethodID(c, "nativeInit", "(II)V"), nullptr);
    g_env->DeleteLocalRef(c);
    extern jint JNI_OnLoad(JavaVM*, void*) __attribute__((weak));
    ASSERT_NE(&JNI_OnLoad, nullptr);
    EXPECT_EQ(JNI_OnLoad(g_vm, nullptr), JNI_VERSION_1_4);
}

TEST_F(JniTest, HostWithoutMusicSettingStartsWithSoundOnAndLogsZero) {
    newInstance("skyraidtest/NoMusicHost");
    launchThroughJava("skyraidtest/NoMusicHost");
    EXPECT_TRUE(Session::shared()->soundOn);
    EXPECT_TRUE(logged("host: no \"isMusicEnable\" to ask, so the music setting is on"));
    EXPECT_NE(dynamic_cast<TitleScreen*>(screen()), nullptr);
}

TEST_F(JniTest, HostRefusingExitKeepsTheTitleMenuRunning) {
    newInstance("skyraidtest/RefusingHost");
    launchThroughJava("skyraidtest/RefusingHost");
    EXPECT_FALSE(Session::shared()->soundOn);  // this host answers music off
    EXPECT_TRUE(logged("host: \"isMusicEnable\" says the music setting is off"));
    engine::Node* menu = screen();
    callStatic(kRenderer, "nativeKeyBack", "()V");
    render(1);
    skyraidPressFocus();  // YES on the game's own question
    render(3);
    EXPECT_EQ(staticInt("skyraidtest/RefusingHost", "exitAsked"), 1);
    EXPECT_FALSE(skyraidHasEnded());
    EXPECT_EQ(screen(), menu);
    EXPECT_TRUE(menu->isRunning());
}

TEST_F(JniTest, ExitCallbackEndsOnlyForOneOnTheEngineThread) {
    newInstance(kActivity);
    launchThroughJava(kActivity);
    for (jint code : {0, 2}) {
        callStatic(kActivity, "nativeExitToCPP", "(I)V", code);
        render(1);
        EXPECT_FALSE(skyraidHasEnded()) << code;
    }
    // From a host thread of its own: handed over, it takes effect at the next frame.
    std::thread hostThread([] {
        JNIEnv* env = nullptr;
        ASSERT_EQ(g_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr), JNI_OK);
        jclass c = env->FindClass(kActivity);
        env->CallStaticVoidMethod(c, env->GetStaticMethodID(c, "nativeExitToCPP", "(I)V"), 1);
        env->DeleteLocalRef(c);
        g_vm->DetachCurrentThread();
    });
    hostThread.join();
    EXPECT_FALSE(skyraidHasEnded());
    render(1);
    EXPECT_TRUE(skyraidHasEnded());
}

TEST_F(JniTest, MissingActivityCallsNothingAndAnswersDefaults) {
    host_ = std::make_unique<JniHost>("skyraidtest/NoActivityHost");
    EXPECT_TRUE(host_->hasMethod("isExitGame", "()Z"));
    PlatformBridge* bridge = PlatformBridge::shared();
    bridge->setHost(host_.get());
    EXPECT_TRUE(bridge->isMusicEnabled());
    EXPECT_TRUE(bridge->mayExit());
    bridge->showMoreGames();
    EXPECT_EQ(staticInt("skyraidtest/NoActivityHost", "calls"), 0);
    // An unknown host class behaves like a host without any method.
    JniHost none("skyraidtest/DoesNotExist");
    EXPECT_FALSE(none.hasMethod("isExitGame", "()Z"));
    EXPECT_FALSE(g_env->ExceptionCheck());
}

TEST_F(JniTest, BackgroundStopsFramesAndMusicAndForegroundResumesBoth) {
    newInstance(kActivity);
    launchThroughJava(kActivity);
    ASSERT_TRUE(audio().isMusicPlaying());  // the title menu's music
    engine::Director* director = engine::Director::shared();

    callActivity("onPause", "()V");
    const uint64_t before = director->totalFrames();
    drawFrames(3);
    EXPECT_EQ(director->totalFrames(), before);
    EXPECT_TRUE(audio().isMusicPaused());

    callActivity("onResume", "()V");
    drawFrames(2);
    EXPECT_EQ(director->totalFrames(), before + 2);
    EXPECT_TRUE(audio().isMusicPlaying());
    EXPECT_FALSE(callActivity("isFinishing", "()Z"));
}

TEST_F(JniTest, ActivityFinishesOnceTheExitQuestionIsAnsweredYes) {
    newInstance(kActivity);  // answers yes to the exit question
    launchThroughJava(kActivity);
    drawFrames(2);
    EXPECT_FALSE(callActivity("isFinishing", "()Z"));

    callStatic(kRenderer, "nativeKeyBack", "()V");
    drawFrames(1);
    EXPECT_FALSE(skyraidHasEnded());  // the game's own question is up
    skyraidPressFocus();              // YES
    drawFrames(1);
    EXPECT_TRUE(skyraidHasEnded());
    EXPECT_TRUE(callActivity("isFinishing", "()Z"));
    // A finished activity draws no more frames of the ended game.
    const uint64_t after = engine::Director::shared()->totalFrames();
    drawFrames(3);
    EXPECT_EQ(engine::Director::shared()->totalFrames(), after);
}
