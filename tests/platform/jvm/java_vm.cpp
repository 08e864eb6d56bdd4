/*
 * Starts one JVM for the whole test process and offers helpers that call static Java methods
 * through it. A static initializer registers a global GoogleTest environment, whose SetUp stores
 * the VM and the JNIEnv used by the helpers. Each helper looks the method up, calls it, clears a
 * pending exception and drops the class reference, so failure shows only in its return value. What
 * the VM prints gathers in a locked buffer until takeJvmOutput empties it.
 */
#include "tests/platform/jvm/java_vm.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

namespace ih_test {
namespace {

JavaVM* g_vm = nullptr;
// Belongs to the thread that ran SetUp. A JNIEnv is valid on its own thread only, so the call
// helpers below must run on that thread too.
JNIEnv* g_env = nullptr;
std::mutex g_outputMutex;
std::string g_output;

// Everything the VM prints (its JNI check warnings included) is kept for the tests and echoed.
jint JNICALL captureVmOutput(FILE* stream, const char* format, va_list args) {
    // vsnprintf uses up the list it is given, and args is needed again for the echo at the end.
    va_list copy;
    va_copy(copy, args);
    char buf[2048];
    // Text beyond 2047 characters is cut in the kept output, while n still holds the full length
    // and the echo prints it whole.
    int n = std::vsnprintf(buf, sizeof buf, format, copy);
    va_end(copy);
    {
        std::lock_guard<std::mutex> lock(g_outputMutex);
        g_output += buf;
    }
    return std::vfprintf(stream ? stream : stderr, format, args) >= 0 ? n : -1;
}

class JavaVmEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        // The options keep a bare pointer into this string, so it has to live until
        // JNI_CreateJavaVM returns.
        std::string classPath = std::string("-Djava.class.path=") + IRONHAIL_JVM_CLASSES;
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr},  // JNI misuse becomes a hard error
            {const_cast<char*>("-Xrs"), nullptr},         // keep the process's own signal handling
            {const_cast<char*>("-XX:-UsePerfData"), nullptr},
            {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
            {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureVmOutput)},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = sizeof options / sizeof options[0];
        args.options = options;
        // An option the VM does not know makes its creation fail instead of being dropped
        // silently.
        args.ignoreUnrecognized = JNI_FALSE;
        void* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&g_vm, &env, &args), JNI_OK);
        g_env = static_cast<JNIEnv*>(env);
    }
    void TearDown() override {
        if (g_vm) g_vm->DestroyJavaVM();
        g_vm = nullptr;
        g_env = nullptr;
    }
};

// Initializing this constant registers the environment before the tests run. GoogleTest takes
// ownership of the object and deletes it.
const bool registered = [] {
    ::testing::AddGlobalTestEnvironment(new JavaVmEnvironment);
    return true;
}();

// A failed lookup leaves a Java exception pending, which must be cleared before further JNI calls.
// When only the method is missing, *out still holds a class reference that the caller has to
// delete.
jmethodID staticMethod(JNIEnv* env, const char* cls, const char* method, const char* signature, jclass* out) {
    *out = env->FindClass(cls);
    if (!*out) {
        env->ExceptionClear();
        return nullptr;
    }
    jmethodID id = env->GetStaticMethodID(*out, method, signature);
    if (!id) env->ExceptionClear();
    return id;
}

}  // namespace

JNIEnv* jvmEnv() {
    return g_env;
}
JavaVM* jvm() {
    return g_vm;
}

std::string takeJvmOutput() {
    std::lock_guard<std::mutex> lock(g_outputMutex);
    std::string out;
    out.swap(g_output);
    return out;
}

bool callJava(const char* cls, const char* method, const char* signature) {
    JNIEnv* env = g_env;
    jclass c = nullptr;
    jmethodID id = staticMethod(env, cls, method, signature, &c);
    bool ok = false;
    if (id) {
        env->CallStaticVoidMethod(c, id);
        ok = !env->ExceptionCheck();
        env->ExceptionClear();
    }
    if (c) env->DeleteLocalRef(c);
    return ok;
}

bool callJavaFlag(const char* cls, const char* method, bool flag) {
    JNIEnv* env = g_env;
    jclass c = nullptr;
    jmethodID id = staticMethod(env, cls, method, "(Z)V", &c);
    bool ok = false;
    if (id) {
        env->CallStaticVoidMethod(c, id, flag ? JNI_TRUE : JNI_FALSE);
        ok = !env->ExceptionCheck();
        env->ExceptionClear();
    }
    if (c) env->DeleteLocalRef(c);
    return ok;
}

std::string callJavaText(const char* cls, const char* method) {
    JNIEnv* env = g_env;
    jclass c = nullptr;
    jmethodID id = staticMethod(env, cls, method, "()Ljava/lang/String;", &c);
    // Returned when the method is missing, throws or gives null; for takeCalls it reads "<no
    // takeCalls>".
    std::string out = "<no " + std::string(method) + ">";
    if (id) {
        auto s = static_cast<jstring>(env->CallStaticObjectMethod(c, id));
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            s = nullptr;
        }
        if (s) {
            const char* chars = env->GetStringUTFChars(s, nullptr);
            out = chars;
            env->ReleaseStringUTFChars(s, chars);
            env->DeleteLocalRef(s);
        }
    }
    if (c) env->DeleteLocalRef(c);
    return out;
}

int callJavaInt(const char* cls, const char* method) {
    JNIEnv* env = g_env;
    jclass c = nullptr;
    jmethodID id = staticMethod(env, cls, method, "()I", &c);
    int out = -1000;
    if (id) {
        out = env->CallStaticIntMethod(c, id);
        // The returned number means nothing after a throw, so the failure value -1000 replaces it.
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            out = -1000;
        }
    }
    if (c) env->DeleteLocalRef(c);
    return out;
}

}  // namespace ih_test
