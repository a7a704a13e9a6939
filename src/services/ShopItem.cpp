/*
 * Runs one offer of the shop, from its labels to the purchase and the reward popup. Premium offers
 * go through PaymentController, which credits the premium itself and calls back here only to show
 * the reward. Credits and ammo offers are paid in premium: the balance is checked, the
 * confirmation screen asks, and Confirmed then hands out the goods, takes the price and saves. The
 * price field thus has two meanings: the store product's number for a premium offer, the cost in
 * premium for the others.
 */
#include "services/ShopItem.h"

#include <charconv>

#include "core/Autosave.h"
#include "core/DoubleValue.h"
#include "core/GameEvent.h"
#include "core/Ledger.h"
#include "core/TextFormat.h"
#include "core/Utils.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fleet/CreditsPerSecondUpdate.h"
#include "fleet/OriginalText.h"
#include "screens/OverlayScreen.h"
#include "screens/RewardPopupScreen.h"
#include "screens/ShopConfirmScreen.h"
#include "screens/ShopScreen.h"
#include "services/CurrencyCodeMapper.h"
#include "services/PaymentController.h"

namespace Scripts::Shop {
namespace {
using Screens::Overlay::OverlayScreen;

void SetLabel(Ui::OriginalText* label, const std::string& text) {
    if (label && label->text()) label->text()->SetText(text);
}
}  // namespace

void ShopItem::Awake() {
    // The original text serves as the pattern on every fill, so a label can be filled again after
    // its placeholder has been replaced.
    if (txtValue)
        SetLabel(txtValue, TextFormat::Fill(txtValue->originalText(), GetValue().ToGeneralString()));
    if (txtPrice) SetLabel(txtPrice, TextFormat::Fill(txtPrice->originalText(), price));
    if (btnBuy) btnBuy->AddListener([this] { Buy(); });
    if (image) image->sprite = sprite;
    OnPremiumProductsFetched();
}

void ShopItem::OnEnable() {
    // The credits offer follows the fleet's income.
    if (type == Type::Credits && txtValue)
        SetLabel(txtValue, TextFormat::Fill(txtValue->originalText(), Utils::FormatNumber(GetValue())));
    // Asked again on each showing, as the store's products may have arrived since the last one.
    OnPremiumProductsFetched();
}

LargeNumber ShopItem::GetValue() const {
    // For credits, value counts seconds of income: 3600 at 50 credits per second gives 180000.
    if (type == Type::Credits) return LargeNumber(value) * Ui::CreditsPerSecondUpdate::creditsPerSecond;
    return LargeNumber(value);
}

std::string ShopItem::PriceText(const std::string& pattern, const std::string& storePrice,
                                const std::string& currencyCode, bool& ok) {
    float amount = 0;
    const char* end = storePrice.data() + storePrice.size();
    // from_chars ignores the locale and stops at the first character that is no part of the
    // number. Requiring it to reach the end refuses "4.99 EUR" as well as an empty price, while
    // "4.9" passes and is shown as "4.90" followed by the currency's symbol.
    auto [at, error] = std::from_chars(storePrice.data(), end, amount);
    ok = error == std::errc() && at == end;
    if (!ok) return {};
    const std::string twoDecimals = TextFormat::Fill("{0:0.00}", static_cast<double>(amount));
    return TextFormat::Fill(pattern, twoDecimals) + " " + CurrencyCodeMapper::GetSymbol(currencyCode);
}

void ShopItem::OnPremiumProductsFetched() {
    if (type != Type::Premium || !txtPrice) return;
    auto* payments = Controller::PaymentController::Instance();
    const engine::StoreProduct* product = payments ? payments->Find(price) : nullptr;
    // Until the store has reported the product, the label keeps the text it has.
    if (!product) return;
    bool ok = false;
    std::string text = PriceText(txtPrice->originalText(), product->price, product->currencyCode, ok);
    if (!ok) {
        engine::Log::Error("[ShopItem] the store's price of product " + product->appId + " is no number: '" +
                           product->price + "'");
        return;
    }
    SetLabel(txtPrice, text);
}

void ShopItem::Buy() {
    if (type == Type::Premium)
        BuyPremium();
    else
        BuyWithPremium();
}

void ShopItem::BuyPremium() {
    auto* payments = Controller::PaymentController::Instance();
    if (!payments) return;
    // The callback runs only once a payment has been credited; a cancelled or refused one shows no
    // popup.
    payments->Purchase(price, [this](std::int32_t) {
        // The offer's own value, as the player chose it; the premium credited is the store's.
        auto* overlays = OverlayScreen::Instance();
        if (overlays && overlays->rewardPopupScreen)
            overlays->rewardPopupScreen->Show(GetValue(), sprite, [this] { RaiseParticle(Type::Premium); });
    });
}

void ShopItem::BuyWithPremium() {
    auto* overlays = OverlayScreen::Instance();
    if (!premium || !overlays) return;
    // A balance equal to the price is enough: with 100 premium, an offer at 100 goes on to the
    // confirmation.
    if (LargeNumber(price) > premium->value()) {
        if (overlays->shopScreen) overlays->shopScreen->ShowError();
        return;
    }
    if (overlays->shopConfirmScreen)
        overlays->shopConfirmScreen->Show(GetValue(), sprite, price, [this] { Confirmed(); });
}

void ShopItem::Confirmed() {
    // Taken now: the income may have changed while the confirmation was open.
    const LargeNumber amount = GetValue();
    if (type == Type::Credits && credits) {
        credits->update(amount);
        // Only credits are booked in the ledger, with the same amount that was just added.
        Objects::Ledger::Book(Objects::Ledger::Entry::Pack, amount);
    }
    if (type == Type::Ammo && ammo) ammo->update(value);
    auto* overlays = OverlayScreen::Instance();
    if (overlays && overlays->rewardPopupScreen) {
        // Copied so that the particle matches what was bought, whatever type holds when the popup
        // calls back.
        const Type bought = type;
        overlays->rewardPopupScreen->Show(amount, sprite, [this, bought] { RaiseParticle(bought); });
    }
    // Needs no null check, since BuyWithPremium opens the confirmation only when premium is set.
    // The save comes after this line so that it holds both the goods and the price paid for them.
    premium->update(-price);
    Controller::Autosave::AfterPurchase();
}

void ShopItem::RaiseParticle(Type bought) const {
    // Whatever is neither credits nor ammo falls through to the premium particle.
    Objects::GameEvent* event = bought == Type::Credits ? playCreditsParticle
                                : bought == Type::Ammo  ? playMunitionParticle
                                                        : playPremiumParticle;
    if (event) event->Rais();
}

}  // namespace Scripts::Shop
