#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace engine {
namespace {

TweenManager* installed = nullptr;

}  // namespace

TweenManager::~TweenManager() {
    if (installed == this) installed = nullptr;
    const std::vector<TweenHandle> tweens = std::move(tweens_);
    for (const TweenHandle& tween : tweens) {
        tween->registered_ = false;
        if (tween->nested_) continue;
        tween->MarkKilled(false);
        tween->Dispose();
    }
}

TweenManager& TweenManager::Current() {
    static TweenManager fallback;
    return installed ? *installed : fallback;
}

void TweenManager::Install(TweenManager* manager) {
    installed = manager;
}

void TweenManager::Add(TweenHandle tween) {
    if (!tween || tween->registered_ || tween->nested_) return;
    tween->registered_ = true;
    tweens_.push_back(std::move(tween));
}

void TweenManager::Update(float scaledDeltaSeconds) {
    if (busy_) return;
    busy_ = true;
    // By index and by reference to the tween itself: callbacks may grow the list (moving the
    // handles), but nothing leaves it before Sweep, so every tween stays alive meanwhile.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *tweens_[i];
        tween.Tick(scaledDeltaSeconds);
    }
    busy_ = false;
    Sweep();
}

template <class Fn>
void TweenManager::ForEachLive(Fn&& fn) {
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *tweens_[i];
        if (!tween.killed_ && !tween.nested_) fn(tween);
    }
}

void TweenManager::PauseAll() {
    ForEachLive([this](Tween& tween) {
        if (!tween.IsPlaying()) return;
        tween.Pause();
        pausedByAll_.push_back(tween.weak_from_this());
    });
}

// A tween the game had paused itself stays paused; one killed meanwhile stays dead.
void TweenManager::ResumeAll() {
    for (const auto& paused : pausedByAll_)
        if (TweenHandle tween = paused.lock()) tween->Play();
    pausedByAll_.clear();
}

void TweenManager::PlayAll() {
    ForEachLive([](Tween& tween) { tween.Play(); });
}

void TweenManager::RestartAll() {
    ForEachLive([](Tween& tween) { tween.Restart(); });
}

// The killed tweens leave with the next update: this may be called from inside a tween's
// callback, and that tween must not lose its timeline under its feet.
void TweenManager::KillAll() {
    ForEachLive([](Tween& tween) { tween.Kill(); });
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const TweenHandle& tween) {
        return !tween->killed_ && !tween->nested_;
    }));
}

void TweenManager::Sweep() {
    if (busy_) return;
    busy_ = true;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i]->killed_ || tweens_[i]->nested_) {
            leaving_.push_back(std::move(tweens_[i]));
        } else if (kept++ != i) {
            tweens_[kept - 1] = std::move(tweens_[i]);
        }
    }
    tweens_.erase(tweens_.begin() + static_cast<std::ptrdiff_t>(kept), tweens_.end());
    // A nested tween now belongs to its sequence and must keep its callbacks.
    for (const TweenHandle& tween : leaving_) {
        tween->registered_ = false;
        if (!tween->nested_) tween->Dispose();
    }
    leaving_.clear();
    busy_ = false;
}

}  // namespace engine
