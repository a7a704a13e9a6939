#include "bonus/MoneyDrop.h"

#include "core/DoubleValue.h"
#include "core/GameEvent.h"
#include "core/Ledger.h"
#include "core/Utils.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fleet/CreditsPerSecondUpdate.h"

namespace Scripts::Bonus {

void MoneyDrop::Awake() {
    SetNext();
    // The collectible's picture carries its button; the animation sits on this object (it moves
    // the picture and the amount together) or on the picture. This object keeps counting while
    // the picture is hidden.
    if (!btn && image) btn = image->GetComponent<engine::Button>();
    if (!animator) animator = GetComponent<engine::Animator>();
    if (!animator && image) animator = image->GetComponent<engine::Animator>();
    if (txtCredits) txtCredits->gameObject().SetActive(false);
    if (image) image->gameObject().SetActive(false);
    if (btn) {
        btn->SetInteractable(false);
        btn->AddListener([this] { Click(); });
    }
}

void MoneyDrop::Update() {
    if (nextShow < 0) return;
    // The wait stands still while the fleet earns nothing.
    if (Ui::CreditsPerSecondUpdate::creditsPerSecond == LargeNumber::Zero()) return;
    nextShow -= engine::Time::Current().deltaTime();
    if (nextShow < 0) {
        if (btn) btn->SetInteractable(true);
        if (image) image->gameObject().SetActive(true);
    }
}

void MoneyDrop::Click() {
    if (btn) btn->SetInteractable(false);
    const LargeNumber amount = Ui::CreditsPerSecondUpdate::creditsPerSecond * LargeNumber(kSecondsPaid);
    if (credits) credits->update(amount);
    Objects::Ledger::Book(Objects::Ledger::Entry::MoneyDrop, amount);
    if (txtCredits) {
        txtCredits->SetText(Utils::FormatNumber(amount));
        txtCredits->gameObject().SetActive(true);
    }
    if (animator) animator->SetTrigger("play");
    StartRoutine(animator ? animator->firstClipLength() : 1.0f, [this] { ResetState(); });
    if (playSound) playSound->Rais();
}

void MoneyDrop::ResetState() {
    if (txtCredits) txtCredits->gameObject().SetActive(false);
    if (image) image->gameObject().SetActive(false);
    // The clip ends faded out; the next appearance starts from the authored picture.
    if (animator) animator->ResetToRest();
    SetNext();
}

void MoneyDrop::SetNext() {
    nextShow = engine::Random::Range(kMinWait, kMaxWaitExclusive);
}

}  // namespace Scripts::Bonus
