#pragma once
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/services/AnalyticsService.h"
#include "engine/services/AttributionService.h"

namespace platform {

// The desktop's analytics and attribution services: one JSON object a line in `events.jsonl`
// of the save folder (service, name, status, parameters, score, time). Every event is appended
// with a single write of its whole line; a line torn by a crash or a full disk is closed off by
// the next append, and the reader skips what does not parse, so one bad line never hides others.
class EventLog final : public engine::AnalyticsService, public engine::AttributionService {
public:
    static constexpr const char* kFileName = "events.jsonl";

    explicit EventLog(std::filesystem::path directory);

    void Initialize() override;
    void ProgressionEvent(ProgressionStatus status, const std::string& progression, int score) override;
    void InAppEvent(const std::string& name, const std::map<std::string, std::string>& parameters) override;

    [[nodiscard]] std::filesystem::path file() const { return directory_ / kFileName; }
    // Every line that parses as an object; `skipped` (when given) counts the others.
    [[nodiscard]] static std::vector<nlohmann::json> Read(const std::filesystem::path& file,
                                                          int* skipped = nullptr);

private:
    void Append(nlohmann::json event);

    std::filesystem::path directory_;
    bool initialized_ = false;
};

}  // namespace platform
