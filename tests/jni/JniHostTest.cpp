/*
 * Runs the native side of the host bridge against a real Java host object in a JVM inside the test
 * process. Calls go out through HostBridge to the Java object, which records their names for Calls
 * to read back. Answers come in through the static sendToGame methods and wait for the next engine
 * frame, which delivers them to the AdEmpty front. The JVM and the host class are shared by all
 * tests, while the host object, the engine and the front are new for each.
 */
#include <gtest/gtest.h>
#include <jni.h>

#include <string>

#include "ads/AdEmpty.h"
#include "ads/AdvertisingSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ModuleRegistry.h"
#include "engine/core/Scene.h"
#include "platform/host/HostMessageQueue.h"
#include "platform/host/JniHost.h"

using namespace engine;

namespace {

// One JVM for the whole process (a process can make only one), with the host class on its
// class path and its natives bound to the game.
JavaVM* g_vm = nullptr;
// Valid only on the thread that created the JVM, so the JNI calls made with it must stay on that
// thread.
JNIEnv* g_env = nullptr;
jclass g_hostClass = nullptr;

// The test framework runs SetUp once before the first test. A fatal failure in it keeps the tests
// from running, so the fixture can use the globals above without checking them.
class JvmEnvironment final : public ::testing::Environment {
public:
    void SetUp() override {
        // ZV_HOST_JAR is a string literal joined on at compile time. The string must outlive
        // JNI_CreateJavaVM, because the option only points into it.
        std::string classPath = "-Djava.class.path=" ZV_HOST_JAR;
        JavaVMOption options[2];
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-Xrs");  // the JVM leaves the process's signals alone
        // The braces also leave ignoreUnrecognized false, so the JVM refuses to start on an option
        // it does not know.
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        ASSERT_EQ(JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&g_env), &args), JNI_OK);
        jclass local = g_env->FindClass("com/zevivor/host/ZevivorHost");
        ASSERT_NE(local, nullptr);
        // A global reference, so the class stays usable in every later test after the local one is
        // deleted.
        g_hostClass = static_cast<jclass>(g_env->NewGlobalRef(local));
        g_env->DeleteLocalRef(local);
        // The natives must be bound before Java calls one, or the call ends in an
        // UnsatisfiedLinkError.
        ASSERT_TRUE(platform::JniHost::RegisterNatives(g_env, g_hostClass));
    }
};

// Registered during static initialisation, before the tests are run. The framework owns the object
// and deletes it; the variable exists only to make the call happen.
const auto* const g_jvm = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

// A fresh host object installed as the game's host, and an engine whose scene holds the
// advertising front ("AdEmpty"), as on a phone.
class JniHostTest : public ::testing::Test {
protected:
    JniHostTest() {
        jmethodID make = g_env->GetMethodID(g_hostClass, "<init>", "()V");
        jobject local = g_env->NewObject(g_hostClass, make);
        host = g_env->NewGlobalRef(local);
        g_env->DeleteLocalRef(local);
        platform::HostBridge::Install(std::make_unique<platform::JniHost>(g_vm, host));
        modules.Install(engine, ModuleConfig{});
        SceneObject& o = engine.activeScene().CreateObject("AdEmpty");
        front = &o.AddComponent<AdEmpty>();
        engine.activeScene().Activate();
        // The queue outlives the fixture and reports each kind of dropped message once, so its
        // memory is cleared and the log position noted for Lines.
        platform::HostMessageQueue::Instance().ResetReports();
        from = LogCapture::Lines().size();
    }
    ~JniHostTest() override {
        // The bridge goes before the host reference it was built with is deleted at the end. The
        // front is destroyed and a frame run while the engine still exists.
        platform::HostBridge::Install(nullptr);
        if (AdEmpty* f = AdEmpty::Instance()) SceneObject::Destroy(f->gameObject());
        engine.Frame(1.0 / 60);
        g_env->DeleteGlobalRef(host);
    }
    // Returns the recorded calls in the form of Java's List.toString, such as "[A, B]", so one
    // comparison covers both names and order.
    std::string Calls() {
        jmethodID calls = g_env->GetMethodID(g_hostClass, "calls", "()Ljava/util/List;");
        jobject list = g_env->CallObjectMethod(host, calls);
        jclass listClass = g_env->GetObjectClass(list);
        auto text = static_cast<jstring>(
            g_env->CallObjectMethod(list, g_env->GetMethodID(listClass, "toString", "()Ljava/lang/String;")));
        // JNI gives modified UTF-8, which equals ordinary UTF-8 for the Chinese characters used
        // here. The text is copied before the buffer is released.
        const char* chars = g_env->GetStringUTFChars(text, nullptr);
        std::string out(chars);
        g_env->ReleaseStringUTFChars(text, chars);
        for (jobject r : {static_cast<jobject>(text), static_cast<jobject>(listClass), list})
            g_env->DeleteLocalRef(r);
        return out;
    }
    long Lines(const std::string& text) const { return LogCapture::Count(text, from); }
    Engine engine;
    ModuleSet modules;
    AdEmpty* front = nullptr;
    jobject host = nullptr;
    size_t from = 0;
};

