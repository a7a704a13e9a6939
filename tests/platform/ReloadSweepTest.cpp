#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ScreenScript.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "scene/Game.h"
#include "screens/OverlayBase.h"
#include "screens/OverlayScreen.h"

// A phone player leaves for another app with any screen open, and every resume reloads the game.
// For every screen the README shows (each `screenshot` of the docs/screenshots scripts, a screen
// open with a save that fills it), each button a finger can press on an open overlay is pressed
// three ways: straight away; after a pause and a resume; and while the animation or routine the
// press started is still running, with the pause and resume right then. The saves the game
// writes afterwards must be the same (times aside): a reload may drop nothing the player paid
// for, and pay nothing twice. Under AddressSanitizer a screen holding an object the reload
// retired fails here too.
namespace platform {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = BRONTAVO_ASSET_DIR;
const fs::path kScreens = kAssets.parent_path() / "docs" / "screenshots";

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool IsScreenshot(const std::string& line) { return line.rfind("screenshot ", 0) == 0; }

// One open screen: the script and the line of its `screenshot`.
struct Opening {
    std::string name;
    std::string script;
    std::size_t line = 0;
};

std::vector<Opening> Openings() {
    std::vector<Opening> openings;
    for (const std::string& script : test::ScriptNames(kScreens)) {
        const auto lines = Lines(kScreens / (script + ".script"));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (!IsScreenshot(lines[i])) continue;
            std::string shot = fs::path(lines[i].substr(11)).stem().string();
            std::replace_if(shot.begin(), shot.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
            openings.push_back({script + "_" + shot, script, i});
        }
    }
    return openings;
}

// The save with what differs between two runs of the same presses taken out: the times, a ship's
// place in its loop (a reload resumes a loop at its whole second), and the store's transaction
// identifiers (made anew by every run; how many were paid stays).
nlohmann::json Comparable(nlohmann::json save) {
    for (const char* key : {"lastTimestamp", "notifications"}) save.erase(key);
    if (save.contains("paidTransactions")) save["paidTransactions"] = save["paidTransactions"]["value"].size();
    if (save.contains("shipUserController"))
        for (auto& ship : save["shipUserController"]["value"]) {
            ship.erase("portTime");
            ship.erase("lastMapUpdate");
        }
    return save;
}

// What one run leaves: whether the script ran (else why not) and the save the quit wrote.
struct Outcome {
    bool ok = false;
    std::string reason;
    nlohmann::json save;
};

// A reload resumes each docked ship's loop at its whole second, so a ship about to land then
// lands later than it would have without the pause, and the cargo it pays falls on the other
// side of the end of a run. Every loop starts at the dock here: no ship lands during the few
// seconds a sweep run lasts, and the saves compare on what the presses did.
void StartLoopsAtTheDock(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return;
    nlohmann::json save = nlohmann::json::parse(in);
    in.close();
    if (!save.contains("shipUserController")) return;
    for (auto& ship : save["shipUserController"]["value"])
        if (ship.contains("lastMapUpdate")) ship["lastMapUpdate"] = 0;
    std::ofstream(file) << save.dump(1);
}

void PrintTo(const Opening& opening, std::ostream* out) { *out << opening.name; }

class ReloadSweepTest : public ::testing::TestWithParam<Opening> {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::Log::SetEcho(false);
        root = fs::temp_directory_path() / ("brontavo-reload-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(root);
        fs::create_directories(root);
        const auto lines = Lines(kScreens / (GetParam().script + ".script"));
        // Up to the screen; the screenshots before it only draw.
        for (std::size_t i = 0; i < GetParam().line; ++i)
            if (!IsScreenshot(lines[i])) opening.push_back(lines[i]);
    }
    void TearDown() override {
        fs::remove_all(root);
        engine::Log::SetEcho(true);
    }

    // Runs the opening and then `after` on a save folder of its own, seeded as the screen's is.
    ScriptRunner::Result Run(const std::vector<std::string>& after, const fs::path& dir,
                             ScriptRunner::Screenshot onShot = [](scene::Game&, const fs::path&) {}) {
        fs::create_directories(dir);
        test::SeedSaves(kScreens, GetParam().script, dir);
        StartLoopsAtTheDock(dir / "SaveFile.json");
        const fs::path script = dir / "sweep.script";
        std::ofstream out(script);
        for (const auto& line : opening) out << line << "\n";
        for (const auto& line : after) out << line << "\n";
        out.close();
        return test::RunScreenScript(script, kAssets, dir, std::move(onShot));
    }

    Outcome RunToSave(const std::vector<std::string>& after) {
        const fs::path dir = root / ("run-" + std::to_string(++runs));
        std::vector<std::string> lines = after;
        lines.push_back("quit");
        const auto result = Run(lines, dir);
        Outcome outcome{result.ok, result.reason, {}};
        std::ifstream in(dir / "SaveFile.json");
        if (outcome.ok && in) outcome.save = Comparable(nlohmann::json::parse(in));
        return outcome;
    }

    // The buttons a finger may press on the open overlays: active and interactable.
    std::vector<std::string> OverlayButtons() {
        std::vector<std::string> paths;
        const auto result = Run({"screenshot probe"}, root / "probe", [&](scene::Game& game, const fs::path&) {
            auto* registry = Scripts::Screens::Overlay::OverlayScreen::Instance();
            if (!registry) return;
            std::set<std::string> seen;
            std::vector<engine::GameObject*> open;
            for (auto* screen : registry->Registered())
                if (screen->gameObject().activeInHierarchy()) open.push_back(&screen->gameObject());
            // The simulated store's own purchase dialog, over the game as a phone's is.
            if (auto* store = game.scene().Find("StoreDialog"); store && store->activeInHierarchy()) open.push_back(store);
            for (auto* screen : open)
                for (auto* button : screen->GetComponentsInChildren<engine::Button>(false))
                    if (button->interactable() && seen.insert(button->gameObject().path()).second)
                        paths.push_back(button->gameObject().path());
        });
        EXPECT_TRUE(result.ok) << result.reason;
        return paths;
    }

    fs::path root;
    std::vector<std::string> opening;
    int runs = 0;
};

TEST_P(ReloadSweepTest, EveryPressAfterAResumeSavesWhatItSavesWithoutOne) {
    const auto buttons = OverlayButtons();
    if (buttons.empty()) GTEST_SKIP() << "no overlay of the registry is open at this screen";
    int pressed = 0;
    for (const std::string& button : buttons) {
        const Outcome plain = RunToSave({"tap " + button, "frames 31"});
        // A button another screen covers (its panel still opening, say) is no press a finger makes.
        if (!plain.ok) continue;
        ++pressed;
        // A frame is drawn between the return and the first touch.
        const Outcome resumed = RunToSave({"pause", "resume", "frames 1", "tap " + button, "frames 30"});
        ASSERT_TRUE(resumed.ok) << button << " after a pause and a resume: " << resumed.reason;
        EXPECT_EQ(resumed.save, plain.save) << button << " pressed after a pause and a resume";
        const Outcome midway = RunToSave({"tap " + button, "frames 3", "pause", "resume", "frames 28"});
        ASSERT_TRUE(midway.ok) << button << " with a pause 3 frames after it: " << midway.reason;
        EXPECT_EQ(midway.save, plain.save) << button << " with a pause and a resume while what it started runs";
    }
    if (pressed == 0) GTEST_SKIP() << "every button of the open screens is covered here";
}

INSTANTIATE_TEST_SUITE_P(Screens, ReloadSweepTest, ::testing::ValuesIn(Openings()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace platform
