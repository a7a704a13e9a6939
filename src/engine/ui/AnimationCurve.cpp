/*
 * Turns sorted keys into a value for a moment and writes it to one property of the target.
 * CaptureRest has to run before the first write, because x and y are written as offsets from the
 * captured position and ApplyRest returns to the captured value.
 */
#include "engine/ui/AnimationCurve.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

AnimationCurve::AnimationCurve(GameObject& target, Property property, std::vector<Key> keys)
    : target_(&target), property_(property), keys_(std::move(keys)) {
    // Sample and endTime rely on this order. The stable sort keeps keys of equal time as given, so
    // two of them can make a jump.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

std::optional<AnimationCurve::Property> AnimationCurve::Parse(std::string_view name) {
    if (name == "scale") return Property::Scale;
    if (name == "x") return Property::X;
    if (name == "y") return Property::Y;
    if (name == "alpha") return Property::Alpha;
    if (name == "active") return Property::Active;
    return std::nullopt;
}

float AnimationCurve::Sample(float time) const {
    // Without keys the object just stays at its rest value.
    if (keys_.empty()) return rest_;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // Time lies strictly between the first and last key here, so a later key exists and has one
    // before it.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Key& key) { return t < key.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    if (property_ == Property::Active || b.time <= a.time) return a.value;
    // With keys (0, 1) and (2, 3), time 0.5 gives f = 0.25 and the value 1.5.
    const float f = (time - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * f;
}

void AnimationCurve::CaptureRest() {
    restX_ = target_->rect.anchoredPosition.x;
    restY_ = target_->rect.anchoredPosition.y;
    rest_ = Read();
}

float AnimationCurve::Read() const {
    switch (property_) {
        case Property::Scale:
            return target_->rect.localScale.x;
        case Property::X:
        case Property::Y:
            // So the rest value is 0, and writing it puts the object back exactly at restX_ or
            // restY_.
            return 0;  // an offset from the authored place
        case Property::Alpha: {
            const Graphic* graphic = target_->GetComponent<Graphic>();
            return graphic ? graphic->color.a : 1;
        }
        case Property::Active:
            return target_->activeSelf() ? 1 : 0;
    }
    return 0;
}

void AnimationCurve::Write(float value) {
    RectTransform& rect = target_->rect;
    switch (property_) {
        case Property::Scale:
            if (rect.localScale.x != value || rect.localScale.y != value) rect.SetUniformScale(value);
            break;
        case Property::X:
            if (rect.anchoredPosition.x != restX_ + value) rect.anchoredPosition.x = restX_ + value;
            break;
        case Property::Y:
            if (rect.anchoredPosition.y != restY_ + value) rect.anchoredPosition.y = restY_ + value;
            break;
        case Property::Alpha:
            if (Graphic* graphic = target_->GetComponent<Graphic>(); graphic && graphic->color.a != value)
                graphic->color.a = value;
            break;
        case Property::Active:
            target_->SetActive(value >= 0.5f);  // SetActive does nothing when the flag is already so
            break;
    }
}

}  // namespace engine
