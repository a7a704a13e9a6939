#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/AnimationClip.h"

namespace engine {

// Named booleans and triggers that drive authored animations (a pulsing arrow, a chest opening,
// a coin popping when tapped). A clip starts from its beginning when its boolean turns true,
// advances by the frame's scaled time like the tweens, and gives its objects back their own
// values when the boolean turns false. A trigger plays its clips once from the beginning and is
// used up by that start; set again while they play, it starts them over, so every tap shows. A
// trigger no clip listens to stays set until ResetTrigger or ResetToRest.
class Animator : public Component {
public:
    void SetBool(const std::string& name, bool value);
    [[nodiscard]] bool GetBool(const std::string& name) const {
        auto it = bools_.find(name);
        return it != bools_.end() && it->second;
    }
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    [[nodiscard]] bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }
    // Back to how the layout made it: every clip stopped with its objects at their own values,
    // no boolean true and no trigger waiting.
    void ResetToRest();
    float clipLength = 1;  // seconds the game waits for an animator without clips
    // How long a caller waits for what it started: the first clip's length, else clipLength.
    [[nodiscard]] float firstClipLength() const { return clips_.empty() ? clipLength : clips_.front().length(); }

    void AddClip(AnimationClip clip);
    [[nodiscard]] const std::vector<AnimationClip>& clips() const { return clips_; }
    // A clip of that name is running: started and neither at its end (without a loop) nor stopped.
    [[nodiscard]] bool IsPlaying(const std::string& clip) const;

    void Awake() override { CaptureRest(); }
    void Update() override;

private:
    enum class Phase { Rest, Running, Holding };
    struct ClipState {
        Phase phase = Phase::Rest;
        float time = 0;
    };

    [[nodiscard]] bool Listens(std::size_t clip, AnimationClip::Start start, const std::string& name) const;
    void CaptureRest();
    void Begin(std::size_t clip);
    void Halt(std::size_t clip);
    void Advance(std::size_t clip, float seconds);

    std::map<std::string, bool> bools_;
    std::map<std::string, bool> triggers_;  // set and not yet used by a clip start
    std::vector<AnimationClip> clips_;
    std::vector<ClipState> states_;
    bool restCaptured_ = false;
};

}  // namespace engine
