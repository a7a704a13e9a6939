/*
 * Maps a strategy name, matched exactly, to a new object the caller owns; the two greedy names
 * differ only in the constructor's flag.
 */
#include "platform/balance/Strategy.h"

#include "platform/balance/GreedyStrategy.h"
#include "platform/balance/IdleStrategy.h"

namespace platform {

std::unique_ptr<Strategy> Strategy::Make(const std::string& name) {
    if (name == "greedy") return std::make_unique<GreedyStrategy>(true);
    if (name == "no-video") return std::make_unique<GreedyStrategy>(false);
    if (name == "idle") return std::make_unique<IdleStrategy>();
    return nullptr;
}

}  // namespace platform
