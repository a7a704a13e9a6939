#pragma once
#include <string>

namespace engine {

// An analytics service that receives progression events.
class AnalyticsService {
public:
    enum class ProgressionStatus { Start, Complete, Fail };

    virtual ~AnalyticsService() = default;
    virtual void Initialize() = 0;
    virtual void ProgressionEvent(ProgressionStatus status, const std::string& progression, int score) = 0;
};

}  // namespace engine
