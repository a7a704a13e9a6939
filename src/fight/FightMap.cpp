#include "fight/FightMap.h"

#include "engine/GameObject.h"

namespace Scripts::Fight {

void FightMap::Show() {
    gameObject().SetActive(true);
}

void FightMap::Hide() {
    gameObject().SetActive(false);
}

bool FightMap::visible() const {
    return gameObject().activeSelf();
}

}  // namespace Scripts::Fight
