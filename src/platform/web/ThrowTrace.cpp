// A browser notes no stack at a throw (the desktop's linker wrap of __cxa_throw has no match in
// WebAssembly): the report shows the stack of the catch, as the browser's JavaScript sees it.
// Its exceptions are the JavaScript ones, which keep no type a catch (...) could ask for.
#include "platform/crash/ThrowTrace.h"

#include <emscripten.h>

#include <vector>

namespace platform {

ThrowTrace ThrowTrace::Of(const void*) {
    const int flags = EM_LOG_C_STACK | EM_LOG_JS_STACK | EM_LOG_NO_PATHS;
    const int size = emscripten_get_callstack(flags, nullptr, 0);
    std::vector<char> text(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
    if (size > 0) emscripten_get_callstack(flags, text.data(), size);
    return {text.data(), "where it was caught; a browser keeps no stack of where it was thrown"};
}

const char* ThrowTrace::CaughtTypeName() { return nullptr; }

}  // namespace platform
