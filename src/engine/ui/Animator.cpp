/*
 * Maps boolean and trigger changes to clip starts and stops, then moves the running clips on each
 * frame. A clip goes from Rest to Running, and without a loop on to Holding, where Update no
 * longer touches it. Rest values must be captured before a clip first writes, so Begin does that
 * itself. When running clips share a property, the one added later is written last and shows.
 */
#include "engine/ui/Animator.h"

#include <cmath>

#include "engine/Time.h"

namespace engine {

void Animator::SetBool(const std::string& name, bool value) {
    const bool was = GetBool(name);
    bools_[name] = value;
    // Only a change starts or stops clips, so setting true again does not restart them. An unknown
    // name counts as false.
    if (was == value) return;
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (Listens(i, AnimationClip::Start::Bool, name)) value ? Begin(i) : Halt(i);
}

void Animator::SetTrigger(const std::string& name) {
    bool started = false;
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (Listens(i, AnimationClip::Start::Trigger, name)) {
            Begin(i);
            started = true;
        }
    if (started) {
        triggers_.erase(name);
    } else {
        triggers_[name] = true;
    }
}

void Animator::ResetToRest() {
    for (std::size_t i = 0; i < clips_.size(); ++i) Halt(i);
    bools_.clear();
    triggers_.clear();
}

bool Animator::Listens(std::size_t clip, AnimationClip::Start start, const std::string& name) const {
    return clips_[clip].start == start && clips_[clip].parameter == name;
}

void Animator::AddClip(AnimationClip clip) {
    clips_.push_back(std::move(clip));
    // states_ runs parallel to clips_: same index, same clip. Clearing the flag below lets the
    // next start capture the new clip's rest values.
    states_.emplace_back();
    restCaptured_ = false;
}

bool Animator::IsPlaying(const std::string& clip) const {
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == clip && states_[i].phase == Phase::Running) return true;
    return false;
}

// The values the layout gave the objects, taken once every component has its fields (a clip
// may start before the animator's object first goes live).
void Animator::CaptureRest() {
    if (restCaptured_) return;
    restCaptured_ = true;
    // Clips under way are skipped, since their objects now show animated values, not their own.
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (states_[i].phase == Phase::Rest)
            for (AnimationCurve& curve : clips_[i].curves) curve.CaptureRest();
}

void Animator::Begin(std::size_t clip) {
    CaptureRest();
    states_[clip] = {Phase::Running, 0};
    // The first key shows in the very frame the clip starts, not one frame late.
    for (AnimationCurve& curve : clips_[clip].curves) curve.ApplyAt(0);
}

void Animator::Halt(std::size_t clip) {
    // A clip at rest must not write, or it would undo values the game has set since.
    if (states_[clip].phase == Phase::Rest) return;
    states_[clip] = {};
    for (AnimationCurve& curve : clips_[clip].curves) curve.ApplyRest();
}

void Animator::Update() {
    const float dt = Time::Current().deltaTime();
    if (dt <= 0) return;
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (states_[i].phase == Phase::Running) Advance(i, dt);
}

void Animator::Advance(std::size_t clip, float seconds) {
    const AnimationClip& c = clips_[clip];
    ClipState& state = states_[clip];
    const float length = c.length();
    state.time += seconds;
    if (state.time >= length) {
        if (c.loop && length > 0) {
            // Keeps the overshoot so the loop stays in time: with length 2, 1.9 + 0.3 seconds goes
            // on at 0.2. A loop of zero length holds instead, as fmod by 0 gives no number.
            state.time = std::fmod(state.time, length);
        } else {
            state = {Phase::Holding, length};
        }
    }
    for (AnimationCurve& curve : clips_[clip].curves) curve.ApplyAt(state.time);
}

}  // namespace engine
