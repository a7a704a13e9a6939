#pragma once
#include <cstdint>

#include "core/Singleton.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Color.h"
#include "fleet/IncomeBoost.h"

namespace engine {
class GameObject;
class Shine;
class Text;
}  // namespace engine

namespace Scripts::Objects {
class GameEvent;
}

namespace Scripts::Ui {
class Progress;
}

namespace Scripts::Bonus {

// The timed income boost that rewarded videos start and extend. Its end is a wall-clock time
// stamp, so it runs on while the game is closed and survives restarts. What it does to income is
// up to the readers of isActive and bonus (the income label, offline earnings).
class MoneyBoost : public Singleton<MoneyBoost>, public Ui::IncomeBoost {
public:
    static constexpr const char* kClassName = "Scripts.Bonus.MoneyBoost";
    // The remaining time never exceeds this many videos' worth.
    static constexpr std::int32_t MAX_COUNT = 4;

    // Indicators; each may be missing from a scene.
    engine::GameObject* iconTopBar = nullptr;
    engine::Text* menuText = nullptr;
    engine::Text* timer = nullptr;
    Ui::Progress* progress = nullptr;
    engine::Shine* shiny = nullptr;
    Objects::GameEvent* boostChanged = nullptr;

    engine::Color colorBoost{1, 0.82f, 0.29f, 1};
    std::int32_t durationInSeconds = 1800;
    std::int32_t bonus = 2;
    // 0 while no boost runs. The only persistent field.
    std::int64_t endTime = 0;

    [[nodiscard]] bool isActive() const override { return endTime > 0; }
    // Negative when no boost runs.
    [[nodiscard]] std::int32_t Remaining() const;
    [[nodiscard]] std::int32_t getBonus() const override { return bonus; }
    [[nodiscard]] engine::Color BoostColor() const override { return colorBoost; }
    // The longest the boost can have left: MAX_COUNT videos' worth.
    [[nodiscard]] std::int32_t MaxRemaining() const { return MAX_COUNT * durationInSeconds; }

    // One video's worth: a running boost is extended from its end, a stopped one starts now.
    void onVideoDone();
    void check();
    // Once per game tick: ends an expired boost, else shows the time left.
    void SetGui();
    [[nodiscard]] std::int64_t Save() const { return endTime; }
    void Load(std::int64_t savedEndtime);

    void Start() override;

private:
    void RaiseChanged();
    static void Show(engine::GameObject* object, bool shown);

    engine::TweenHandle pulse_;
};

}  // namespace Scripts::Bonus
