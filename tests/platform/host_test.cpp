/*
 * Checks how a JNI method signature is matched against a list of host arguments, and how a null C
 * string is stored as an argument.
 */
#include "platform/host.h"

#include <gtest/gtest.h>

namespace {

using platform::HostArg;
using platform::HostArgs;

TEST(HostSignatureTest, FitsOnlyVoidMethodsWhoseParametersMatchTheArguments) {
    struct Case {
        const char* signature;
        HostArgs args;
        bool fits;
    };
    // The last rows are malformed, empty or null signatures, which must give false even when the
    // argument list is empty too.
    const Case cases[] = {
        {"()V", {}, true},
        {"(I)V", {HostArg::Int(3)}, true},
        {"(Ljava/lang/String;)V", {HostArg::String("a")}, true},
        {"(Ljava/lang/String;Ljava/lang/String;Z)V",
         {HostArg::String("a"), HostArg::String("b"), HostArg::Bool(true)},
         true},
        {"()V", {HostArg::Int(1)}, false},        // one argument too many
        {"(I)V", {}, false},                      // one too few
        {"(I)V", {HostArg::String("1")}, false},  // wrong kind
        {"(Z)V", {HostArg::Int(1)}, false},       // int is not boolean
        {"(Ljava/lang/String;Z)V", {HostArg::Bool(true), HostArg::String("a")}, false},  // order
        {"(I)I", {HostArg::Int(1)}, false},                                              // returns a value
        {"(J)V", {HostArg::Int(1)}, false},                                              // long is not int
        {"(Ljava/lang/Object;)V", {HostArg::String("a")}, false},                        // not a string
        {"(Ljava/lang/String)V", {HostArg::String("a")}, false},  // truncated class name
        {"(I)V ", {HostArg::Int(1)}, false},                      // trailing junk
        {"I)V", {HostArg::Int(1)}, false},
        {"(I", {HostArg::Int(1)}, false},
        {"", {}, false},
        {nullptr, {}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::signatureFits(c.signature, c.args), c.fits)
            << (c.signature ? c.signature : "null");
    }
}

// A null pointer keeps the String kind and holds empty text, so code reading the argument has no
// null case to handle.
TEST(HostSignatureTest, NullTextTravelsAsEmpty) {
    HostArg a = HostArg::String(nullptr);
    EXPECT_EQ(a.kind, HostArg::Kind::String);
    EXPECT_EQ(a.s, "");
}

}  // namespace
