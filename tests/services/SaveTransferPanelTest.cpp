/*
 * Runs a whole game in a temporary directory and clicks the export and import buttons of the
 * settings screen's save panel. The fixture builds the game, shows the settings and only then
 * takes the panel from them. The text passes through the clipboard, and the tests read the result
 * from the panel's message and from the Credits asset.
 */
#include "services/SaveTransferPanel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/DoubleValue.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "engine/services/Clipboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scene/Game.h"
#include "services/Settings.h"

namespace {

namespace fs = std::filesystem;
using Scripts::Screens::Overlay::SaveTransferPanel;

// The settings screen's save row in the real game.
class SaveTransferPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // The process id in the name keeps test processes that run side by side out of each
        // other's saves.
        dir = fs::temp_directory_path() / ("brontavo-transfer-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        game = std::make_unique<scene::Game>(scene::GameOptions{BRONTAVO_ASSET_DIR, dir});
        game->Frame(1.0f / 60);
        auto* settings = game->scene().FindObjectOfType<Scripts::Screens::Overlay::Settings>();
        ASSERT_NE(settings, nullptr);
        settings->Show();
        game->Frame(1.0f / 60);
        panel = settings->saveTransfer;
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        // The game goes before its directory, so it never runs on deleted files.
        game.reset();
        fs::remove_all(dir);
        engine::Log::SetEcho(true);
    }
    Scripts::Objects::DoubleValue& Credits() { return game->assets().Get<Scripts::Objects::DoubleValue>("Credits"); }
    std::string Said() const { return panel->txtMessage->text; }

    engine::ManualWallClock clock{1'767'225'600};
    engine::ScopedWallClock useClock{clock};
    fs::path dir;
    std::unique_ptr<scene::Game> game;
    SaveTransferPanel* panel = nullptr;
};

TEST_F(SaveTransferPanelTest, ExportThenImportBringsTheGameBack) {
    Credits().Load("4.5e+12");
    panel->btnExport->InvokeClick();
    EXPECT_NE(Said().find("Your save is on the clipboard and in " + (dir / "SaveFile.export.txt").string()),
              std::string::npos)
        << Said();
    // A different value in between, so that 4.5e+12 can only come back through the import.
    Credits().Load("1e+0");
    panel->btnImport->InvokeClick();
    // With position 0, rfind matches only at the very start; more text may follow the sentence.
    EXPECT_EQ(Said().rfind("The save was imported.", 0), 0u) << Said();
    EXPECT_EQ(Credits().value().ToString(), "4.5e+12");
}

TEST_F(SaveTransferPanelTest, ARefusedTextLeavesTheGameAsItWasAndSaysWhy) {
    Credits().Load("7e+3");
    engine::Clipboard::Current().SetText("hello there");
    panel->btnImport->InvokeClick();
    EXPECT_EQ(Said(),
              "The text cannot be imported: it is not a save export (it does not start with BRONTAVO1:). Nothing "
              "was changed.");
    EXPECT_EQ(Credits().value().ToString(), "7e+3");
}

}  // namespace
