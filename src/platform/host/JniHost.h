#pragma once
// The Android host over JNI: the game's calls become calls of the activity's Java methods by
// name, "EnableAD" its boolean field, and the natives of com.zevivor.host.ZevivorHost
// (sendToGame, sendToGameNoArgument) post host callbacks into the host message queue. Every
// handle is released after its call; any Java exception is cleared and the call counts as not
// delivered.
#include <jni.h>

#include "platform/host/HostBridge.h"

namespace platform {

class JniHost final : public HostBridge {
public:
    // Keeps a global reference to `activity` for as long as it lives.
    JniHost(JavaVM* vm, jobject activity);
    ~JniHost() override;
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    bool Call(std::string_view method) override;
    bool Call(std::string_view method, std::string_view argument) override;
    std::optional<bool> ReadBool(std::string_view field) override;
    const char* Name() const override { return "android"; }

    // Binds the host class's natives to the game; false (with the exception cleared) when the
    // class has no such natives.
    static bool RegisterNatives(JNIEnv* env, jclass hostClass);

private:
    JNIEnv* Env();
    bool Invoke(std::string_view method, const std::string_view* argument);

    JavaVM* _vm;
    jobject _activity = nullptr;
};

}  // namespace platform
