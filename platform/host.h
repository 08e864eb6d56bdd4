#pragma once
#include <string>
#include <vector>

namespace platform {

// One argument of a host call: an int (I), a boolean (Z) or a text (Ljava/lang/String;).
struct HostArg {
    enum class Kind { Int, Bool, String };
    Kind kind = Kind::Int;
    int i = 0;
    bool b = false;
    std::string s;

    static HostArg Int(int v);
    static HostArg Bool(bool v);
    // A null text travels as an empty one.
    static HostArg String(const char* v);

    bool operator==(const HostArg&) const = default;
};

using HostArgs = std::vector<HostArg>;

// The application around the game. Calls name a static method of the host and its JVM-style signature;
// the game relies on no result beyond whether the method was there.
class Host {
  public:
    virtual ~Host() = default;
    // False when the host has no such method (or its signature does not fit the arguments).
    virtual bool callStatic(const char* method, const char* signature, const HostArgs& args) = 0;
};

// True when the signature returns void and its parameters are, in order, the kinds of the arguments.
bool signatureFits(const char* signature, const HostArgs& args);

}  // namespace platform
