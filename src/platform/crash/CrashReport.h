#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// The file a crash leaves in the save folder, for the player to hand on: what happened, when,
// which build, the last lines of the log and a stack trace. An exception that escapes a frame
// is reported here (ReportException); a fatal signal writes the same parts from its handler
// (FatalSignals), where nothing of this class may run.
class CrashReport {
public:
    // "crash-20270103T104000Z-1234.txt": the UTC time and the process, so two crashes in one
    // second of two runs keep both reports.
    [[nodiscard]] static std::string FileName(std::int64_t unixSeconds, long processId);
    // "brontavo 0.1, Debug build, GCC 12.2.0, AddressSanitizer, compiled Jan  3 2027 10:00:00".
    [[nodiscard]] static std::string Build();
    struct Written {
        std::string what;            // "std::invalid_argument: a fight needs equal fleets, ..."
        std::filesystem::path file;  // empty when it could not be written (the reason is logged)
    };
    // Writes the report of the exception being handled (call it inside a catch block) into
    // `folder`, with the stack of where it was thrown when known, else of where it was caught.
    static Written ReportException(const std::filesystem::path& folder);
    // The report's text; the trace as stacktrace prints it.
    [[nodiscard]] static std::string Text(std::string_view what, std::int64_t unixSeconds,
                                          const std::filesystem::path& folder, std::string_view trace,
                                          std::string_view traceSource);
};

}  // namespace platform