TEST_F(JniHostTest, TheBridgesCallsReachTheJavaHostByName) {
    AdvertisingSystem::ADShowKaiPing();
    AdvertisingSystem::ADShowMoreExciting();
    front->Btn_CloseNativeAd();
    AdvertisingSystem::ADShowQuit();
    // The host's names differ from the game's in places: ADShowMoreExciting arrives as
    // MoreExciting and Btn_CloseNativeAd as DestroyNativeAd.
    EXPECT_EQ(Calls(), "[ADShowKaiPing, MoreExciting, DestroyNativeAd, ADShowQuit]");
    EXPECT_FALSE(platform::HostBridge::Current().Call("NoSuchMethod"))
        << "not delivered, and no exception left";
    // A failed JNI lookup leaves an exception pending, and most JNI calls are not allowed until it
    // is cleared.
    EXPECT_FALSE(g_env->ExceptionCheck());
}

TEST_F(JniHostTest, TheHostsEnableADFieldIsRead) {
    EXPECT_EQ(platform::HostBridge::Current().ReadBool("EnableAD"), std::optional<bool>(true));
    // Changes the live object, so the second read fails if the bridge has cached the first.
    g_env->SetBooleanField(host, g_env->GetFieldID(g_hostClass, "EnableAD", "Z"), JNI_FALSE);
    EXPECT_EQ(platform::HostBridge::Current().ReadBool("EnableAD"), std::optional<bool>(false));
    // A missing field gives no value, which a caller can tell from false.
    EXPECT_EQ(platform::HostBridge::Current().ReadBool("NoSuchField"), std::nullopt);
    EXPECT_FALSE(g_env->ExceptionCheck());
}

// A rewarded video the Java host answers at once: the answer comes back through sendToGame to
// the front's registered callback at the next frame, with Chinese text intact both ways.
TEST_F(JniHostTest, AJavaCallbackReachesARegisteredOperation) {
    front->AdTag = true;
    int rewards = 0;
    front->onReward = [&] { ++rewards; };
    front->ADShowReward("Reward");
    EXPECT_EQ(rewards, 0) << "delivered at the start of the next frame";
    engine.Frame(1.0 / 60);
    EXPECT_EQ(rewards, 1);
    AdvertisingSystem::ADShowReward("宝箱激励");
    EXPECT_NE(Calls().find("ADShowReward(宝箱激励)"), std::string::npos);
}

TEST_F(JniHostTest, WhatJavaSendsThatIsNotAHostCallbackIsDropped) {
    jmethodID send = g_env->GetStaticMethodID(g_hostClass, "sendToGame",
                                              "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    jmethodID sendBare = g_env->GetStaticMethodID(g_hostClass, "sendToGameNoArgument",
                                                  "(Ljava/lang/String;Ljava/lang/String;)V");
    jstring object = g_env->NewStringUTF("AdEmpty");
    jstring yes = g_env->NewStringUTF("Btn_Yes");
    jstring reward = g_env->NewStringUTF("ReceiveRewardFromAndroid");
    jstring tag = g_env->NewStringUTF("SetAdTagToTrue");
    g_env->CallStaticVoidMethod(g_hostClass, send, object, yes, g_env->NewStringUTF("x"));
    g_env->CallStaticVoidMethod(g_hostClass, send, object, reward, nullptr);
    // Sending no argument is different from sending null: this message arrives, the null one above
    // is dropped.
    g_env->CallStaticVoidMethod(g_hostClass, sendBare, object, tag);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Lines("AdEmpty has no host callback \"Btn_Yes\""), 1);
    EXPECT_EQ(Lines("came with a null text"), 1);
    EXPECT_TRUE(front->AdTag) << "the registered one arrived";
}

}  // namespace
