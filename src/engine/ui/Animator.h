#pragma once
#include <map>
#include <string>

#include "engine/Component.h"

namespace engine {

// Named booleans and triggers that drive an authored animation (a pulsing arrow, a chest shake).
// Triggers stay set until the animation consumes them (ResetTrigger or the next clip start).
class Animator : public Component {
public:
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    [[nodiscard]] bool GetBool(const std::string& name) const {
        auto it = bools_.find(name);
        return it != bools_.end() && it->second;
    }
    void SetTrigger(const std::string& name) { triggers_[name] = true; }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    [[nodiscard]] bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }
    float clipLength = 1;  // seconds of the current clip

private:
    std::map<std::string, bool> bools_;
    std::map<std::string, bool> triggers_;
};

}  // namespace engine
