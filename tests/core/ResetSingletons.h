#pragma once
#include "core/Singleton.h"
#include "engine/Scene.h"

namespace testing_support {

// Forgets the singletons a test uses. Each is asked for once first (with no scene current, so
// nothing is created): a singleton is only enrolled in the reset once it has been asked for, and
// one destroyed by an earlier test without ever being asked would otherwise stay "destroyed".
template <class... T>
void ResetSingletons() {
    engine::Scene::SetCurrent(nullptr);
    (static_cast<void>(T::Instance()), ...);
    Scripts::SingletonRegistry::ResetAll();
}

}  // namespace testing_support
