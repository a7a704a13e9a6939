#pragma once
#include "core/LargeNumber.h"
#include "engine/Component.h"
#include "engine/ui/Color.h"
#include "fleet/IncomeBoost.h"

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
    // Without the boost: the base of money drops, money videos and credit packages.
    static inline LargeNumber creditsPerSecond = LargeNumber::Zero();
    // With the boost: what the label shows.
    static inline LargeNumber creditsPerSecondOverall = LargeNumber::Zero();

    engine::Text* moneyText = nullptr;
    Controller::ShipUserController* shipUserController = nullptr;
    engine::Color textColor;
    // The money boost; null where the scene has none (then no boost ever runs).
    const IncomeBoost* moneyBoost = nullptr;

    void Awake() override;
    void Start() override;

    void bonusCheck();
    void UpdateMoney();

private:
    [[nodiscard]] bool Boosted() const { return moneyBoost && moneyBoost->isActive(); }
};

}  // namespace Scripts::Ui
