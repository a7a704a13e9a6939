/*
 * Turns analytics and attribution calls into JSON lines at the end of one file, and reads such a
 * file back. Both event methods only shape an object with the same keys and pass it to Append,
 * which stamps the time, opens the file, mends an unfinished last line, writes and closes again.
 * Failures to open or write end in a logged warning, so callers are not told.
 */
#include "platform/tracking/EventLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/Log.h"
#include "engine/WallClock.h"

namespace platform {
namespace {

const char* StatusName(engine::AnalyticsService::ProgressionStatus status) {
    switch (status) {
        case engine::AnalyticsService::ProgressionStatus::Start:
            return "start";
        case engine::AnalyticsService::ProgressionStatus::Complete:
            return "complete";
        case engine::AnalyticsService::ProgressionStatus::Fail:
            return "fail";
    }
    return "";
}

// True when the file is missing, empty or ends with a newline: a new line may start at once.
bool EndsCleanly(int fd) {
    const off_t size = lseek(fd, 0, SEEK_END);
    if (size <= 0) return true;
    char last = '\n';
    // A failed read counts as torn; the extra newline then makes at most a blank line, which Read
    // passes over.
    return pread(fd, &last, 1, size - 1) == 1 && last == '\n';
}

// write may take fewer bytes than asked or be interrupted by a signal, so the loop resumes at the
// first unwritten byte.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

EventLog::EventLog(std::filesystem::path directory) : directory_(std::move(directory)) {}

void EventLog::Initialize() {
    initialized_ = true;
}

void EventLog::ProgressionEvent(ProgressionStatus status, const std::string& progression, int score) {
    Append({{"service", "analytics"},
            {"name", progression},
            {"status", StatusName(status)},
            {"parameters", nlohmann::json::object()},
            {"score", score}});
}

void EventLog::InAppEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
    Append({{"service", "attribution"}, {"name", name}, {"parameters", parameters}, {"score", nullptr}});
}

void EventLog::Append(nlohmann::json event) {
    event["time"] = static_cast<std::int64_t>(std::floor(engine::WallClock::Current().NowSeconds()));
    std::string line = event.dump() + "\n";
    // A folder that cannot be made shows up as the open failure below, which is logged.
    std::error_code ignored;
    std::filesystem::create_directories(directory_, ignored);
    // Reading is needed too, because EndsCleanly looks at the last byte through this descriptor;
    // O_APPEND puts writes at the end wherever its lseek left the offset.
    const int fd = open(file().c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        engine::Log::Warning("event log " + file().string() + ": " + std::strerror(errno));
        return;
    }
    // A torn last line gets its end here, so it stays one bad line instead of spoiling this one.
    if (!EndsCleanly(fd)) line.insert(line.begin(), '\n');
    if (!WriteAll(fd, line))
        engine::Log::Warning("event log " + file().string() + ": " + std::strerror(errno));
    close(fd);
}

std::vector<nlohmann::json> EventLog::Read(const std::filesystem::path& file, int* skipped) {
    std::vector<nlohmann::json> events;
    if (skipped) *skipped = 0;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        // With exceptions off, a bad line yields a discarded value, which is no object and so
        // counts as skipped.
        auto event = nlohmann::json::parse(line, nullptr, false);
        if (event.is_object())
            events.push_back(std::move(event));
        else if (skipped)
            ++*skipped;
    }
    return events;
}

}  // namespace platform
