// A load that fails and starts a new game in its place starts the game a first start makes:
// whatever the refused save had applied before it failed, and whatever the game in memory held
// when a resume met a save damaged since the launch, none of it stays. Played in the real game
// (every asset, layout and controller), headless, on a clock that stands still until told.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "../fuzz/LoadPathHarness.h"
#include "core/Singleton.h"
#include "core/Utils.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/WallClock.h"
#include "ports/PortController.h"
#include "ports/PortMap.h"
#include "scene/Game.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr double kLaunch = 1'767'225'600.0;  // 2026-01-01 00:00 UTC

class RealGame {
public:
    explicit RealGame(fs::path dir) : dir_(std::move(dir)), launched_(BRONTAVO_ASSET_DIR, dir_) {
        save = scene().FindObjectOfType<Scripts::Controller::SaveController>();
    }
    // The game as its next save writes it (the pause saves).
    json Saved() {
        scene().SendPause(true);
        std::ifstream in(dir_ / "SaveFile.json");
        return json::parse(in);
    }
    void Resume() {
        scene().SendPause(false);  // a resume reloads the save
        launched_.game->Frame(1.0f / 60);
    }
    [[nodiscard]] engine::Scene& scene() { return launched_.game->scene(); }

    Scripts::Controller::SaveController* save = nullptr;

private:
    fs::path dir_;
    brontavo::fuzz::HeadlessGame launched_;
};

// A save's entries as values, with what only says when it was written taken out or made
// relative to now: a new game started later is the same game as one started at the launch.
json Comparable(const json& save) {
    const std::int64_t now = Scripts::Utils::timestamp();
    json out = json::object();
    for (const auto& [key, entry] : save.items()) out[key] = entry.at("value");
    for (const char* key : {"lastTimestamp", "highestTimestamp", "notifications"}) out.erase(key);
    if (out.contains("munitionController")) {
        auto& refill = out["munitionController"]["nextRefill"];
        refill = refill.get<std::int64_t>() - now;
    }
    for (auto& ship : out["shipUserController"]) {
        ship["buyTime"] = ship["buyTime"].get<std::int64_t>() - now;
        ship.erase("portTime");
        ship.erase("lastMapUpdate");
    }
    return out;
}

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Progress in every saved part a new game resets: six docks with their ships, the fight
// building, fight 12, cards, the video counters, a boost, the munition clock, the tutorial done.
std::string Progress() {
    std::ifstream in(fs::path(BRONTAVO_TEST_DIR) / "platform" / "screens" / "later-game.save.json");
    json save = json::parse(in);
    const auto now = static_cast<std::int64_t>(kLaunch);
    save["lastTimestamp"] = {{"type", "int"}, {"value", now}};
    save["building_Fight"] = {{"type", "boolMap"}, {"value", {{"canBuy", true}, {"bought", true}}}};
    save["fightManager"] = {{"type", "int"}, {"value", 12}};
    save["ship_2"]["value"]["shipCardsCount"] = 7;
    save["videoController"] = {{"type", "intMap"}, {"value", {{"videoCount", 2}, {"premiumRewarded", 1}}}};
    save["moneyBoost"] = {{"type", "int"}, {"value", now + 3600}};
    save["munitionController"] = {{"type", "intMap"}, {"value", {{"nextRefill", now + 100}}}};
    save["tutorial"]["value"] = 12;
    return save.dump(2);
}

class FreshGame : public ::testing::Test {
protected:
    void SetUp() override {
        base_ = fs::temp_directory_path() / ("brontavo-fresh-" + std::to_string(::getpid()));
        fs::remove_all(base_);
        // The controllers of an earlier game in this process were destroyed with it.
        Scripts::SingletonRegistry::ResetAll();
        {
            // The game a first start makes, in a folder without a save.
            RealGame first(base_ / "first");
            fresh_ = Comparable(first.Saved());
        }
        ASSERT_EQ(fresh_.at("fightManager"), 1);
        ASSERT_EQ(fresh_.at("portController"), json::array({1}));
        // A second game, launched with the progress, which loads.
        Write(base_ / "game" / "SaveFile.json", Progress());
        Scripts::SingletonRegistry::ResetAll();
        game_ = std::make_unique<RealGame>(base_ / "game");
        ASSERT_FALSE(game_->save->recovered());
        const json loaded = game_->Saved();
        ASSERT_EQ(loaded.at("fightManager").at("value"), 12);
        ASSERT_EQ(loaded.at("portController").at("value").size(), 6u);
    }
    void TearDown() override {
        game_.reset();
        engine::Log::SetEcho(true);
        std::error_code ignored;
        fs::remove_all(base_, ignored);
    }
    // The next resume finds `text` as the save, and no backup to fall back on.
    void DamageSince(const std::string& text) {
        Write(base_ / "game" / "SaveFile.json", text);
        fs::remove(base_ / "game" / "SaveFile.json.bak");
        clock_.Advance(60);
    }

    engine::ManualWallClock clock_{kLaunch};
    engine::ScopedWallClock useClock_{clock_};
    fs::path base_;
    json fresh_;
    std::unique_ptr<RealGame> game_;
};

// Everything the file holds passes the read, and applying it fails part-way: a dock that cannot
// take a sailing ship (its template gone) throws while the fleet docks, after the amounts, the
// buildings, the cards and the campaign were applied.
TEST_F(FreshGame, ALoadThatFailsWhileApplyingStartsTheGameAFirstStartMakes) {
    auto* ports = game_->scene().FindObjectOfType<Scripts::Controller::PortController>();
    ASSERT_NE(ports, nullptr);
    for (Scripts::Port::PortMap* port : ports->ports)
        if (port->Id() != 1) port->shipMapTemplate.reset();  // dock 1 takes the new game's first ship
    DamageSince(Progress());
    game_->Resume();
    ASSERT_TRUE(game_->save->recovered());
    EXPECT_EQ(Comparable(game_->Saved()), fresh_);
}

TEST_F(FreshGame, AResumeThatMeetsASaveDamagedSinceTheLaunchStartsTheGameAFirstStartMakes) {
    DamageSince(R"({"value_Credits": {"type": "string", "value": "1e+)");
    game_->Resume();
    ASSERT_TRUE(game_->save->recovered());
    EXPECT_EQ(Comparable(game_->Saved()), fresh_);
}

}  // namespace
