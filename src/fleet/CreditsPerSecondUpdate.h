#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "core/LargeNumber.h"
#include "engine/Component.h"
#include "engine/ui/Color.h"

namespace engine {
class Text;
}

namespace Scripts::Controller {
class ShipUserController;
}

namespace Scripts::Ui {

// The fleet's income per second in the top bar. The two rates are static because money drops,
// money videos and credit packages are worth a number of seconds of income.
class CreditsPerSecondUpdate : public engine::Component {
public:
    // What the income label needs to know of a running money boost.
    struct Boost {
        std::int32_t bonus = 1;    // income multiplier
        engine::Color colorBoost;  // label colour while it runs
    };
    // The money boost installs this while it exists; empty, or nullopt, means no boost runs.
    static inline std::function<std::optional<Boost>()> activeBoost;

    // Without the boost: the base of money drops, money videos and credit packages.
    static inline LargeNumber creditsPerSecond = LargeNumber::Zero();
    // With the boost: what the label shows.
    static inline LargeNumber creditsPerSecondOverall = LargeNumber::Zero();

    engine::Text* moneyText = nullptr;
    Controller::ShipUserController* shipUserController = nullptr;
    engine::Color textColor;

    void Awake() override;
    void Start() override;

    void bonusCheck();
    void UpdateMoney();

private:
    [[nodiscard]] static std::optional<Boost> CurrentBoost();
};

}  // namespace Scripts::Ui
