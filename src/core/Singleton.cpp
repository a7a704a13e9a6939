/*
 * Holds the reset callbacks and runs them in the order added.
 */
#include "core/Singleton.h"

namespace Scripts {
namespace {
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> list;
    return list;
}
}  // namespace

void SingletonRegistry::ResetAll() {
    // The list stays filled, because each singleton type registers only once.
    for (auto& reset : resets()) reset();
}

void SingletonRegistry::Add(std::function<void()> reset) { resets().push_back(std::move(reset)); }

}  // namespace Scripts
