#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// A timeline of tweens and callbacks. Its duration is the end of its last child (intervals
// count); it plays linearly unless given an ease.
//
// Children are owned by the sequence: the manager stops running them on their own, and a child
// first starts (captures its start value) when the timeline first reaches it, so a leg that
// follows another starts from where the previous one ended. Children with a delay are placed
// that much later; a child that loops forever is played once.
//
// When the timeline moves, every child whose span it crosses is brought to the new time, in
// timeline order (reverse order when playing backwards), and the sequence's own update action
// runs last. Callbacks fire each time the playhead passes them, in either direction. A frame that
// spans several whole loops plays the first and the last two of them and skips those in between.
//
// Build the sequence before it first moves; additions from inside its own callbacks are ignored.
class Sequence final : public Tween {
public:
    Sequence() : Tween(0, Ease::Linear) {}

    // A playing sequence registered with TweenManager::Current().
    [[nodiscard]] static std::shared_ptr<Sequence> Create();

    // After everything added so far.
    Sequence& Append(TweenHandle tween);
    // At the start of the tween appended last (in parallel with it).
    Sequence& Join(TweenHandle tween);
    Sequence& Insert(float atTime, TweenHandle tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

private:
    struct Entry {
        double start = 0;
        TweenHandle tween;  // none for a callback
        std::function<void()> callback;
    };

    [[nodiscard]] bool CanAdopt(const TweenHandle& tween) const;
    void Place(double start, TweenHandle tween, std::function<void()> callback);

    void Render(double from, double to, bool fire) override;
    void Rewind() override;
    void OnKilled() override;
    void Dispose() override;

    [[nodiscard]] double ChildTime(long long loop, double local) const;
    void EnterLoop(long long loop);
    void Trace(double target, bool fire);
    void Visit(Entry& entry, double from, double to, bool inclusive, bool fire);

    std::vector<Entry> entries_;  // by start time, then by order of addition
    double lastStart_ = 0;
    double childTime_ = 0;   // where the children stand on the one-loop timeline
    bool freshLoop_ = true;  // nothing played since the start: callbacks at the start are due
};

}  // namespace engine
