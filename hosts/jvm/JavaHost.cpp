#include "hosts/jvm/JavaHost.h"

#include "engine/services/Log.h"

namespace velorine::jvm {

namespace {

JavaVM* sVm = nullptr;
jclass sClass = nullptr;
jmethodID sStatus = nullptr;

JNIEnv* attachedEnv() {
    if (!sVm) {
        return nullptr;
    }
    void* env = nullptr;
    jint got = sVm->GetEnv(&env, JNI_VERSION_1_6);
    if (got == JNI_EDETACHED) {
        // A thread the VM has not seen: it stays attached for the game's life,
        // as the engine's thread calls again every frame.
        if (sVm->AttachCurrentThreadAsDaemon(&env, nullptr) != JNI_OK) {
            return nullptr;
        }
    } else if (got != JNI_OK) {
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

} // namespace

void JavaHost::bind(JavaVM* vm, JNIEnv* env, jclass hostClass) {
    sVm = vm;
    if (!hostClass) {
        return;
    }
    sClass = static_cast<jclass>(env->NewGlobalRef(hostClass));
    sStatus = env->GetStaticMethodID(sClass, "callBackPlayerStatus", "(I)V");
    if (!sStatus) {
        // NoSuchMethodError: the host does not want the codes.
        env->ExceptionClear();
    }
}

void JavaHost::unbind(JNIEnv* env) {
    if (sClass && env) {
        env->DeleteGlobalRef(sClass);
    }
    sClass = nullptr;
    sStatus = nullptr;
    sVm = nullptr;
}

bool JavaHost::canSend() {
    return sClass && sStatus;
}

void JavaHost::send(int code) {
    if (!canSend()) {
        return;
    }
    JNIEnv* env = attachedEnv();
    if (!env) {
        return;
    }
    env->CallStaticVoidMethod(sClass, sStatus, static_cast<jint>(code));
    if (env->ExceptionCheck()) {
        // The host's own fault must not unwind through the game.
        env->ExceptionDescribe();
        env->ExceptionClear();
        engine::log("host: callBackPlayerStatus(%d) threw; the game goes on", code);
    }
}

} // namespace velorine::jvm
