#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Resources.h"

namespace engine {

// Typed access to the fields of one authored asset. Every failure throws AssetError as
// "<file>: field '<name>': <problem>", so a bad asset stops start-up with a message an author can
// act on. The reader refers to the asset's json without owning it.
class AssetReader {
public:
    AssetReader(const nlohmann::json& data, std::string file);
    explicit AssetReader(const AssetFile& asset);
    // A reader over a temporary would outlive the json it refers to.
    AssetReader(nlohmann::json&& data, std::string file) = delete;
    explicit AssetReader(AssetFile&& asset) = delete;

    // Required fields: missing or of the wrong type throws.
    [[nodiscard]] int Int(std::string_view field) const;
    [[nodiscard]] float Float(std::string_view field) const;
    [[nodiscard]] double Double(std::string_view field) const;
    [[nodiscard]] std::string String(std::string_view field) const;
    [[nodiscard]] bool Bool(std::string_view field) const;

    // Optional fields: missing gives the fallback, a present field of the wrong type still throws.
    [[nodiscard]] int Int(std::string_view field, int fallback) const;
    [[nodiscard]] float Float(std::string_view field, float fallback) const;
    [[nodiscard]] double Double(std::string_view field, double fallback) const;
    [[nodiscard]] std::string String(std::string_view field, std::string fallback) const;
    [[nodiscard]] bool Bool(std::string_view field, bool fallback) const;

    [[nodiscard]] bool Has(std::string_view field) const;
    // A nested object; its errors name the field by its dotted path ("reward.amount").
    [[nodiscard]] AssetReader Child(std::string_view field) const;
    // A list of nested objects; their errors name the entry ("enemies[2].level").
    [[nodiscard]] std::vector<AssetReader> Items(std::string_view field) const;
    // A list of strings.
    [[nodiscard]] std::vector<std::string> Strings(std::string_view field) const;

    // Stops the load with a problem the reader cannot see itself (a name that links nowhere),
    // in the same "<file>: field '<path>': <problem>" form.
    [[noreturn]] void Fail(std::string_view field, std::string_view problem) const;

    [[nodiscard]] const std::string& File() const { return file_; }
    [[nodiscard]] const nlohmann::json& Data() const { return *data_; }

private:
    AssetReader(const nlohmann::json& data, std::string file, std::string prefix);

    [[nodiscard]] const nlohmann::json* Find(std::string_view field) const;
    [[nodiscard]] const nlohmann::json& Require(std::string_view field) const;
    template <typename T, typename Convert>
    [[nodiscard]] T As(std::string_view field, const nlohmann::json& value, Convert convert) const;

    const nlohmann::json* data_;  // not owned: the asset outlives its reader
    std::string file_;
    std::string prefix_;
};

}  // namespace engine
