/*
 * Builds the crash report for an exception in flight and writes it to a file of its own.
 * ReportException identifies the exception by rethrowing it, looks up its throw trace by object
 * address, and passes both to Text, which adds the build line and the log's tail. If the file
 * can't be written in full, the same text goes to the log instead.
 */
#include "platform/crash/CrashReport.h"

#include <cxxabi.h>
#include <fcntl.h>
#include <unistd.h>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <typeinfo>

#include "engine/Log.h"
#include "platform/crash/ThrowTrace.h"

#ifndef BRONTAVO_VERSION
#define BRONTAVO_VERSION "?"
#endif
#ifndef BRONTAVO_BUILD_TYPE
#define BRONTAVO_BUILD_TYPE "unknown"
#endif

namespace platform {
namespace {

namespace fs = std::filesystem;

// The demangler returns a malloc'ed string, hence std::free as the deleter; a name it can't read
// is returned as it came.
std::string Demangled(const char* name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? readable.get() : name;
}

struct Caught {
    std::string what;
    const void* object = nullptr;
};

// What the exception being handled is: its type and message, and its address (a thrown object
// is the one __cxa_throw was given, at its most derived type).
Caught Current() {
    // A bare rethrow recovers the type without the caller passing the exception on. It needs an
    // exception being handled: with none, the language calls std::terminate.
    try {
        throw;
    } catch (const std::exception& e) {
        // The base reference may point inside a larger object, as with multiple inheritance;
        // dynamic_cast to void gives the start of the whole object, the address ThrowTrace is
        // asked for.
        return {Demangled(typeid(e).name()) + ": " + e.what(), dynamic_cast<const void*>(&e)};
    } catch (...) {
        // A thrown int or string has no what() and no known address here, so just its type is
        // told.
        const char* type = ThrowTrace::CaughtTypeName();
        return {"an exception of type " + (type ? Demangled(type) : std::string("unknown")), nullptr};
    }
}

std::string LastLogLines() {
    std::string out;
    for (const auto& line : engine::Log::Tail(40)) {
        // Info lines go in without a prefix, so warnings and errors stand out.
        out += line.level == engine::Log::Level::Info ? "" : line.level == engine::Log::Level::Warning ? "warning: " : "error: ";
        out += line.text;
        out += '\n';
    }
    return out.empty() ? "(none)\n" : out;
}

std::string Compiler() {
#if defined(__clang__)
    return "clang " __clang_version__;
#elif defined(__GNUC__)
    return "GCC " __VERSION__;
#else
    return "an unknown compiler";
#endif
}

}  // namespace

std::string CrashReport::FileName(std::int64_t unixSeconds, long processId) {
    const auto t = static_cast<std::time_t>(unixSeconds);
    return fmt::format("crash-{:%Y%m%dT%H%M%SZ}-{}.txt", fmt::gmtime(t), processId);
}

std::string CrashReport::Build() {
    std::string sanitizers;
#if defined(__SANITIZE_ADDRESS__)
    sanitizers = ", AddressSanitizer";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    sanitizers = ", AddressSanitizer";
#endif
#endif
    return fmt::format("brontavo {}, {} build, {}{}, compiled {} {}", BRONTAVO_VERSION, BRONTAVO_BUILD_TYPE,
                       Compiler(), sanitizers, __DATE__, __TIME__);
}

std::string CrashReport::Text(std::string_view what, std::int64_t unixSeconds, const fs::path& folder,
                              std::string_view trace, std::string_view traceSource) {
    const auto t = static_cast<std::time_t>(unixSeconds);
    return fmt::format(
        "Brontavo crash report\n"
        "What happened: {}\n"
        "When: {:%Y-%m-%d %H:%M:%S} UTC\n"
        "Build: {}\n"
        "Save folder: {}\n"
        "Nothing was saved after this: the save in the folder is the game as it was before.\n"
        "\nLast log lines:\n{}"
        "\nStack trace ({}):\n{}",
        what, fmt::gmtime(t), Build(), folder.string(), LastLogLines(), traceSource, trace);
}

CrashReport::Written CrashReport::ReportException(const fs::path& saveFolder) {
    // Taken first, while the exception is still the one being handled.
    const Caught caught = Current();
    // The player is shown this path: a whole one, whatever folder the game was started in.
    std::error_code absoluteError;
    fs::path folder = fs::absolute(saveFolder, absoluteError);
    // If the path can't be made absolute, the report still goes to the folder as given.
    if (absoluteError) folder = saveFolder;
    const ThrowTrace trace = ThrowTrace::Of(caught.object);
    const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    Written written{caught.what, {}};
    const std::string text = Text(caught.what, now, folder, trace.text, trace.source);
    std::error_code error;
    // A failure here needs no branch of its own: the open below then fails and the report goes to
    // the log.
    fs::create_directories(folder, error);
    const fs::path file = folder / FileName(now, static_cast<long>(::getpid()));
    // A new file only: an older report is never written over.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    bool whole = fd >= 0;
    // write may take fewer bytes than asked, so each turn goes on from where the last stopped; for
    // 5000 bytes with 4096 taken, the next asks for 904.
    for (std::size_t at = 0; whole && at < text.size();) {
        const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
        if (n <= 0) whole = false;
        else at += static_cast<std::size_t>(n);
    }
    // Some file systems report a failed write as late as close, so that counts as not written too.
    if (fd >= 0 && ::close(fd) != 0) whole = false;
    if (whole) {
        // Set after everything succeeded, so a path in Written means a complete report.
        written.file = file;
        engine::Log::Error("the game stopped on an error (" + caught.what + "); the crash report is " + file.string());
    } else {
        engine::Log::Error("the game stopped on an error (" + caught.what + "); the crash report could not be written to " +
                           file.string() + ":\n" + text);
    }
    return written;
}

}  // namespace platform
