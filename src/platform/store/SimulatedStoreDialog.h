#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace platform {

// The store's own purchase dialog, drawn above the game: "StoreDialog/Panel" with the product,
// its price and the "Buy" and "Cancel" buttons; once the store has an answer the same panel says
// what happened ("StoreDialog/Panel/Message") and offers "Ok". Taps never reach the game below.
class SimulatedStoreDialog {
public:
    struct Actions {
        std::function<void()> buy;
        std::function<void()> cancel;
        std::function<void()> ok;
    };

    SimulatedStoreDialog(engine::Scene& scene, const std::string& product, const std::string& price,
                         Actions actions);
    ~SimulatedStoreDialog();
    SimulatedStoreDialog(const SimulatedStoreDialog&) = delete;
    SimulatedStoreDialog& operator=(const SimulatedStoreDialog&) = delete;

    // Replaces the question and its two buttons by the answer and "Ok".
    void ShowResult(const std::string& message);
    [[nodiscard]] bool alive() const { return !life_.expired(); }

private:
    engine::GameObject& AddButton(const char* name, const char* label, float x, std::function<void()> action);

    engine::Scene* scene_;
    engine::GameObject* root_ = nullptr;
    engine::GameObject* panel_ = nullptr;
    engine::GameObject* buy_ = nullptr;
    engine::GameObject* cancel_ = nullptr;
    engine::GameObject* ok_ = nullptr;
    engine::Text* message_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace platform
