/*
 * Links the activity class and the engine in both directions: Java reaches the music commands
 * through two registered natives, and callStatic runs static void methods of the class. attach
 * stores the VM and a global class reference, which callStatic and detach rely on until detach
 * clears them. Both get their JNI environment from currentEnv, which attaches an unknown thread on
 * demand, and a thread-local object detaches that thread when it ends. Failed lookups have their
 * Java exception cleared, because most JNI calls are illegal while one is pending.
 */
#include "platform/jni/jni_host.h"

#include <string>

#include "engine/base/log.h"
#include "platform/host_music.h"

namespace platform {
namespace {

void JNICALL nativeMusicOn(JNIEnv*, jclass) {
    HostMusicOn();
}
void JNICALL nativeMusicOff(JNIEnv*, jclass) {
    HostMusicOff();
}

// Our texts are ASCII; anything else is replaced so NewStringUTF never sees bytes that are not valid
// modified UTF-8.
std::string plainText(const std::string& s) {
    std::string out = s;
    for (char& c : out) {
        if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    }
    return out;
}

// A thread we attached is detached again when it ends (Android aborts on a thread that exits attached).
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        // vm stays null on threads that currentEnv found already attached, so those are left to
        // whoever attached them.
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment t_attachment;

// Returns true when an exception was pending, which lets callStatic use it to tell whether the
// Java method threw.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace

JniHost::~JniHost() {
    detach();
}

bool JniHost::attach(JNIEnv* env, const char* className) {
    if (!env || !className) return false;
    jclass cls = env->FindClass(className);
    if (!cls) {
        clearException(env);
        eng::log("host: no activity class %s", className);
        return false;
    }
    bool ok = attach(env, cls);
    env->DeleteLocalRef(cls);
    return ok;
}

bool JniHost::attach(JNIEnv* env, jclass activity) {
    // Must run before vm_ is overwritten below, since releasing the earlier class still needs the
    // VM it came from.
    detach();
    if (!env || !activity) return false;
    if (env->GetJavaVM(&vm_) != JNI_OK) {
        vm_ = nullptr;
        eng::log("host: no Java VM");
        return false;
    }
    // The jclass passed in may be a local reference that dies with the calling frame; the global
    // one stays valid across threads until detach.
    cls_ = static_cast<jclass>(env->NewGlobalRef(activity));
    if (!cls_) {
        clearException(env);
        vm_ = nullptr;
        eng::log("host: cannot keep the activity class");
        return false;
    }
    // One at a time, so a class that lacks one native still gets the other.
    static const JNINativeMethod natives[] = {
        {const_cast<char*>("musicOn"), const_cast<char*>("()V"), reinterpret_cast<void*>(&nativeMusicOn)},
        {const_cast<char*>("MusicOff"), const_cast<char*>("()V"), reinterpret_cast<void*>(&nativeMusicOff)},
    };
    nativesBound_ = 0;
    for (const JNINativeMethod& n : natives) {
        if (env->RegisterNatives(cls_, &n, 1) == JNI_OK) {
            ++nativesBound_;
        } else {
            clearException(env);
            eng::log("host: activity has no native %s", n.name);
        }
    }
    return true;
}

void JniHost::detach() {
    if (!cls_) return;
    // Needs vm_, so the fields are cleared only afterwards. A second detach finds cls_ null and
    // returns at once.
    if (JNIEnv* env = currentEnv()) {
        if (nativesBound_ > 0) env->UnregisterNatives(cls_);
        env->DeleteGlobalRef(cls_);
    }
    cls_ = nullptr;
    vm_ = nullptr;
    nativesBound_ = 0;
}

JNIEnv* JniHost::currentEnv() const {
    if (!vm_) return nullptr;
    void* env = nullptr;
    jint got = vm_->GetEnv(&env, JNI_VERSION_1_6);
    if (got == JNI_EDETACHED) {
        JavaVMAttachArgs how{JNI_VERSION_1_6, const_cast<char*>(kThreadName), nullptr};
        if (vm_->AttachCurrentThreadAsDaemon(&env, &how) != JNI_OK) {
            eng::log("host: cannot attach the thread to the Java VM");
            return nullptr;
        }
        t_attachment.vm = vm_;
    } else if (got != JNI_OK) {
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

bool JniHost::callStatic(const char* method, const char* signature, const HostArgs& args) {
    if (!cls_ || !method || !signature) return false;
    if (!signatureFits(signature, args)) {
        eng::log("host: %s %s does not fit its arguments", method, signature);
        return false;
    }
    JNIEnv* env = currentEnv();
    if (!env) return false;
    // The game thread may never return to Java, so every local reference goes with this frame.
    if (env->PushLocalFrame(static_cast<jint>(args.size()) + 4) != JNI_OK) {
        clearException(env);
        return false;
    }
    bool found = false;
    jmethodID id = env->GetStaticMethodID(cls_, method, signature);
    if (!id) {
        clearException(env);
    } else {
        jvalue values[8] = {};
        // More than eight arguments leave built false, so the loop never starts and nothing is
        // written past values.
        bool built = args.size() <= 8;
        for (size_t i = 0; built && i < args.size(); ++i) {
            const HostArg& a = args[i];
            switch (a.kind) {
                case HostArg::Kind::Int:
                    values[i].i = a.i;
                    break;
                case HostArg::Kind::Bool:
                    values[i].z = a.b ? JNI_TRUE : JNI_FALSE;
                    break;
                case HostArg::Kind::String:
                    values[i].l = env->NewStringUTF(plainText(a.s).c_str());
                    if (!values[i].l) built = false;
                    break;
            }
        }
        if (built) {
            // Stays true even if the method throws: the exception is logged and cleared, but the
            // caller is told the method exists.
            found = true;
            env->CallStaticVoidMethodA(cls_, id, values);
            if (clearException(env)) eng::log("host: %s threw", method);
        } else {
            clearException(env);
            eng::log("host: cannot pass the arguments of %s", method);
        }
    }
    // Reached on success and on failure alike, to balance the pushed frame and free the strings
    // made for the arguments.
    env->PopLocalFrame(nullptr);
    return found;
}

}  // namespace platform
