#include "scene/Wiring.h"

#include "core/GameController.h"
#include "persistence/SaveController.h"
#include "persistence/WelcomeBack.h"
#include "persistence/WelcomeBackController.h"

// Who answers which event. Each row: event -> the operation that answers it, on every
// component of that type in the scene (and in every template instance created later).
namespace scene {

const std::vector<WireRow>& WiringTable() {
    static const std::vector<WireRow> table = {
        // --- core ---

        // --- fleet ---

        // --- ports ---

        // --- persistence ---
        // A video pauses and resumes the game: no reload for it, but its seconds are paid.
        BRONTAVO_WIRE(Scripts::Controller::SaveController, "rewardedAdStart", OnVideoStart),
        BRONTAVO_WIRE(Scripts::Controller::WelcomeBackController, "rewardedAdStart", onVideoStart),
        BRONTAVO_WIRE(Scripts::Controller::SaveController, "rewardedAdDone", OnVideoDone),
        BRONTAVO_WIRE(Scripts::Controller::WelcomeBackController, "rewardedAdDone", onVideoDone),
        // The listener sits on the screen's object, so only an open welcome-back screen doubles.
        BRONTAVO_WIRE(Scripts::Screens::Overlay::WelcomeBack, "rewardedAdDone", OnVideoPlayed),
        BRONTAVO_WIRE(Scripts::Screens::Overlay::WelcomeBack, "rewardedAdLoaded", CheckAdButton),

        // --- screens ---

        // --- services ---
    };
    return table;
}

void ApplyWiring(engine::GameObject& tree, engine::AssetRegistry& assets) {
    for (const auto& row : WiringTable()) row.apply(tree, assets);
}

}  // namespace scene
