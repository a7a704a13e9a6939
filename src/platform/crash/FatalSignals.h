#pragma once
#include <filesystem>

namespace platform {

// A crash report for the signals that end a process at once: SIGSEGV, SIGABRT, SIGFPE, SIGBUS
// and SIGILL. Install formats everything a report needs that is known beforehand (the folder,
// the build, where the program is loaded); the handler then only copies, with calls that are
// safe inside a signal handler (clock_gettime, open, write, close, the unwinder), and adds the
// signal, the time, the last log lines and the raw stack. Afterwards it puts back the handler
// that was there before (the default one, or a sanitizer's) and raises the signal again, so the
// process ends as it would have and its exit status names the signal.
class FatalSignals {
public:
    static void Install(const std::filesystem::path& folder);
    static void Uninstall();
};

}  // namespace platform
