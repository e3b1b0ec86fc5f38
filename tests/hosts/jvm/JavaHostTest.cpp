/*
 * Drives the static bind, send and unbind calls of the Java host against hand-filled JNI function
 * tables, so no VM has to run. JNI passes these functions no user pointer, so they reach their
 * state through sFake, which the fixture points at its own FakeVm before each test. They record
 * attaches, delivered codes and the pending exception, and the tests read those records after
 * sending.
 */
#include "hosts/jvm/JavaHost.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstring>
#include <vector>

namespace {

// A VM and an environment made of function tables, as JNI defines them, so
// that the outgoing call can be watched without a VM: which thread states it
// meets, which exceptions it leaves behind.
struct FakeVm {
    JNIInvokeInterface_ vmFunctions{};
    JNINativeInterface_ envFunctions{};
    JavaVM vm{};
    JNIEnv env{};

    bool attached = true;
    bool hasMethod = true;
    bool callbackThrows = false;

    int attaches = 0;
    // Stands for the thread's pending exception; JNI forbids most calls while one is set, which
    // calledWithPending watches for.
    bool pending = false;
    bool calledWithPending = false;
    std::vector<int> codes;

    FakeVm();
};

FakeVm* sFake = nullptr;

jint getEnv(JavaVM*, void** env, jint) {
    if (!sFake->attached) {
        return JNI_EDETACHED;
    }
    *env = &sFake->env;
    return JNI_OK;
}

// Marks the thread as attached, so the next GetEnv succeeds and a second attach would show in the
// count.
jint attachDaemon(JavaVM*, void** env, void*) {
    ++sFake->attaches;
    sFake->attached = true;
    *env = &sFake->env;
    return JNI_OK;
}

jobject newGlobalRef(JNIEnv*, jobject object) {
    return object;
}

void deleteGlobalRef(JNIEnv*, jobject) {}

jmethodID getStaticMethodId(JNIEnv*, jclass, const char* name, const char* signature) {
    if (sFake->hasMethod && std::strcmp(name, "callBackPlayerStatus") == 0 &&
        std::strcmp(signature, "(I)V") == 0) {
        // An opaque non-null value; no stub dereferences it.
        return reinterpret_cast<jmethodID>(sFake);
    }
    sFake->pending = true; // NoSuchMethodError
    return nullptr;
}

void exceptionClear(JNIEnv*) {
    sFake->pending = false;
}

jboolean exceptionCheck(JNIEnv*) {
    return sFake->pending ? JNI_TRUE : JNI_FALSE;
}

void exceptionDescribe(JNIEnv*) {}

// The C++ wrapper CallStaticVoidMethod packs its arguments into a va_list and calls this entry, so
// the variadic one needs no stub.
void callStaticVoidMethodV(JNIEnv*, jclass, jmethodID, va_list args) {
    sFake->calledWithPending = sFake->calledWithPending || sFake->pending;
    sFake->codes.push_back(va_arg(args, jint));
    if (sFake->callbackThrows) {
        sFake->pending = true;
    }
}

// Entries not set here stay null, so a host that starts to use another JNI function needs a stub
// for it first.
FakeVm::FakeVm() {
    vmFunctions.GetEnv = getEnv;
    vmFunctions.AttachCurrentThreadAsDaemon = attachDaemon;
    envFunctions.NewGlobalRef = newGlobalRef;
    envFunctions.DeleteGlobalRef = deleteGlobalRef;
    envFunctions.GetStaticMethodID = getStaticMethodId;
    envFunctions.ExceptionClear = exceptionClear;
    envFunctions.ExceptionCheck = exceptionCheck;
    envFunctions.ExceptionDescribe = exceptionDescribe;
    envFunctions.CallStaticVoidMethodV = callStaticVoidMethodV;
    vm.functions = &vmFunctions;
    env.functions = &envFunctions;
}

class JavaHostTest : public ::testing::Test {
protected:
    void SetUp() override { sFake = &fake; }
    void TearDown() override {
        // Unbinding comes first, while the stubs can still reach the fake; the binding is static
        // and must not outlive the tables it points to.
        velorine::jvm::JavaHost::unbind(&fake.env);
        sFake = nullptr;
    }
    void bind() { velorine::jvm::JavaHost::bind(&fake.vm, &fake.env, reinterpret_cast<jclass>(&fake)); }
    FakeVm fake;
};

TEST_F(JavaHostTest, AHostWithoutTheMethodOrClassGetsNothingAndNoExceptionStays) {
    fake.hasMethod = false;
    bind();
    EXPECT_FALSE(fake.pending);
    EXPECT_FALSE(velorine::jvm::JavaHost::canSend());
    velorine::jvm::JavaHost::send(0);

    velorine::jvm::JavaHost::unbind(&fake.env);
    velorine::jvm::JavaHost::bind(&fake.vm, &fake.env, nullptr);
    velorine::jvm::JavaHost::send(1);
    EXPECT_TRUE(fake.codes.empty());
    EXPECT_FALSE(fake.pending);
}

TEST_F(JavaHostTest, AThreadTheVmHasNotSeenIsAttachedOnceAndTheCodesGoInOrder) {
    bind();
    // Detached only after binding, so the first send meets JNI_EDETACHED and attaches; the second
    // finds the thread attached, hence one attach for two codes.
    fake.attached = false;
    velorine::jvm::JavaHost host; // the game's host while it lives
    velorine::HostInterface::host()->callBackPlayerStatus(0);
    velorine::jvm::JavaHost::send(10000);
    EXPECT_EQ(fake.attaches, 1);
    EXPECT_EQ(fake.codes, (std::vector<int>{0, 10000}));
}

TEST_F(JavaHostTest, ACallbackThatThrowsIsClearedAndTheNextCodeStillGoes) {
    bind();
    fake.callbackThrows = true;
    velorine::jvm::JavaHost::send(11);
    EXPECT_FALSE(fake.pending);
    velorine::jvm::JavaHost::send(1);
    EXPECT_EQ(fake.codes, (std::vector<int>{11, 1}));
    // Code 1 arriving is not enough: the exception from code 11 must have been cleared before that
    // second call.
    EXPECT_FALSE(fake.calledWithPending);
}

} // namespace
