#pragma once
#include <filesystem>
#include <optional>
#include <utility>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/sdl/WindowPlacement.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {
class Scene;
}

namespace platform {

class Input;
class Renderer;

// No window could be opened (no display, no video driver); what() says why.
class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A resizable portrait window that runs the game at 60 frames per second without busy waiting.
class Window {
public:
    struct Settings {
        std::string title = "Brontavo";
        // The size --size asked for; unset, the window opens where it was left last time, else
        // at the largest portrait size the display has room for (WindowPlacement).
        std::optional<std::pair<int, int>> size;
        // Where the window's place is remembered (the save folder); empty: nowhere.
        std::filesystem::path placeDir;
        std::filesystem::path spriteDir;  // assets/sprites
        int framesPerSecond = 60;
        // Output pixels at the screen's own density (a browser's device pixel ratio); the
        // window's size stays in the system's units, so text stays sharp on a dense screen.
        bool highDpi = false;
        // A browser's page sizes the canvas (its style fills the viewport) and follows the
        // viewport itself: the window is then neither placed on a display nor remembered.
        bool sizedByPage = false;
    };
    // Application notices from the system; frame runs one frame of the game with the real
    // delta time in seconds (capped at kMaxDelta after a stall). Empty ones are skipped; an
    // empty frame runs scene.Frame(dt).
    struct Callbacks {
        std::function<void(float dt)> frame;
        std::function<void(bool paused)> pause;   // minimised / restored
        std::function<void(bool focused)> focus;  // focus lost / gained
        std::function<void()> quit;               // the window is being closed
        std::function<void()> drawn;              // a frame has run and the window shows it
    };
    static constexpr float kMaxDelta = 1.0f / 3.0f;
    // While the window is unfocused or hidden the game still runs every frame but its picture
    // is drawn at most this often: nobody is looking closely, and drawing is most of the cost.
    static constexpr double kBackgroundDrawPeriod = 0.25;

    // Sets what the drivers read from the environment; before any other thread runs (the
    // environment is not safe to change beside one) and before any window opens.
    static void PrepareProcess();
    // A message box of its own, for what stops the game before its window opens; false when
    // there is no display to show it on.
    static bool ShowError(const std::string& title, const std::string& message);
    explicit Window(Settings settings);  // throws WindowError
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Runs until the window is closed or Close is called; quit is called once at the end.
    void Run(engine::Scene& scene, const Callbacks& callbacks);
    // For a host that owns the loop (a browser calls back once per display frame): Begin once,
    // then Turn each time; Turn handles the events and, unless paused, runs and shows a frame.
    // It returns false once the window is to close (quit is then the caller's to send).
    void Begin(engine::Scene& scene);
    bool Turn(engine::Scene& scene, const Callbacks& callbacks);
    void Close() { running_ = false; }
    // After the game stopped on an error: shows the scene as it stands (the crash screen over
    // it) and waits until the window is closed or Escape is pressed. No frame runs, no press
    // reaches the game, and no pause or quit is sent, so nothing saves the game that threw.
    // When the scene cannot be drawn, `message` goes to the system's own message box instead.
    // Without `wait` (a run of a set number of frames) it draws once and returns.
    void ShowStopped(const engine::Scene& scene, const std::string& message, bool wait);
    [[nodiscard]] bool paused() const { return paused_; }
    [[nodiscard]] Renderer& renderer() { return *renderer_; }
    [[nodiscard]] Input& input() { return *input_; }

private:
    void PollEvents(const Callbacks& callbacks);
    void OnWindowEvent(int windowEvent, const Callbacks& callbacks);
    void SetPaused(bool paused, const Callbacks& callbacks);
    // Draws and presents the frame when its picture changed and the pacing allows it.
    void Show(const engine::Scene& scene, double now);
    void Present();
    void CountFrame(bool presented, double now);
    void Place();
    // Sizes and moves the window for a frame of that many pixels on each side.
    void PlaceInside(int top, int left, int bottom, int right);
    struct Placement {
        WindowRect place, min;
    };
    // Where the window goes on the display inside a frame of that many pixels on each side, and
    // its least size there.
    [[nodiscard]] Placement PlacementFor(int display, int top, int left, int bottom, int right) const;
    void RememberPlace() const;

    Settings settings_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Input> input_;
    bool running_ = false;
    bool paused_ = false;
    double last_ = 0;  // when the last turn ran
    bool focused_ = true;
    bool hidden_ = false;
    double lastDrawn_ = -1e9;
    bool firstShown_ = false;
    // Frame rates on stderr every few seconds when BRONTAVO_FRAME_STATS is set (bench/idle_cpu.sh).
    bool stats_ = false;
    double statsSince_ = 0;
    int updates_ = 0, presents_ = 0;
};

}  // namespace platform
