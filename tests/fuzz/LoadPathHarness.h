#pragma once
// The game's whole load path for one input, with the game built once per process and only its
// state reset per input: the save file as a launch or a resume reads it, the store's file of
// unfinished payments as the next start hands it over, and an export text as an import checks
// it. Shared by the libFuzzer target and the unit test that replays what it found.
//
// An input is up to three parts split by NUL bytes, which neither JSON nor an export text may
// hold: the save file, then StorePending.json, then an export text. A seed without a NUL is a
// save file alone, so any save is a seed as it stands.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/Log.h"
#include "engine/WallClock.h"
#include "persistence/SaveController.h"
#include "platform/AppOptions.h"
#include "platform/GameServices.h"
#include "platform/store/SimulatedStore.h"
#include "services/PaymentController.h"

namespace brontavo::fuzz {

struct Parts {
    std::string_view save;
    std::optional<std::string_view> pending;
    std::optional<std::string_view> exported;
};

inline Parts Split(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    Parts parts;
    auto take = [&rest] {
        const auto end = rest.find('\0');
        const std::string_view part = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        return part;
    };
    const bool more = rest.find('\0') != std::string_view::npos;
    parts.save = take();
    if (!more) return parts;
    const bool third = rest.find('\0') != std::string_view::npos;
    parts.pending = take();
    if (third) parts.exported = take();
    return parts;
}

// The real game with the headless services (the simulated store, recorded notifications, null
// audio), launched over a save folder, its first frame run: the start, which loads.
struct HeadlessGame {
    HeadlessGame(const std::filesystem::path& assetDir, const std::filesystem::path& saveDir) {
        platform::AppOptions options;
        options.headless = true;
        options.assetDir = assetDir;
        options.saveDir = saveDir;
        services = std::make_unique<platform::GameServices>(options);
        game = services->Launch({assetDir, saveDir});
        game->Frame(1.0f / 60);
    }
    std::unique_ptr<platform::GameServices> services;
    std::unique_ptr<scene::Game> game;
};

// What one input did: whether its save loaded as it stood (no damaged-save recovery), and
// whether the save the game then wrote loads again. A save the game writes that its own next
// start refuses loses the player's session: `loaded && !reloaded` is a finding.
struct Outcome {
    bool loaded = false;
    bool reloaded = true;
};

class LoadPathHarness {
public:
    explicit LoadPathHarness(const std::filesystem::path& assetDir) : useClock_(clock_) {
        std::error_code error;
        const std::filesystem::path shm = "/dev/shm";
        // In memory where the system has it: every load and save writes, and a disk's flushes
        // would be most of the time of an input.
        const auto base = std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
        dir_ = base / ("brontavo-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_, error);
        std::filesystem::create_directories(dir_, error);
        engine::Log::SetEcho(false);
        launched_ = std::make_unique<HeadlessGame>(assetDir, dir_);  // a new game loaded
        game_ = launched_->game.get();
        save_ = game_->scene().FindObjectOfType<Scripts::Controller::SaveController>();
        store_ = dynamic_cast<platform::SimulatedStore*>(Scripts::Controller::PaymentController::service());
    }
    ~LoadPathHarness() {
        launched_.reset();
        std::error_code error;
        std::filesystem::remove_all(dir_, error);
        engine::Log::SetEcho(true);
    }
    LoadPathHarness(const LoadPathHarness&) = delete;
    LoadPathHarness& operator=(const LoadPathHarness&) = delete;

    [[nodiscard]] bool ready() const { return save_ && store_; }

    Outcome Run(const std::uint8_t* data, std::size_t size) {
        const Parts parts = Split(data, size);
        Outcome outcome;
        // The load replaces the game's state with the file's (or, for a file it refuses, with
        // its backup's or a new game's), whatever the last input left: that is the reset.
        ClearFolder();
        Write("SaveFile.json", parts.save);
        if (parts.pending) Write("StorePending.json", *parts.pending);
        clock_.Advance(3600);  // an hour away each time, so the offline earnings run too
        save_->Load();
        outcome.loaded = !save_->recovered();
        if (parts.pending) {
            // As the next start's store: it reads the file and hands its payments over.
            store_->ReadPending();
            store_->InitializeStore();
        }
        game_->Frame(1.0f / 60);
        if (parts.exported) {
            (void)save_->Import(*parts.exported, true);
            outcome.loaded = false;  // the imported save is checked by the import itself
        }
        if (outcome.loaded) {
            save_->OnApplicationPause(true);  // saves
            save_->Load();
            outcome.reloaded = !save_->recovered();
        }
        engine::Log::Clear();
        return outcome;
    }

private:
    void ClearFolder() const {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(dir_, error))
            std::filesystem::remove_all(entry.path(), error);
    }
    void Write(const char* name, std::string_view text) const {
        std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }

    engine::ManualWallClock clock_{1'767'225'600.0};
    engine::ScopedWallClock useClock_;
    std::filesystem::path dir_;
    std::unique_ptr<HeadlessGame> launched_;
    scene::Game* game_ = nullptr;
    Scripts::Controller::SaveController* save_ = nullptr;
    platform::SimulatedStore* store_ = nullptr;
};

}  // namespace brontavo::fuzz
