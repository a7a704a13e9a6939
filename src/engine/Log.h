#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The engine log. Lines go to standard error and are kept in memory so tests can read them;
// once a file is opened they are also written there, each with its UTC time, as they happen (a
// crash loses none). Writing is safe from any thread; Lines() is for a reader that knows no
// other thread writes.
class Log {
public:
    // Debug: figures for whoever looks into a problem, kept in memory and echoed only when asked
    // for (SetVerbose, BRONTAVO_DEBUG in the environment of the game).
    enum class Level { Debug, Info, Warning, Error };
    struct Line {
        Level level;
        std::string text;
    };

    static void Debug(std::string_view text);
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);

    [[nodiscard]] static const std::vector<Line>& Lines();
    [[nodiscard]] static bool Contains(std::string_view fragment);
    // The last `count` lines, oldest first.
    [[nodiscard]] static std::vector<Line> Tail(std::size_t count);
    static void Clear();
    // Echo to standard error (on by default; tests may turn it off to keep output quiet).
    static void SetEcho(bool echo);
    static void SetVerbose(bool verbose);

    // A player's machine keeps at most about twice this much log: past it the file becomes
    // FILE.1 (the older .1 goes) and a new FILE starts.
    static constexpr std::uintmax_t kFileBytes = 256 * 1024;
    // Appends every later line to `file` (creating its folder), with a line marking the start.
    // False when it cannot be opened: the reason goes to the log in memory and the game goes on.
    static bool OpenFile(const std::filesystem::path& file, std::uintmax_t maxBytes = kFileBytes);
    static void CloseFile();
    // The file lines are written to, empty while none is open.
    [[nodiscard]] static std::filesystem::path FilePath();

    // The last few KiB of the log as written to the file, starting at a whole line: for a report
    // made where nothing may lock, allocate or throw (a fatal signal's handler). Copies at most
    // `capacity` bytes into `out` and returns how many. A line being written at that moment on
    // another thread may come out torn.
    static std::size_t CopyRecent(char* out, std::size_t capacity) noexcept;

private:
    static void Write(Level level, std::string_view text);
};

}  // namespace engine
