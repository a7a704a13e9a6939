#pragma once
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "engine/WallClock.h"
#include "scene/Game.h"

namespace platform {

// Plays a script against the real game without a window, one command a line:
//   wait S | frames N | clock +S | tap PATH | hold PATH S | pause | resume | focus off|on | quit
//   restart (after `quit`: starts again without a second quit) | expect PATH visible|hidden|interactable|disabled | expect PATH text "..."
//   expect value NAME OP AMOUNT | expect event NAME OP COUNT | print PATH | print value NAME | print state | screenshot FILE
// Frames are 1/60 s; the wall clock moves with them, and `clock` moves it alone (time away).
class ScriptRunner {
public:
    struct Result {
        bool ok = true;
        std::string reason;  // one line: "line 12: expected ..."
    };
    using GameFactory = std::function<std::unique_ptr<scene::Game>()>;
    using Screenshot = std::function<void(scene::Game&, const std::filesystem::path&)>;

    ScriptRunner(GameFactory factory, engine::ManualWallClock& clock, std::ostream& out);
    void SetScreenshot(Screenshot screenshot) { screenshot_ = std::move(screenshot); }

    Result Run(std::istream& script);
    [[nodiscard]] scene::Game& game() { return *game_; }
    void RunFrames(int count);

    static constexpr float kFrame = 1.0f / 60.0f;

private:
    void Execute(const std::vector<std::string>& words, const std::string& line);
    void Expect(const std::vector<std::string>& words, const std::string& line);
    void Print(const std::vector<std::string>& words);
    engine::GameObject& Object(const std::string& path) const;
    void Restart();

    GameFactory factory_;
    engine::ManualWallClock& clock_;
    std::ostream& out_;
    Screenshot screenshot_;
    std::unique_ptr<scene::Game> game_;
    bool quit_ = false;  // `quit` was sent and no `restart` yet
    double start_;       // the wall clock at the start of the script
    double jumped_ = 0;  // seconds added by `clock`
    long long frames_ = 0;
};

// Splits a script line into words; a double-quoted text is one word (without its quotes).
std::vector<std::string> SplitScriptLine(const std::string& line);

}  // namespace platform
