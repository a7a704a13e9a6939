#pragma once
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType {
    Restart,  // every loop plays from the start again
    Yoyo,     // odd loops play backwards, so two loops make a round trip
};

class Tween;
using TweenHandle = std::shared_ptr<Tween>;

// Something that changes over time: a value animation (Tweener) or a timeline of them (Sequence).
//
// A tween lives in shared ownership: its TweenManager holds it while it runs, game code keeps a
// handle to steer it. Top-level tweens play at once, wait out their delay, and are killed by the
// library right after they complete. A tween appended to a sequence becomes part of it: the
// sequence moves it, and its own transport calls (Play, Goto, ...) are ignored.
//
// The position is the time since the delay ended on the whole looped timeline, 0..Duration(true).
// Callbacks run synchronously, inside TweenManager::Update or inside the call that moved the tween
// (Goto, Complete, Kill(true)); they may create, kill or complete any tween, this one included.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween() = default;

    Tween& SetDelay(float seconds);
    // count -1 loops forever; 0 is taken as 1.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetEase(Ease ease);
    Tween& OnUpdate(std::function<void()> action);
    Tween& OnComplete(std::function<void()> action);
    Tween& OnKill(std::function<void()> action);
    // Ties the tween to an object's lifetime: once the token has expired, the tween is killed
    // quietly (no callbacks) the next time it would move, instead of touching a destroyed object.
    Tween& SetTarget(std::weak_ptr<const void> lifetimeToken);

    void Play();
    void Pause();
    // Back to the very beginning, values rewound, the delay waited out again.
    void Restart();
    // complete=true first jumps to the end and runs the completion action.
    void Kill(bool complete = false);
    // Jumps to the end and runs the completion action; a tween that loops forever has no end.
    void Complete();
    // Jumps to a position on the whole looped timeline, skipping what is left of the delay.
    // Nested tweens and update actions run for the new position; at or past the end the tween
    // completes inside this call.
    void Goto(float position, bool andPlay = false);

    [[nodiscard]] float Elapsed(bool includeLoops = true) const;
    [[nodiscard]] float ElapsedPercentage(bool includeLoops = true) const;
    [[nodiscard]] int CompletedLoops() const;
    [[nodiscard]] float Duration(bool includeLoops = true) const;
    [[nodiscard]] float Delay() const { return static_cast<float>(delay_); }
    [[nodiscard]] int Loops() const { return loops_; }
    [[nodiscard]] LoopType GetLoopType() const { return loopType_; }
    [[nodiscard]] Ease GetEase() const { return ease_; }
    [[nodiscard]] bool IsPlaying() const { return playing_ && !killed_; }
    [[nodiscard]] bool IsActive() const { return !killed_; }
    [[nodiscard]] bool IsComplete() const { return complete_; }
    [[nodiscard]] bool IsNested() const { return nested_; }

protected:
    Tween(double duration, Ease ease) : duration_(duration), ease_(ease) {}

    struct LoopPoint {
        long long loop = 0;
        double local = 0;       // time inside the loop, 0..duration, as the clock runs
        bool mirrored = false;  // a yoyo loop playing backwards
    };
    [[nodiscard]] LoopPoint Locate(double position) const;
    [[nodiscard]] double FullDuration() const;
    // Moves to a position (clamped to the timeline) and runs the update and completion actions
    // when `fire` is set. Ignored while this tween is already moving, so a callback cannot tear
    // the timeline it is called from.
    void MoveTo(double position, bool fire);
    // Puts the values back to the start without running callbacks.
    void ResetToStart();
    // Runs one of this tween's actions; see the definition for why it is moved out first.
    void Invoke(std::function<void()>& action);
    // Drops everything the tween captured, once nobody runs it any more (breaks handle cycles).
    virtual void Dispose();

    double duration_ = 0;  // one loop
    double position_ = 0;
    Ease ease_;
    bool started_ = false;  // has moved at least once since it was made
    bool moving_ = false;
    bool killed_ = false;

private:
    friend class Sequence;
    friend class TweenManager;

    virtual void OnStart() {}
    virtual void Render(double from, double to, bool fire) = 0;
    virtual void Rewind() = 0;
    virtual void OnKilled() {}

    void Tick(double deltaSeconds);
    void FinishIfComplete();
    void MarkKilled(bool runOnKill);
    [[nodiscard]] bool TargetGone() const { return hasTarget_ && target_.expired(); }

    double delay_ = 0;
    double delayLeft_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool playing_ = true;
    bool complete_ = false;
    bool nested_ = false;
    bool registered_ = false;
    bool hasTarget_ = false;
    std::weak_ptr<const void> target_;
    std::function<void()> onUpdate_;
    std::function<void()> onComplete_;
    std::function<void()> onKill_;
};

}  // namespace engine
