#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine
namespace Scripts::Objects {
class DoubleValue;
class GameEvent;
}  // namespace Scripts::Objects

namespace Scripts::Ui {

// The premium bar: videos towards the next premium reward and the button that collects it.
class VideoBar : public engine::Component {
public:
    engine::Slider* progress = nullptr;
    engine::Text* progressTxt = nullptr;
    // "Watch 6 videos: +30" while there is a reward to come; once all are collected it says so.
    engine::Text* title = nullptr;
    engine::Button* btn = nullptr;
    Objects::DoubleValue* premium = nullptr;
    Objects::GameEvent* playParticle = nullptr;
    Objects::GameEvent* premiumCollected = nullptr;

    void Awake() override;
    void OnEnable() override { SetGui(); }
    void SetGui();

private:
    void OnButtonClick();
    [[nodiscard]] std::string WhyNot() const;
    std::string offer_;  // the title as authored
};

}  // namespace Scripts::Ui
