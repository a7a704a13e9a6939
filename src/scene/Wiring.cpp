#include "scene/Wiring.h"

#include "core/GameController.h"

// Who answers which event. Each row: event -> the operation that answers it, on every
// component of that type in the scene (and in every template instance created later).
namespace scene {

const std::vector<WireRow>& WiringTable() {
    static const std::vector<WireRow> table = {
        // --- core ---

        // --- fleet ---

        // --- ports ---

        // --- persistence ---

        // --- screens ---

        // --- services ---
    };
    return table;
}

void ApplyWiring(engine::GameObject& tree, engine::AssetRegistry& assets) {
    for (const auto& row : WiringTable()) row.apply(tree, assets);
}

}  // namespace scene
