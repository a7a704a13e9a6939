#pragma once
#include <functional>
#include <utility>

#include "engine/Vec2.h"
#include "engine/tween/Tween.h"

namespace engine {

// Animates one value from a start to an end through a setter. Unless From gives the start, it is
// read from the getter when the tween first starts (after its delay, or when its sequence first
// reaches it), so a tween made in advance begins from wherever the value is by then.
// T needs +, - and * by a float.
template <class T>
class BasicTweener final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    BasicTweener(Getter getter, Setter setter, T end, float duration)
        : Tween(duration > 0 ? duration : 0, kDefaultEase),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          end_(end) {}

    // Starts from `start` instead of the getter's value; applyNow puts the value there at once,
    // so nothing shows the old value while the tween waits.
    BasicTweener& From(T start, bool applyNow = true) {
        start_ = start;
        hasFrom_ = true;
        if (applyNow && setter_) setter_(start);
        return *this;
    }

    [[nodiscard]] T StartValue() const { return start_; }
    [[nodiscard]] T EndValue() const { return end_; }

private:
    void OnStart() override {
        if (!hasFrom_ && getter_) start_ = getter_();
    }

    void Render(double /*from*/, double to, bool /*fire*/) override {
        if (!setter_) return;
        const LoopPoint point = Locate(to);
        float progress = 1;
        if (duration_ > 0) {
            const double t = point.mirrored ? duration_ - point.local : point.local;
            progress = Evaluate(ease_, static_cast<float>(t / duration_));
        }
        setter_(start_ + (end_ - start_) * progress);
    }

    void Rewind() override { Render(position_, 0, false); }

    void Dispose() override {
        Tween::Dispose();
        getter_ = nullptr;
        setter_ = nullptr;
    }

    Getter getter_;
    Setter setter_;
    T start_{};
    T end_;
    bool hasFrom_ = false;
};

using Tweener = BasicTweener<float>;
using Vec2Tweener = BasicTweener<Vec2>;

extern template class BasicTweener<float>;
extern template class BasicTweener<Vec2>;

}  // namespace engine
