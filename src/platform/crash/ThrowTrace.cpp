#include "platform/crash/ThrowTrace.h"

#include <cxxabi.h>

#include <boost/stacktrace.hpp>

#include <typeinfo>

namespace {

// Where the game's own code last threw, per thread. The linker sends every `throw` of our code
// through __wrap___cxa_throw (-Wl,--wrap=__cxa_throw, set on the platform library), which notes
// the stack before the exception leaves: by the time a frame's catch sees it, that stack is
// unwound. Exceptions are the game's error path, rare next to a frame, so the few microseconds
// a throw now takes cost nothing a player notices.
struct LastThrow {
    const void* object = nullptr;
    boost::stacktrace::stacktrace trace{boost::stacktrace::stacktrace(0, 0)};
};
thread_local LastThrow lastThrow;

}  // namespace

extern "C" {
[[noreturn]] void __real___cxa_throw(void* object, std::type_info* type, void (*destroy)(void*));

[[noreturn]] void __wrap___cxa_throw(void* object, std::type_info* type, void (*destroy)(void*)) {
    lastThrow.object = object;
    lastThrow.trace = boost::stacktrace::stacktrace(1, 64);
    __real___cxa_throw(object, type, destroy);
}
}

namespace platform {

ThrowTrace ThrowTrace::Of(const void* object) {
    if (object && object == lastThrow.object && !lastThrow.trace.empty())
        return {boost::stacktrace::to_string(lastThrow.trace), "where it was thrown"};
    return {boost::stacktrace::to_string(boost::stacktrace::stacktrace()),
            "where it was caught; it was thrown inside a library"};
}

const char* ThrowTrace::CaughtTypeName() {
    const std::type_info* type = abi::__cxa_current_exception_type();
    return type ? type->name() : nullptr;
}

}  // namespace platform
