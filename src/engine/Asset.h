#pragma once
#include <string>

namespace engine {

// An authored object that lives for the whole run (values, events, ship kinds ...), known by name.
class Asset {
public:
    explicit Asset(std::string name = {}) : name_(std::move(name)) {}
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;
    [[nodiscard]] const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    std::string name_;
};

}  // namespace engine
