#pragma once
#include <cstdint>

namespace Scripts::Fight {

// The fight preview as the campaign map sees it: the screen that presents a fight and offers its
// start. The preview screen implements it.
class FightPreviewScreen {
public:
    virtual void Show(std::int32_t fightId) = 0;

protected:
    ~FightPreviewScreen() = default;
};

}  // namespace Scripts::Fight
