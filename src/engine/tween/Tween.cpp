/*
 * Runs the clock, loops and life of a tween, and leaves the values to the Render and Rewind of
 * derived classes. Tick uses up the delay and then, like Goto and Complete, goes through MoveTo,
 * which clamps the position, renders and runs the actions; FinishIfComplete then kills a tween
 * that has reached its end. Nothing here clears killed_ again, and it is tested anew after
 * callbacks, since they may kill the tween.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Absolute up to a length of one second and relative beyond: a 10 second timeline snaps to its end
// from 0.00001 seconds away.
constexpr double kEndTolerance = 1e-6;

}  // namespace

Tween& Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    // Once the tween has moved, a new delay counts only from the next Restart.
    if (!started_) delayLeft_ = delay_;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    loops_ = count < 0 ? -1 : std::max(1, count);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> action) {
    onUpdate_ = std::move(action);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    onComplete_ = std::move(action);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> action) {
    onKill_ = std::move(action);
    return *this;
}

Tween& Tween::SetTarget(std::weak_ptr<const void> lifetimeToken) {
    target_ = std::move(lifetimeToken);
    hasTarget_ = true;
    return *this;
}

void Tween::Play() {
    if (!killed_ && !nested_) playing_ = true;
}

void Tween::Pause() {
    if (!nested_) playing_ = false;
}

void Tween::Restart() {
    if (killed_ || nested_) return;
    ResetToStart();
    delayLeft_ = delay_;
    playing_ = true;
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete) Complete();
    // Does nothing if Complete has already killed the tween; it still ends one that Complete
    // refuses, such as an endless one.
    MarkKilled(true);
}

void Tween::Complete() {
    if (killed_ || nested_ || loops_ < 0) return;
    // An action may drop the last handle to this tween, which must survive until FinishIfComplete
    // has run.
    const auto keepAlive = weak_from_this().lock();
    delayLeft_ = 0;
    MoveTo(FullDuration(), true);
    FinishIfComplete();
}

void Tween::Goto(float position, bool andPlay) {
    if (killed_ || nested_) return;
    const auto keepAlive = weak_from_this().lock();
    delayLeft_ = 0;
    MoveTo(position, true);
    FinishIfComplete();
    if (!killed_) playing_ = andPlay;
}

float Tween::Elapsed(bool includeLoops) const {
    if (includeLoops) return static_cast<float>(position_);
    return static_cast<float>(Locate(position_).local);
}

float Tween::ElapsedPercentage(bool includeLoops) const {
    const double span = includeLoops ? FullDuration() : duration_;
    if (span <= 0) return complete_ ? 1.0f : 0.0f;
    if (std::isinf(span)) return 0.0f;
    return static_cast<float>(Elapsed(includeLoops) / span);
}

int Tween::CompletedLoops() const {
    // Locate stays in the last loop at the end and would report one too few.
    if (complete_ && loops_ > 0) return loops_;
    const long long loop = Locate(position_).loop;
    return static_cast<int>(std::min<long long>(loop, std::numeric_limits<int>::max()));
}

float Tween::Duration(bool includeLoops) const {
    return static_cast<float>(includeLoops ? FullDuration() : duration_);
}

double Tween::FullDuration() const {
    if (duration_ <= 0) return 0;
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return duration_ * loops_;
}

Tween::LoopPoint Tween::Locate(double position) const {
    LoopPoint point;
    // The end belongs to the last loop instead of opening another. With a duration of 2 and 3
    // loops, position 4 is loop 2 at 0, and position 6 is loop 2 at 2.
    if (duration_ <= 0 || position >= FullDuration()) {
        point.loop = duration_ <= 0 ? 0 : loops_ - 1;
        point.local = duration_;
    } else {
        point.loop = static_cast<long long>(std::floor(position / duration_));
        point.local = std::clamp(position - static_cast<double>(point.loop) * duration_, 0.0, duration_);
    }
    point.mirrored = loopType_ == LoopType::Yoyo && point.loop % 2 == 1;
    return point;
}

void Tween::MoveTo(double position, bool fire) {
    if (killed_ || moving_) return;
    // Tick checks this too, but Goto, Complete and the children of a sequence do not come through
    // Tick.
    if (TargetGone()) {
        MarkKilled(false);
        return;
    }
    const double end = FullDuration();
    double to = std::clamp(position, 0.0, end);
    // Callers pass float times, and a float end can land a hair short of the summed one.
    if (loops_ > 0 && end - to <= kEndTolerance * std::max(1.0, end)) to = end;
    moving_ = true;
    if (!started_) {
        started_ = true;
        OnStart();
    }
    const double from = position_;
    position_ = to;
    Render(from, to, fire);
    // Cleared before the actions run, so they can move this tween again, while moves asked for
    // during Render are ignored.
    moving_ = false;
    if (killed_) return;
    if (fire) Invoke(onUpdate_);
    if (killed_) return;
    const bool atEnd = to >= end;
    if (atEnd && !complete_) {
        complete_ = true;
        if (fire) Invoke(onComplete_);
    } else if (!atEnd) {
        // Moving back from the end clears the mark, so the completion action can run on the next
        // arrival.
        complete_ = false;
    }
}

void Tween::ResetToStart() {
    // A tween that never started has nothing to put back. started_ stays set, so OnStart does not
    // run a second time.
    if (started_) Rewind();
    position_ = 0;
    complete_ = false;
}

void Tween::Invoke(std::function<void()>& action) {
    if (!action) return;
    // The action may replace itself, and the slot must not be destroyed while it runs, so it runs
    // from a local (moving a std::function does not allocate). It goes back unless it was replaced
    // or the tween died meanwhile: a dead tween must not keep what its actions captured.
    std::function<void()> running = std::move(action);
    action = nullptr;
    running();
    if (!action && !killed_) action = std::move(running);
}

void Tween::Tick(double deltaSeconds) {
    if (killed_ || !playing_ || nested_) return;
    if (TargetGone()) {
        MarkKilled(false);
        return;
    }
    double step = deltaSeconds;
    if (delayLeft_ > 0) {
        if (step < delayLeft_) {
            delayLeft_ -= step;
            return;
        }
        // The part of the step beyond the delay is not lost: with 0.3 left and a step of 0.5, the
        // tween moves by 0.2.
        step -= delayLeft_;
        delayLeft_ = 0;
    }
    MoveTo(position_ + step, true);
    FinishIfComplete();
}

void Tween::FinishIfComplete() {
    if (complete_ && !killed_) MarkKilled(true);
}

void Tween::MarkKilled(bool runOnKill) {
    if (killed_) return;
    // Set before OnKilled and the kill action, so a Kill from inside either returns at once, and
    // Invoke does not put the kill action back.
    killed_ = true;
    playing_ = false;
    OnKilled();
    if (runOnKill) Invoke(onKill_);
}

void Tween::Dispose() {
    onUpdate_ = nullptr;
    onComplete_ = nullptr;
    onKill_ = nullptr;
    target_.reset();
}

}  // namespace engine
