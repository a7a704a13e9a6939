#pragma once
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// Runs the top-level tweens of one scene. Update is called once per frame with the scaled frame
// time; tweens run in the order they were added. Tweens added during an update start with the
// next one; finished and killed tweens are dropped after the update, so callbacks may create,
// kill or complete tweens freely.
class TweenManager {
public:
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Ignored for a tween that is already run by a manager or nested in a sequence.
    void Add(TweenHandle tween);
    void Update(float scaledDeltaSeconds);
    // Pauses every playing tween; ResumeAll plays exactly those on from where they stood.
    void PauseAll();
    void ResumeAll();
    void PlayAll();
    // Every live tween from its very beginning, delays included.
    void RestartAll();
    // Kills without completing; kill actions run. The tweens are let go at the next update.
    void KillAll();
    [[nodiscard]] int ActiveCount() const;

    // Where new tweens register: the installed manager, or a process-wide default one.
    [[nodiscard]] static TweenManager& Current();
    // nullptr goes back to the default. A manager uninstalls itself when destroyed.
    static void Install(TweenManager* manager);

private:
    template <class Fn>
    void ForEachLive(Fn&& fn);
    void Sweep();

    std::vector<TweenHandle> tweens_;
    std::vector<std::weak_ptr<Tween>> pausedByAll_;
    std::vector<TweenHandle> leaving_;  // kept to reuse its storage from frame to frame
    bool busy_ = false;
};

}  // namespace engine
