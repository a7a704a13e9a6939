#pragma once
#include <functional>
#include <memory>

namespace engine {
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace platform {

// The full-screen "AdPlayer" overlay of a simulated video: a dark backdrop that swallows taps,
// "AdPlayer/Countdown" with the seconds left and the "AdPlayer/Close" button.
class SimulatedAdPlayer {
public:
    SimulatedAdPlayer(engine::Scene& scene, std::function<void()> onClose);
    // Removes the overlay from its scene (if the scene still has it).
    ~SimulatedAdPlayer();
    SimulatedAdPlayer(const SimulatedAdPlayer&) = delete;
    SimulatedAdPlayer& operator=(const SimulatedAdPlayer&) = delete;

    void ShowRemaining(double seconds);
    // Keeps the overlay drawn above objects created after it.
    void KeepOnTop();
    [[nodiscard]] bool alive() const { return !life_.expired(); }

private:
    void BuildCountdown();
    void BuildClose(std::function<void()> onClose);

    engine::Scene* scene_;
    engine::GameObject* root_ = nullptr;
    engine::Text* countdown_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace platform
