#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Vec2.h"

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
class Sequence;
struct RectTransform;
}  // namespace engine

namespace Scripts::Objects {
class DoubleValue;
}

namespace Scripts::Data {
class Ship;
}

namespace Scripts::Port {
class PortMap;
}

namespace Scripts::Ship {

// The small sailing ship of a docked owned ship: one loop is a round trip along a two- or
// three-point path, and the return pays the ship's capacity into the wallet.
class ShipMap : public engine::Component {
public:
    // Authored on the template.
    Objects::DoubleValue* money = nullptr;
    engine::GameObject* tutorialArrow = nullptr;
    engine::ParticleSystem* particleSystem = nullptr;
    engine::Image* image = nullptr;

    void Awake() override;
    void Start() override;

    // Answers the ship kind's upgrade event: a ship that just reached level 20 starts sailing.
    void OnUpgrade();
    void SetLastUpdate(float lastMapUpdate) { lastUpdate_ = lastMapUpdate; }
    // The parameter is the number of whole seconds a rewarded video took.
    void AddVideoTime(int videoStartTimestamp);
    // Kills the loop without paying it; `running` stays as it was.
    void Stop();
    void CheckTutorial();

    // Degrees, counter-clockwise from +x with y up; single precision throughout.
    [[nodiscard]] static engine::Vec2 Vector2FromAngle(int dist, float a);

    [[nodiscard]] float lastUpdate() const { return lastUpdate_; }
    [[nodiscard]] float videoAddTime() const { return videoAddTime_; }
    [[nodiscard]] bool running() const { return running_; }
    [[nodiscard]] bool backwards() const { return backwards_; }
    [[nodiscard]] Port::PortMap* portMap() const { return portMap_; }
    [[nodiscard]] const Data::Ship* ship() const { return ship_; }
    [[nodiscard]] const std::shared_ptr<engine::Sequence>& sequence() const { return sequence_; }
    // The path of the current loop, p0 first (p0 only measures the first leg).
    [[nodiscard]] const std::vector<engine::Vec2>& path() const { return path_; }

private:
    enum class SpriteAction { ForwardBackward, LeftRight, RightLeft };

    void startLoop();
    void OnClick();
    void LoopDone();
    [[nodiscard]] float Duration() const;

    void BuildPath();
    void AppendLegs(float duration);
    void ApplySprite(SpriteAction action);
    void ApplySpriteAt(float outboundTime);
    void OnLoopUpdate(const engine::Sequence& loop, float duration);
    void OnLoopComplete();
    void RefreshShipInfo();
    [[nodiscard]] engine::GameObject* progressIndicator() const;

    Port::PortMap* portMap_ = nullptr;
    const Data::Ship* ship_ = nullptr;
    engine::RectTransform* rectTransform_ = nullptr;
    std::shared_ptr<engine::Sequence> sequence_;
    std::vector<engine::Vec2> path_;
    std::vector<SpriteAction> legActions_;
    std::vector<float> legEnds_;  // outbound time at which each leg ends
    float lastUpdate_ = 0;
    float videoAddTime_ = 0;
    bool running_ = false;
    bool backwards_ = false;
};

}  // namespace Scripts::Ship
