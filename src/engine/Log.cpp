#include "engine/Log.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <system_error>

namespace engine {
namespace {
std::vector<Log::Line>& store() {
    static std::vector<Log::Line> lines;
    return lines;
}
// The sound device is opened and the clips are made on a worker thread, which logs too.
std::mutex& guard() {
    static std::mutex m;
    return m;
}
bool echo = true;
bool verbose = false;
constexpr std::size_t kMaxLines = 10'000;  // a long session must not grow the log without bound

// The log file, guarded by guard().
struct File {
    std::FILE* handle = nullptr;
    std::filesystem::path path;
    std::uintmax_t size = 0;
    std::uintmax_t maxBytes = Log::kFileBytes;
};
File& file() {
    static File f;
    return f;
}

// The latest text as the file has it, in a ring a signal handler can copy without a lock: it
// is filled under guard(), and `written` (bytes ever put in) is published after each line.
constexpr std::size_t kRecentBytes = 8 * 1024;
std::array<char, kRecentBytes> recent{};
std::atomic<std::size_t> written{0};

void Remember(std::string_view line) {
    std::size_t at = written.load(std::memory_order_relaxed);
    for (char c : line) recent[at++ % kRecentBytes] = c;
    written.store(at, std::memory_order_release);
}

const char* Tag(Log::Level level) {
    switch (level) {
        case Log::Level::Debug:
            return "debug: ";
        case Log::Level::Info:
            return "";
        case Log::Level::Warning:
            return "warning: ";
        case Log::Level::Error:
            break;
    }
    return "error: ";
}

std::string Stamped(std::string_view tag, std::string_view text) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    return fmt::format("{:%Y-%m-%dT%H:%M:%SZ} {}{}\n", fmt::gmtime(now), tag, text);
}

std::FILE* OpenAppending(const std::filesystem::path& path, std::uintmax_t& size) {
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) return nullptr;
    std::error_code error;
    size = std::filesystem::file_size(path, error);
    if (error) size = 0;
    return f;
}

// The full file becomes FILE.1 and a fresh FILE starts; a file that cannot be moved is started
// over, so the cap holds either way.
void Rotate(File& f) {
    std::fclose(f.handle);
    std::error_code error;
    std::filesystem::path older = f.path;
    older += ".1";
    std::filesystem::rename(f.path, older, error);
    f.handle = std::fopen(f.path.c_str(), "wb");
    f.size = 0;
}

void ToFile(std::string_view line) {
    File& f = file();
    if (!f.handle) return;
    if (f.size > 0 && f.size + line.size() > f.maxBytes) Rotate(f);
    if (!f.handle) return;
    std::fwrite(line.data(), 1, line.size(), f.handle);
    std::fflush(f.handle);
    f.size += line.size();
}

}  // namespace

void Log::Debug(std::string_view text) { Write(Level::Debug, text); }
void Log::Info(std::string_view text) { Write(Level::Info, text); }
void Log::Warning(std::string_view text) { Write(Level::Warning, text); }
void Log::Error(std::string_view text) { Write(Level::Error, text); }

const std::vector<Log::Line>& Log::Lines() { return store(); }

bool Log::Contains(std::string_view fragment) {
    std::lock_guard lock(guard());
    for (const auto& line : store())
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

std::vector<Log::Line> Log::Tail(std::size_t count) {
    std::lock_guard lock(guard());
    const auto& lines = store();
    const std::size_t from = lines.size() > count ? lines.size() - count : 0;
    return {lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end()};
}

void Log::Clear() {
    std::lock_guard lock(guard());
    store().clear();
}
void Log::SetEcho(bool on) { echo = on; }
void Log::SetVerbose(bool on) { verbose = on; }

bool Log::OpenFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    std::string problem;
    {
        std::lock_guard lock(guard());
        File& f = file();
        if (f.handle) std::fclose(f.handle);
        f = File{};
        std::error_code error;
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
        f.handle = OpenAppending(path, f.size);
        if (f.handle) {
            f.path = path;
            f.maxBytes = maxBytes;
            ToFile(Stamped("", "log opened"));
            return true;
        }
        problem = std::error_code(errno, std::generic_category()).message();
    }
    Warning("cannot write the log file " + path.string() + ": " + problem);
    return false;
}

void Log::CloseFile() {
    std::lock_guard lock(guard());
    File& f = file();
    if (f.handle) std::fclose(f.handle);
    f = File{};
}

std::filesystem::path Log::FilePath() {
    std::lock_guard lock(guard());
    return file().path;
}

std::size_t Log::CopyRecent(char* out, std::size_t capacity) noexcept {
    const std::size_t total = written.load(std::memory_order_acquire);
    const std::size_t n = std::min({total, kRecentBytes, capacity});
    std::size_t from = total - n;
    // Begin at a whole line unless the ring still holds everything ever written.
    if (from > 0) {
        while (from < total && recent[from % kRecentBytes] != '\n') ++from;
        if (from < total) ++from;
    }
    std::size_t copied = 0;
    for (std::size_t i = from; i < total; ++i) out[copied++] = recent[i % kRecentBytes];
    return copied;
}

void Log::Write(Level level, std::string_view text) {
    std::lock_guard lock(guard());
    auto& lines = store();
    if (lines.size() >= kMaxLines) lines.erase(lines.begin(), lines.begin() + kMaxLines / 2);
    lines.push_back({level, std::string(text)});
    const std::string line = Stamped(Tag(level), text);
    Remember(line);
    ToFile(line);
    // Debug lines reach the file and the memory, the terminal only when asked for.
    if (echo && (level != Level::Debug || verbose))
        std::fprintf(stderr, "%s%.*s\n", Tag(level), static_cast<int>(text.size()), text.data());
}

}  // namespace engine
