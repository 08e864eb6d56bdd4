#pragma once
#include <jni.h>

#include <string>

namespace ih_test {

// The one Java VM of the test process (a process can create only one), with the test classes on its
// class path. Created before the first test and destroyed after the last.
JNIEnv* jvmEnv();
JavaVM* jvm();
// What the VM printed since the last call (JNI check warnings among it).
std::string takeJvmOutput();

// Calls a static void method without arguments; false when it is missing or threw (cleared).
bool callJava(const char* cls, const char* method, const char* signature = "()V");
// Calls a static void method taking one boolean.
bool callJavaFlag(const char* cls, const char* method, bool flag);
// Calls a static String method without arguments.
std::string callJavaText(const char* cls, const char* method);
int callJavaInt(const char* cls, const char* method);

}  // namespace ih_test
