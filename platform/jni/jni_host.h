#pragma once
#include <jni.h>

#include "platform/host.h"

namespace platform {

// The Android host: calls static methods of the game's activity class and registers the activity's
// natives musicOn and MusicOff. A missing method is skipped and its Java exception cleared.
class JniHost : public Host {
  public:
    JniHost() = default;
    ~JniHost() override;
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    // Keeps a global reference to the activity class and registers the natives on it. Call it from a
    // thread that can see the class (the activity's own thread, or any thread for system classes).
    bool attach(JNIEnv* env, jclass activity);
    // Same, finding the class by its JNI name ("org/example/Activity").
    bool attach(JNIEnv* env, const char* className);
    // Unregisters the natives and drops the class reference.
    void detach();

    bool attached() const { return cls_ != nullptr; }
    // How many of the two natives the class declared and now has bound.
    int nativesBound() const { return nativesBound_; }

    bool callStatic(const char* method, const char* signature, const HostArgs& args) override;

    // The Java name of a thread the host attached itself (it is detached when the thread ends).
    static constexpr const char* kThreadName = "ironhail-host";

  private:
    // The calling thread's environment, attaching the thread (as a daemon) when it is not yet.
    JNIEnv* currentEnv() const;

    JavaVM* vm_ = nullptr;
    jclass cls_ = nullptr;
    int nativesBound_ = 0;
};

}  // namespace platform
