#pragma once

#include "bridge/HostInterface.h"

#include <jni.h>

namespace velorine::jvm {

// The host class in the managed runtime (the JVM here, the phone's runtime
// there) and the one static method of it that the game calls.
class JavaHost : public HostInterface {
public:
    // From the load hook, on the loading thread: finds the class and its
    // static callBackPlayerStatus(I)V and keeps them. Whatever is missing is
    // left out without a word, and no exception is left pending.
    static void bind(JavaVM* vm, JNIEnv* env, jclass hostClass);
    static void unbind(JNIEnv* env);
    // Whether codes reach the host at all.
    static bool canSend();

    // Synchronous, on the calling thread (the engine's), which is attached
    // to the VM first if it is not yet. Dropped when the method is missing.
    static void send(int code);

    JavaHost() { setHost(this); }
    ~JavaHost() override {
        if (host() == this) {
            setHost(nullptr);
        }
    }
    JavaHost(const JavaHost&) = delete;
    JavaHost& operator=(const JavaHost&) = delete;

    void callBackPlayerStatus(int code) override { send(code); }
};

} // namespace velorine::jvm
