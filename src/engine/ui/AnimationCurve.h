#pragma once
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// One animated property of one object over a clip's time: keys of (time, value), linear between
// them, the first value before the first key and the last one after the last. `active` holds
// each key's value until the next key (on from 0.5 up), so an object appears at an exact moment.
class AnimationCurve {
public:
    enum class Property { Scale, X, Y, Alpha, Active };
    struct Key {
        float time = 0;
        float value = 0;
    };

    AnimationCurve(GameObject& target, Property property, std::vector<Key> keys);

    // The property named as a layout writes it; nullopt for an unknown name.
    [[nodiscard]] static std::optional<Property> Parse(std::string_view name);

    [[nodiscard]] float Sample(float time) const;
    [[nodiscard]] float endTime() const { return keys_.empty() ? 0 : keys_.back().time; }
    // Remembers the target's own value, the one it goes back to when the clip stops.
    void CaptureRest();
    // Writes the curve's value at `time`, or the rest value; only a value that differs is
    // written, so a still frame leaves the picture unchanged.
    void ApplyAt(float time) { Write(Sample(time)); }
    void ApplyRest() { Write(rest_); }

    [[nodiscard]] GameObject& target() const { return *target_; }
    [[nodiscard]] Property property() const { return property_; }

private:
    [[nodiscard]] float Read() const;
    void Write(float value);

    GameObject* target_;
    Property property_;
    std::vector<Key> keys_;  // sorted by time
    float rest_ = 0;
    float restX_ = 0, restY_ = 0;  // x and y keys move the object from where it was authored
};

}  // namespace engine
