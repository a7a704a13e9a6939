#pragma once
#include <cstdint>

#include "engine/Component.h"

namespace engine {
class Button;
}

namespace Scripts::Data {
class Building;
}

namespace Scripts::Objects {
class DoubleValue;
}

namespace Scripts::Bonus {

// Offers a rewarded video for munition while munition runs low: at most every `duration`
// seconds, only once the Fight building is owned and an ad is ready. Once shown the offer stays
// until a video has paid, so it does not flicker as munition refills or the ad is used elsewhere.
//
// It lives with the services, not with the other bonuses: it shows the ad and the confirmation
// screen, both of which sit above the bonus folder.
class MunitionVideo : public engine::Component {
public:
    // Below this much munition the offer appears.
    static constexpr std::int32_t kLowMunition = 20;

    Objects::DoubleValue* munition = nullptr;
    const Data::Building* fightBuilding = nullptr;  // no offer while it is not owned
    engine::Button* tab = nullptr;                  // the offer
    engine::Button* building = nullptr;             // on the map; its parent shows with the offer
    std::int64_t nextVideo = 0;
    std::int32_t duration = 120;
    bool playing = false;

    void Awake() override;
    void OnGameTick();
    void OnVideoDone();
    void OnVideoClosed() { playing = false; }

    [[nodiscard]] bool offerShown() const;

private:
    static constexpr std::int32_t addMunition = 2;

    void StartVideo();
    void SetNextVideo();
    void SetShown(bool shown);
    [[nodiscard]] bool FightBuildingOwned() const;
};

}  // namespace Scripts::Bonus
