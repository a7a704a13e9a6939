#pragma once
#include <string>

namespace platform {

// The stack (and, for a stranger, the type) a crash report shows for an exception: where it was thrown when that was noted, else
// where it is being handled. The desktop reads it with Boost.Stacktrace (ThrowTrace.cpp here); a
// browser has its own (platform/web/ThrowTrace.cpp).
struct ThrowTrace {
    std::string text;    // one frame a line
    std::string source;  // "where it was thrown", ...
    // Call inside the catch block; `object` is the exception's address (null when unknown).
    [[nodiscard]] static ThrowTrace Of(const void* object);
    // The type of the exception being handled, as the compiler names it (mangled); null when
    // unknown. For what is not a std::exception, whose type a catch cannot name.
    [[nodiscard]] static const char* CaughtTypeName();
};

}  // namespace platform
