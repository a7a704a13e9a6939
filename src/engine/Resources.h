#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An authored asset that cannot be used. The message names the file and, where known, the field.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One authored JSON file. The name is the file stem, which carries the asset's number (Ship_3).
struct AssetFile {
    std::string name;
    nlohmann::json data;
    std::filesystem::path file;
};

// Loads authored JSON assets from named folders under one asset root (Ships/Ship_1.json, ...).
class Resources {
public:
    explicit Resources(std::filesystem::path root);

    // Every *.json file of the folder, ordered by name with numbers compared by value, so the
    // order matches the numbers in the names. A missing folder gives an empty list.
    [[nodiscard]] std::vector<AssetFile> LoadAll(std::string_view folder) const;
    // One file, relative to the root.
    [[nodiscard]] nlohmann::json LoadFile(const std::filesystem::path& relative) const;

    [[nodiscard]] const std::filesystem::path& Root() const { return root_; }

    // Name order with runs of digits compared as numbers: Ship_2 < Ship_10.
    [[nodiscard]] static bool NaturalLess(std::string_view left, std::string_view right);

private:
    std::filesystem::path root_;
};

}  // namespace engine
