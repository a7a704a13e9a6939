#include "platform/GameServices.h"

#include <future>
#include <iostream>

#include "platform/sdl/TextCache.h"
#include "platform/ads/SimulatedRewardedVideo.h"
#include "platform/sdl/FontFile.h"
#include "platform/sdl/Input.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SpriteSizes.h"
#include "platform/sdl/Window.h"
#include "platform/StartupTimes.h"
#include "platform/crash/CrashReport.h"
#include "platform/crash/CrashScreen.h"
#include "platform/SystemServices.h"
#include "engine/WallClock.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SoundBank.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/notifications/RecordingNotifications.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "platform/store/SimulatedStore.h"
#include "platform/tracking/EventLog.h"
#include "services/AdsSDK.h"
#include "services/CurrencyCodeMapper.h"
#include "services/NotificationController.h"
#include "services/PaymentController.h"
#include "services/TrackingController.h"

namespace platform {

namespace {
SimulatedStoreConfig StoreConfig(const AppOptions& o) {
    SimulatedStoreConfig config;
    config.products = LoadStoreProducts(o.assetDir / "Store" / "Products.json");
    config.outcomes.assign(o.purchases.begin(), o.purchases.end());
    // The tree dump looks at the game and leaves the player's payments alone.
    if (!o.dumpTree) config.pendingDir = o.saveDir;
    return config;
}

// The network's settings as authored, with what the command line changes.
SimulatedAdConfig AdConfig(const AppOptions& o) {
    SimulatedAdConfig config = LoadAdConfig(o.assetDir / "Ads.json");
    config.loadDelaySeconds = o.adLoadDelay;
    config.fail = o.adFail;
    if (o.adVideoSeconds) config.videoSeconds = *o.adVideoSeconds;
    if (o.adCapNone) config.cap.reset();
    return config;
}

std::vector<engine::ClipRecipe> Clips(const AppOptions& o) {
    try {
        return engine::SoundBank::Load(o.assetDir / "Sounds.json");
    } catch (const engine::SoundBankError&) {
        return {};  // the game's start-up reports the broken file and stops
    }
}

}  // namespace

// A window plays sound and shows desktop notifications; headless runs (and the tree dump) keep
// both silent and recorded, so scripts can check them and CI needs neither device nor desktop.
struct GameServices::Impl {
    explicit Impl(const AppOptions& o) : ads(AdConfig(o)), store(StoreConfig(o)), events(o.saveDir) {
        if (o.headless || o.dumpTree) {
            nullAudio = std::make_unique<NullAudioBackend>();
            recorded = std::make_unique<RecordingNotifications>();
        } else {
            mixer = std::make_unique<SdlAudioBackend>(Clips(o));
            system = MakeSystemNotifications();
        }
    }
    [[nodiscard]] engine::AudioBackend* audio() const {
        return nullAudio ? static_cast<engine::AudioBackend*>(nullAudio.get()) : mixer.get();
    }
    [[nodiscard]] engine::NotificationService* notifications() const {
        return recorded ? static_cast<engine::NotificationService*>(recorded.get()) : system.get();
    }

