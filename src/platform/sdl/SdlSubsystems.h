#pragma once
#include <mutex>

namespace platform {

// SDL starts and stops its subsystems (video, events, audio) without a lock of its own: their
// counts of users are plain numbers, and audio and video both count on the event system. The
// sound device is opened on a thread of its own, so every SDL_InitSubSystem and
// SDL_QuitSubSystem of the game runs under this one lock.
class SdlSubsystems {
public:
    [[nodiscard]] static std::unique_lock<std::mutex> Lock();
    // Empty (owns_lock() false) while another thread is starting or stopping a subsystem.
    [[nodiscard]] static std::unique_lock<std::mutex> TryLock();
};

}  // namespace platform
