#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "data/Fight.h"
#include "data/Ship.h"
#include "fight/FightEnemy.h"
#include "fight/FightRunner.h"

namespace fight_test {

// Answers balance questions about an authored fight with the real engine at 60 frames per second.
class CampaignProbe {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr std::int64_t kMaxFrames = 60LL * 60 * 60;  // an hour of fighting

    // Whether a fleet of as many ships of one kind at one level as the fight has enemies wins it.
    static bool Wins(const Scripts::Data::Fight& fight, Scripts::Data::Ship& kind, std::int32_t level) {
        std::vector<Scripts::Fight::FightEnemy> user;
        for (std::size_t i = 0; i < fight.enemies.size(); ++i) user.emplace_back(&kind, level, false, true);
        Scripts::Fight::FightRunner runner(std::move(user), Scripts::Fight::FightEnemies(fight));
        const auto result = runner.Run(kFrame, kMaxFrames);
        return result.decided && result.userWin;
    }

    // The lowest level of the kind that wins the fight, within the kind's maximum; none when even
    // the maximum loses. A higher level only adds health and damage, so the search halves.
    static std::optional<std::int32_t> LevelNeeded(const Scripts::Data::Fight& fight, Scripts::Data::Ship& kind) {
        if (!Wins(fight, kind, kind.maxLevel)) return std::nullopt;
        std::int32_t low = 1, high = kind.maxLevel;
        while (low < high) {
            const std::int32_t mid = low + (high - low) / 2;
            if (Wins(fight, kind, mid))
                high = mid;
            else
                low = mid + 1;
        }
        return low;
    }
};

}  // namespace fight_test
