/*
 * Counts play time and ends the burst at duration; only Play restarts it.
 */
#include "engine/ui/ParticleSystem.h"

#include "engine/Time.h"

namespace engine {

void ParticleSystem::Update() {
    if (!playing_) return;
    elapsed_ += Time::Current().deltaTime();
    if (elapsed_ >= duration) playing_ = false;
}

}  // namespace engine
