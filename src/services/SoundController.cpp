#include "services/SoundController.h"

#include "engine/audio/AudioModel.h"

namespace Scripts::Controller {

void SoundController::PlayWindowOpen() {
    engine::Audio::Current().Play(kWindowOpen);
}

void SoundController::PlayWindowClose() {
    engine::Audio::Current().Play(kWindowClose);
}

}  // namespace Scripts::Controller
