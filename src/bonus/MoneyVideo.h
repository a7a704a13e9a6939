#pragma once
#include <cstdint>
#include <functional>

#include "engine/Component.h"

namespace engine {
class Button;
}
namespace Scripts::Objects {
class DoubleValue;
}
namespace Scripts::Controller {
class PortController;
}

namespace Scripts::Bonus {

class MoneyVideoScreen;

// The offer of thirty minutes of income for a rewarded video, from the third dock on, with a
// cooldown after every reward.
class MoneyVideo : public engine::Component {
public:
    static constexpr std::int32_t kMinimumDocks = 3;
    static constexpr std::int32_t kRewardMinutes = 30;

    Objects::DoubleValue* credits = nullptr;
    engine::Button* tab = nullptr;
    std::int64_t nextVideo = 0;
    std::int32_t duration = 60;
    bool playing = false;
    Controller::PortController* portController = nullptr;
    MoneyVideoScreen* videoMoney = nullptr;
    // The rewarded video service, reached through the scene (it sits above this folder).
    std::function<bool()> adLoaded;
    std::function<void()> showAd;

    void Awake() override;
    void OnGameTick();
    void OnPortPurchased();
    void OnVideoDone();
    void OnVideoClosed() { playing = false; }

private:
    void StartVideo();
    void SetNextVideo();
    [[nodiscard]] int PurchasedCount() const;
    [[nodiscard]] bool OfferShown() const;
    void ShowOffer(bool shown);
};

}  // namespace Scripts::Bonus
