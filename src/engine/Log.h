#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The engine log. Lines go to standard error and are kept in memory so tests can read them.
// Writing is safe from any thread; Lines() is for a reader that knows no other thread writes.
class Log {
public:
    enum class Level { Info, Warning, Error };
    struct Line {
        Level level;
        std::string text;
    };

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);

    [[nodiscard]] static const std::vector<Line>& Lines();
    [[nodiscard]] static bool Contains(std::string_view fragment);
    static void Clear();
    // Echo to standard error (on by default; tests may turn it off to keep output quiet).
    static void SetEcho(bool echo);

private:
    static void Write(Level level, std::string_view text);
};

}  // namespace engine
