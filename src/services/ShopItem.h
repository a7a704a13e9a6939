#pragma once
#include <cstdint>
#include <string>

#include "core/LargeNumber.h"
#include "engine/Component.h"

namespace engine {
class Button;
class Image;
}  // namespace engine
namespace Scripts::Objects {
class DoubleValue;
class GameEvent;
}  // namespace Scripts::Objects
namespace Scripts::Ui {
class OriginalText;
}

namespace Scripts::Shop {

// One offer of the premium shop: a premium package bought with money, or a munition or credit
// pack bought with premium.
class ShopItem : public engine::Component {
public:
    enum class Type { Ammo = 0, Credits = 1, Premium = 2 };

    Type type = Type::Premium;
    // Munition units, seconds of income, or the premium shown.
    std::int32_t value = 0;
    // The premium price of a pack; a package's product identifier.
    std::int32_t price = 0;
    std::string sprite;
    Ui::OriginalText* txtValue = nullptr;
    Ui::OriginalText* txtPrice = nullptr;
    engine::Button* btnBuy = nullptr;
    engine::Image* image = nullptr;
    Objects::DoubleValue* premium = nullptr;
    Objects::DoubleValue* ammo = nullptr;
    Objects::DoubleValue* credits = nullptr;
    Objects::GameEvent* playCreditsParticle = nullptr;
    Objects::GameEvent* playMunitionParticle = nullptr;
    Objects::GameEvent* playPremiumParticle = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnPremiumProductsFetched();

    [[nodiscard]] LargeNumber GetValue() const;
    // "1.99" -> "1.99 €" through the price label's pattern; nothing for a price that is no number.
    [[nodiscard]] static std::string PriceText(const std::string& pattern, const std::string& storePrice,
                                               const std::string& currencyCode, bool& ok);
    void Buy();

private:
    void BuyPremium();
    void BuyWithPremium();
    void Confirmed();
    void RaiseParticle(Type bought) const;
};

}  // namespace Scripts::Shop
