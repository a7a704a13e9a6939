#pragma once
#include <map>
#include <string>

namespace engine {

// An install-attribution service that receives in-app events.
class AttributionService {
public:
    virtual ~AttributionService() = default;
    virtual void InAppEvent(const std::string& name,
                            const std::map<std::string, std::string>& parameters) = 0;
};

}  // namespace engine
