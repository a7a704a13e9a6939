#pragma once
#include <functional>
#include <map>
#include <string>

namespace engine {

// What an ad load asks for; `extras` carries network keys such as "npa" (non-personalised).
struct AdRequest {
    std::map<std::string, std::string> extras;
};

// The reward the viewer earned.
struct AdReward {
    std::string type;
    double amount = 0;
};

// One rewarded ad of a rewarded video service: created for an ad unit, loaded once, shown once.
// The service keeps the ad alive while it calls one of its handlers, so a handler may drop the
// last handle to it (the game requests a fresh ad from inside the closed handler).
// Handlers may be called on any thread; the game only sets flags in them.
class RewardedAd {
public:
    virtual ~RewardedAd() = default;

    virtual void OnLoaded(std::function<void()> handler) = 0;
    virtual void OnUserEarnedReward(std::function<void(const AdReward&)> handler) = 0;
    virtual void OnClosed(std::function<void()> handler) = 0;
    virtual void OnFailedToLoad(std::function<void(const std::string& error)> handler) = 0;

    virtual void Load(const AdRequest& request) = 0;
    [[nodiscard]] virtual bool IsLoaded() const = 0;
    // Plays the ad; an ad that is not loaded shows nothing.
    virtual void Show() = 0;
};

}  // namespace engine
