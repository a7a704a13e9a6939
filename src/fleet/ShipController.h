#pragma once
#include <cstdint>
#include <vector>

#include "core/Singleton.h"
#include "data/Ship.h"

namespace Scripts::Controller {

// The catalogue of every ship kind, as the asset registry holds them.
class ShipController : public Singleton<ShipController> {
public:
    static constexpr const char* kClassName = "Scripts.Controller.ShipController";

    std::vector<Data::Ship*> ships;

    void Awake() override;

    // Never null: a missing kind throws std::runtime_error naming the Id.
    [[nodiscard]] Data::Ship* Find(std::int32_t id) const;
    [[nodiscard]] std::vector<Data::Ship*> BySize(Data::Ship::Size size) const;
    [[nodiscard]] const std::vector<Data::Ship*>& All() const { return ships; }
};

}  // namespace Scripts::Controller
