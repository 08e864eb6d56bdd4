/*
 * Builds typed host arguments and checks them against a JVM-style signature. The factories set the
 * kind together with its matching field, and the check relies on that kind alone, never on the
 * value.
 */
#include "platform/host.h"

#include <cstring>

namespace platform {

HostArg HostArg::Int(int v) {
    HostArg a;
    a.kind = Kind::Int;
    a.i = v;
    return a;
}

HostArg HostArg::Bool(bool v) {
    HostArg a;
    a.kind = Kind::Bool;
    a.b = v;
    return a;
}

HostArg HostArg::String(const char* v) {
    HostArg a;
    a.kind = Kind::String;
    a.s = v ? v : "";
    return a;
}

// Walks the parameters and the arguments side by side: "(IZ)V" fits an int followed by a boolean.
// Too few arguments, a wrong kind or an unknown type code fails at once.
bool signatureFits(const char* signature, const HostArgs& args) {
    if (!signature || *signature != '(') return false;
    static constexpr const char kString[] = "Ljava/lang/String;";
    const char* p = signature + 1;
    size_t n = 0;
    while (*p && *p != ')') {
        if (n >= args.size()) return false;
        HostArg::Kind want;
        if (*p == 'I') {
            want = HostArg::Kind::Int;
            ++p;
        } else if (*p == 'Z') {
            want = HostArg::Kind::Bool;
            ++p;
        } else if (std::strncmp(p, kString, sizeof(kString) - 1) == 0) {
            want = HostArg::Kind::String;
            p += sizeof(kString) - 1;
        } else {
            return false;
        }
        if (args[n++].kind != want) return false;
    }
    // The rest must be exactly ")V", which rules out other return types and trailing text. The
    // count catches surplus arguments.
    return *p == ')' && std::strcmp(p, ")V") == 0 && n == args.size();
}

}  // namespace platform
