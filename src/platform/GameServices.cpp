#include "platform/GameServices.h"

#include <iostream>

#include "platform/IcuLocaleData.h"
#include "platform/ads/SimulatedRewardedVideo.h"
#include "platform/sdl/Input.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SpriteSizes.h"
#include "platform/sdl/Window.h"
#include "platform/store/SimulatedStore.h"
#include "services/AdsSDK.h"
#include "services/CurrencyCodeMapper.h"
#include "services/PaymentController.h"

namespace platform {

namespace {
SimulatedStoreConfig StoreConfig(const AppOptions& o) {
    SimulatedStoreConfig config;
    config.products = LoadStoreProducts(o.assetDir / "Store" / "Products.json");
    config.outcomes.assign(o.purchases.begin(), o.purchases.end());
    return config;
}
}  // namespace

struct GameServices::Impl {
    explicit Impl(const AppOptions& o) : ads({o.adLoadDelay, o.adFail, o.adVideoSeconds}), store(StoreConfig(o)) {}
    SimulatedRewardedVideo ads;
    SimulatedStore store;
    IcuLocaleData locale;
};

GameServices::GameServices(const AppOptions& options) : impl_(std::make_unique<Impl>(options)) {
    Scripts::Ads::AdsSDK::InstallService(&impl_->ads);
    Scripts::Controller::PaymentController::InstallService(&impl_->store);
    Scripts::Shop::CurrencyCodeMapper::InstallLocaleData(&impl_->locale);
    // Layout code sizes images by their sprites (SetNativeSize), headless too.
    SpriteSizes::Install(options.assetDir / "sprites");
}

GameServices::~GameServices() {
    Scripts::Ads::AdsSDK::InstallService(nullptr);
    Scripts::Controller::PaymentController::InstallService(nullptr);
    Scripts::Shop::CurrencyCodeMapper::InstallLocaleData(nullptr);
}

std::unique_ptr<scene::Game> GameServices::Launch(const scene::GameOptions& options) {
    return std::make_unique<scene::Game>(options);
}

void SaveScreenshot(scene::Game& game, const std::filesystem::path& file, PixelSize size) {
    Screenshot(game.options().assetDir / "sprites", size.width, size.height).Save(game.scene(), file);
}

int RunWindow(const AppOptions& options) {
    Window::Settings settings;
    settings.spriteDir = options.assetDir / "sprites";
    if (options.size) {
        settings.width = options.size->width;
        settings.height = options.size->height;
    }
    std::unique_ptr<Window> window;
    try {
        window = std::make_unique<Window>(settings);
    } catch (const WindowError& e) {
        std::cerr << "brontavo: cannot open a window (" << e.what() << ").\n"
                  << "Without a display, run a script headless: brontavo --headless --script FILE\n";
        return 1;
    }
    GameServices services(options);
    auto game = services.Launch({options.assetDir, options.saveDir, options.saveFault});
    window->input().SetScene(game->scene());
    Window::Callbacks callbacks;
    callbacks.pause = [&](bool paused) { game->scene().SendPause(paused); };
    callbacks.focus = [&](bool focused) { game->scene().SendFocus(focused); };
    callbacks.quit = [&] { game->scene().SendQuit(); };
    std::uint64_t drawn = 0;
    callbacks.drawn = [&] {
        if (options.windowFrames > 0 && ++drawn >= options.windowFrames) window->Close();
    };
    window->Run(game->scene(), callbacks);
    return 0;
}

}  // namespace platform