    SimulatedRewardedVideo ads;
    SimulatedStore store;
    std::unique_ptr<engine::LocaleData> locale = MakeLocaleData();
    EventLog events;
    std::unique_ptr<NullAudioBackend> nullAudio;
    std::unique_ptr<SdlAudioBackend> mixer;
    std::unique_ptr<RecordingNotifications> recorded;
    std::unique_ptr<engine::NotificationService> system;  // the desktop's or the browser's
};

GameServices::GameServices(const AppOptions& options) : impl_(std::make_unique<Impl>(options)) {
    Scripts::Ads::AdsSDK::InstallService(&impl_->ads);
    Scripts::Controller::PaymentController::InstallService(&impl_->store);
    Scripts::Shop::CurrencyCodeMapper::InstallLocaleData(impl_->locale.get());
    Scripts::Shop::CurrencyCodeMapper::InstallGlyphCheck(&TextCache::FontsDraw);
    engine::Audio::Current().SetBackend(impl_->audio());
    Scripts::Controller::NotificationController::InstallService(impl_->notifications());
    Scripts::Controller::TrackingController::InstallServices(&impl_->events, &impl_->events);
    // Layout code sizes images by their sprites (SetNativeSize), headless too.
    SpriteSizes::Install(options.assetDir / "sprites");
}

GameServices::~GameServices() {
    Scripts::Ads::AdsSDK::InstallService(nullptr);
    Scripts::Controller::PaymentController::InstallService(nullptr);
    Scripts::Shop::CurrencyCodeMapper::InstallLocaleData(nullptr);
    Scripts::Shop::CurrencyCodeMapper::InstallGlyphCheck(nullptr);
    engine::Audio::Current().SetBackend(nullptr);
    Scripts::Controller::NotificationController::InstallService(nullptr);
    Scripts::Controller::TrackingController::InstallServices(nullptr, nullptr);
}

// Does nothing headless, where mixer is null.
void GameServices::StartAudio() {
    if (impl_->mixer) impl_->mixer->Open();
}

void GameServices::StartAudioHere() {
    if (impl_->mixer) impl_->mixer->OpenHere();
}

void GameServices::LeaveAudioToExit() {
    if (impl_->mixer) impl_->mixer->LeaveDeviceToExit();
}

const NullAudioBackend* GameServices::nullAudio() const { return impl_->nullAudio.get(); }

const RecordingNotifications* GameServices::recordedNotifications() const { return impl_->recorded.get(); }

std::unique_ptr<scene::Game> GameServices::Launch(const scene::GameOptions& options) {
    return std::make_unique<scene::Game>(options);
}

void SaveScreenshot(scene::Game& game, const std::filesystem::path& file, PixelSize size) {
    Screenshot(game.options().assetDir / "sprites", size.width, size.height).Save(game.scene(), file);
}

int RunWindow(const AppOptions& options) {
    Window::PrepareProcess();
    Window::Settings settings;
    settings.spriteDir = options.assetDir / "sprites";
    if (options.size) settings.size = std::pair{options.size->width, options.size->height};
    settings.placeDir = options.saveDir;
    GameServices services(options);
    // The game is built (assets, layouts, the saved game) while the window and its renderer
    // open: the two share nothing, and each takes about as long as the other.
    auto building = std::async(std::launch::async, [&] {
        auto game = services.Launch({options.assetDir, options.saveDir, options.saveFault});
        // The texts' font is looked up here too (fontconfig reads its whole configuration, a few
        // milliseconds), not in the middle of the first frame.
        (void)FontFile(false);
        return game;
    });
    std::unique_ptr<Window> window;
    try {
        window = std::make_unique<Window>(settings);
    } catch (const WindowError& e) {
        std::cerr << "brontavo: cannot open a window (" << e.what() << ").\n"
                  << "Without a display, run a script headless: brontavo --headless --script FILE\n";
        return 1;
    }
    StartupTimes::Mark("window open");
    SdlClipboard clipboard;
    engine::Clipboard::Install(&clipboard);
    struct Uninstall {
        ~Uninstall() { engine::Clipboard::Install(nullptr); }
    } uninstall;
    auto game = building.get();  // a broken asset or layout stops here, with its message
    StartupTimes::Mark("game built");
    window->input().SetScene(game->scene());
    Window::Callbacks callbacks;
    callbacks.pause = [&](bool paused) { game->scene().SendPause(paused); };
    callbacks.focus = [&](bool focused) { game->scene().SendFocus(focused); };
    callbacks.quit = [&] { game->scene().SendQuit(); };
    std::uint64_t drawn = 0;
    callbacks.drawn = [&] {
        // The sound device is looked for and the clips are made once the first frame is up: the
        // clips took the processor from that frame's sprites, and the music waited for its clip
        // anyway.
        if (++drawn == 1) services.StartAudio();
        if (options.windowFrames > 0 && drawn >= options.windowFrames) window->Close();
    };
    try {
        window->Run(game->scene(), callbacks);
    } catch (...) {
        // The game threw out of a frame, a press or a pause: it is in no state to save, so
        // no quit is sent; the player is told what happened and where the report is.
        const CrashReport::Written report = CrashReport::ReportException(options.saveDir);
        const std::string summary = CrashScreen::Summary(report);
        std::cerr << "brontavo: " << summary << "\n";
        services.LeaveAudioToExit();
        CrashScreen::Show(game->scene(), report, true);
        window->ShowStopped(game->scene(), "Brontavo: " + summary, options.windowFrames == 0);
        return 1;
    }
    StartupTimes::Mark("quit");
    services.LeaveAudioToExit();
    StartupTimes::Mark("audio left");
    game.reset();
    StartupTimes::Mark("game destroyed");
    return 0;
}

}  // namespace platform
