/*
 * Plays children and callbacks from one list sorted by start time. The base class calls Render
 * with the old and new position; Render splits the move into loops, ChildTime turns a time within
 * a loop into a time on the one-loop timeline, and Trace carries the children there from
 * childTime_, calling Visit for the entries. Rewind sets freshLoop_, which lets the next Trace
 * count events that sit exactly on its starting point.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Whether a point event at `at` is passed when the playhead moves from `from` to `to`. The
// starting point itself only counts right after a (re)start, so an event at a yoyo turning point
// fires once, not once per direction.
bool Crossed(double at, double from, double to, bool inclusive) {
    if (inclusive && at == from) return true;
    return to >= from ? (from < at && at <= to) : (to <= at && at < from);
}

}  // namespace

std::shared_ptr<Sequence> Sequence::Create() {
    auto sequence = std::make_shared<Sequence>();
    TweenManager::Current().Add(sequence);
    return sequence;
}

Sequence& Sequence::Append(TweenHandle tween) {
    if (!CanAdopt(tween)) return *this;
    // Taken before Place adds the child's delay, so a later Join lines up with the undelayed
    // start.
    lastStart_ = duration_;
    Place(lastStart_, std::move(tween), nullptr);
    return *this;
}

Sequence& Sequence::Join(TweenHandle tween) {
    if (CanAdopt(tween)) Place(lastStart_, std::move(tween), nullptr);
    return *this;
}

Sequence& Sequence::Insert(float atTime, TweenHandle tween) {
    if (CanAdopt(tween)) Place(std::max(0.0f, atTime), std::move(tween), nullptr);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (!moving_ && !nested_) duration_ += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (!moving_ && !nested_ && callback) Place(duration_, nullptr, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (!moving_ && !nested_ && callback) Place(std::max(0.0f, atTime), nullptr, std::move(callback));
    return *this;
}

// A nested sequence is frozen, which also rules out a sequence ending up inside itself.
bool Sequence::CanAdopt(const TweenHandle& tween) const {
    return tween && tween.get() != this && !tween->nested_ && !tween->killed_ && !moving_ && !nested_;
}

void Sequence::Place(double start, TweenHandle tween, std::function<void()> callback) {
    if (tween) {
        tween->nested_ = true;
        // An endless child would make the sequence infinitely long, so it is cut to one loop
        // before FullDuration is read.
        if (tween->loops_ < 0) tween->loops_ = 1;
        // Appended at 2 with a delay of 0.5 and a length of 1, a child starts at 2.5 and the
        // sequence lasts until 3.5.
        start += tween->delay_;
        duration_ = std::max(duration_, start + tween->FullDuration());
    } else {
        duration_ = std::max(duration_, start);
    }
    // upper_bound lands after entries with an equal start, which keeps them in order of addition.
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), start,
                                     [](double time, const Entry& entry) { return time < entry.start; });
    entries_.insert(at, Entry{start, std::move(tween), std::move(callback)});
}

void Sequence::Render(double from, double to, bool fire) {
    const LoopPoint a = Locate(from);
    const LoopPoint b = Locate(to);
    // A backward move goes to its target in one trace, even across loop borders.
    if (to < from || a.loop == b.loop) {
        Trace(ChildTime(b.loop, b.local), fire);
        return;
    }
    Trace(ChildTime(a.loop, duration_), fire);
    // From loop 0 to loop 5 this plays 4 and 5; from loop 0 to loop 1 it plays just 1. A callback
    // may kill the sequence, which ends the run.
    for (long long loop = std::max(a.loop + 1, b.loop - 1); loop <= b.loop && !killed_; ++loop) {
        EnterLoop(loop);
        Trace(ChildTime(loop, loop == b.loop ? b.local : duration_), fire);
    }
}

double Sequence::ChildTime(long long loop, double local) const {
    if (duration_ <= 0) return 0;
    // In a yoyo with a duration of 2, loop 1 at local time 0.5 stands at 1.5. The ease is applied
    // after mirroring, so the way back retraces the same curve.
    const bool mirrored = GetLoopType() == LoopType::Yoyo && loop % 2 == 1;
    const double t = mirrored ? duration_ - local : local;
    if (ease_ == Ease::Linear) return t;
    return duration_ * Evaluate(ease_, static_cast<float>(t / duration_));
}

// Brings the children to where a loop begins without firing anything on the way.
void Sequence::EnterLoop(long long loop) {
    const double begin = ChildTime(loop, 0);
    // Adjacent yoyo loops meet at the same child time, so freshLoop_ stays clear and an event at
    // the turning point is not fired again.
    if (childTime_ == begin) return;
    if (begin <= 0) {
        Rewind();
    } else {
        Trace(begin, false);
    }
}

void Sequence::Trace(double target, bool fire) {
    const double from = childTime_;
    const bool inclusive = freshLoop_;
    freshLoop_ = false;
    childTime_ = target;
    if (target >= from) {
        for (std::size_t i = 0; i < entries_.size() && !killed_; ++i) {
            Visit(entries_[i], from, target, inclusive, fire);
        }
    } else {
        for (std::size_t i = entries_.size(); i-- > 0 && !killed_;) {
            Visit(entries_[i], from, target, inclusive, fire);
        }
    }
}

void Sequence::Visit(Entry& entry, double from, double to, bool inclusive, bool fire) {
    if (!entry.tween) {
        if (fire && Crossed(entry.start, from, to, inclusive)) Invoke(entry.callback);
        return;
    }
    Tween& child = *entry.tween;
    if (child.killed_) return;
    const double span = child.FullDuration();
    // A child without length is a point event like a callback, but it is moved even when `fire` is
    // off, so that its value still takes effect.
    if (span <= 0) {
        if (Crossed(entry.start, from, to, inclusive)) child.MoveTo(0, fire);
        return;
    }
    if (entry.start > std::max(from, to) || entry.start + span < std::min(from, to)) return;
    const double local = std::clamp(to - entry.start, 0.0, span);
    // A child that has not started is moved even to 0, because that first move is what runs its
    // OnStart.
    if (child.started_ && child.position_ == local) return;
    child.MoveTo(local, fire);
}

void Sequence::Rewind() {
    // Last to first, so where two children drive the same value, the earlier one's start is what
    // remains.
    for (std::size_t i = entries_.size(); i-- > 0;) {
        if (entries_[i].tween && !entries_[i].tween->killed_) entries_[i].tween->ResetToStart();
    }
    childTime_ = 0;
    freshLoop_ = true;
}

void Sequence::OnKilled() {
    for (Entry& entry : entries_) {
        // Children die with the sequence, but their own kill actions do not run.
        if (entry.tween) entry.tween->MarkKilled(false);
    }
}

void Sequence::Dispose() {
    Tween::Dispose();
    for (Entry& entry : entries_) {
        if (entry.tween) entry.tween->Dispose();
    }
    entries_.clear();
}

}  // namespace engine
