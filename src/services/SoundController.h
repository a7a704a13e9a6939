#pragma once
#include "core/Singleton.h"

namespace Scripts::Controller {

// The one place the game asks for sounds; the window sounds of the overlay screens go here.
class SoundController : public Singleton<SoundController> {
public:
    static constexpr const char* kClassName = "Scripts.Controller.SoundController";
    static constexpr const char* kWindowOpen = "window_open";
    static constexpr const char* kWindowClose = "window_close";

    void PlayWindowOpen();
    void PlayWindowClose();
};

}  // namespace Scripts::Controller
