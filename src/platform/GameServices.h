#pragma once
#include <filesystem>
#include <memory>

#include "platform/AppOptions.h"
#include "scene/Game.h"

namespace platform {

class NullAudioBackend;
class RecordingNotifications;

// The platform services a launch plugs into the game (the simulated rewarded video, ...),
// kept alive across restarts the way the phone's services outlive the app's scene.
class GameServices {
public:
    explicit GameServices(const AppOptions& options);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    // Builds a fresh game (a launch) with the services installed.
    std::unique_ptr<scene::Game> Launch(const scene::GameOptions& options);

    // For the window, once its first frame is up: the sound device starts opening.
    void StartAudio();
    // As StartAudio, on this thread (a build without threads): returns with the clips made.
    void StartAudioHere();
    // For the window's quit, after the game has saved: the sound stops at once and the device
    // is left for the process's end to close (see SdlAudioBackend::LeaveDeviceToExit).
    void LeaveAudioToExit();

    // What the headless runner reads: the null audio output and the recorded notifications
    // (both null in a window, which plays and shows them for real).
    [[nodiscard]] const NullAudioBackend* nullAudio() const;
    [[nodiscard]] const RecordingNotifications* recordedNotifications() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Renders the current frame offscreen at the given pixel size and writes a PNG.
void SaveScreenshot(scene::Game& game, const std::filesystem::path& file, PixelSize size);
// Opens the window and runs the game until it is closed; without a display it says so.
int RunWindow(const AppOptions& options);

}  // namespace platform
