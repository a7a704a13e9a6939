#include "engine/Log.h"

#include <cstdio>
#include <mutex>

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
constexpr std::size_t kMaxLines = 10'000;  // a long session must not grow the log without bound
}  // namespace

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

void Log::Clear() {
    std::lock_guard lock(guard());
    store().clear();
}
void Log::SetEcho(bool on) { echo = on; }

void Log::Write(Level level, std::string_view text) {
    std::lock_guard lock(guard());
    auto& lines = store();
    if (lines.size() >= kMaxLines) lines.erase(lines.begin(), lines.begin() + kMaxLines / 2);
    lines.push_back({level, std::string(text)});
    if (echo) {
        const char* tag = level == Level::Info ? "" : level == Level::Warning ? "warning: " : "error: ";
        std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
    }
}

}  // namespace engine
