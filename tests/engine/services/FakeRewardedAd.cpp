#include "FakeRewardedAd.h"

namespace engine {
namespace {
// Runs a handler on a copy, with the ad kept alive: the handler may drop the last handle to it.
template <class Handler, class... Args>
void Fire(const std::shared_ptr<FakeRewardedAd>& self, const Handler& handler, Args&&... args) {
    if (!handler) return;
    Handler copy = handler;
    auto keep = self;
    copy(std::forward<Args>(args)...);
}
}  // namespace

void FakeRewardedAd::Load(const AdRequest& request) {
    request_ = request;
    ++loadCount_;
}

void FakeRewardedAd::Show() {
    if (!isLoaded_) return;
    ++showCount_;
    isLoaded_ = false;
}

void FakeRewardedAd::CompleteLoad() {
    isLoaded_ = true;
    Fire(shared_from_this(), loaded_);
}

void FakeRewardedAd::FailLoad(const std::string& error) {
    isLoaded_ = false;
    Fire(shared_from_this(), failed_, error);
}

void FakeRewardedAd::EarnReward() {
    Fire(shared_from_this(), earned_, AdReward{"reward", 1});
}

void FakeRewardedAd::Close() {
    Fire(shared_from_this(), closed_);
}

}  // namespace engine
