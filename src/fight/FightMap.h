#pragma once
#include "engine/Component.h"

namespace Scripts::Fight {

// The campaign map view the menu switches to. Empty for now: the menu only shows and hides it.
class FightMap : public engine::Component {
public:
    void Show();
    void Hide();
    [[nodiscard]] bool visible() const;
};

}  // namespace Scripts::Fight
