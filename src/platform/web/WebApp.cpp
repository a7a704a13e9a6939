// The game in a browser page: the same game as the window's, driven by the page's frames.
// A browser owns the loop (one call per display frame, emscripten_set_main_loop), so nothing
// here blocks; the save folder lives in the page's IndexedDB and is written back after every
// change; a hidden tab or a closed page is the phone's "app goes to the background".
#include <emscripten.h>
#include <emscripten/html5.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "engine/services/Clipboard.h"
#include "engine/ui/Text.h"
#include "platform/App.h"
#include "platform/AppOptions.h"
#include "platform/GameServices.h"
#include "platform/StartupTimes.h"
#include "platform/crash/CrashReport.h"
#include "platform/crash/CrashScreen.h"
#include "engine/Scene.h"
#include "platform/sdl/Input.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/Window.h"
#include "platform/web/SaveFolderWatch.h"
#include "platform/web/WebServices.h"
#include "scene/Game.h"

// Writes the save folder to IndexedDB. One write at a time: a change made while one is under way
// is written by a second one right after it.
EM_JS(void, brontavo_web_sync_saves, (), {
    if (Module.brontavoSyncing) {
        Module.brontavoSyncAgain = true;
        return;
    }
    Module.brontavoSyncing = true;
    FS.syncfs(false, function(error) {
        Module.brontavoSyncing = false;
        if (error) console.error("brontavo: the save could not be stored in the browser: " + error);
        else Module.brontavoSyncs = (Module.brontavoSyncs || 0) + 1;
        if (Module.brontavoSyncAgain) {
            Module.brontavoSyncAgain = false;
            _brontavo_web_sync_saves_again();
        }
    });
});


// The save folder comes from IndexedDB before the game reads it. One game per save: a second tab
// of the same site would hold its own copy of the folder and write over the first one's saves, so
// an open page holds the browser's lock on the save (Web Locks, kept until the page goes away).
// A page that finds it taken says so and waits: it starts once the other page is closed, and
// reads the save that one left.
EM_JS(void, brontavo_web_mount_saves, (const char* dir), {
    const path = UTF8ToString(dir);
    const start = function() {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
        FS.syncfs(true, function(error) {
            if (error) console.error("brontavo: the saved game could not be read from the browser: " + error);
            Module.ccall("brontavo_web_storage_ready", null, [], []);
        });
    };
    // Only pages of a secure origin (https, or this machine) have the lock.
    if (!navigator.locks || !navigator.locks.request) {
        start();
        return;
    }
    const holdAndStart = function() {
        start();
        return new Promise(function() {});
    };
    navigator.locks.request("brontavo-save", {ifAvailable: true}, function(lock) {
        if (lock) return holdAndStart();
        Module.brontavoWaitingForSave = true;
        if (Module.showBrontavoNotice)
            Module.showBrontavoNotice("Brontavo is already open in another tab or window of this browser");
        navigator.locks.request("brontavo-save", function() {
            Module.brontavoWaitingForSave = false;
            if (Module.showBrontavoNotice) Module.showBrontavoNotice("Loading…");
            return holdAndStart();
        });
    });
});


// The page's hooks: hidden and shown (a tab switched, a phone's screen off), closed (pagehide).
EM_JS(void, brontavo_web_watch_page, (), {
    document.addEventListener("visibilitychange", function() {
        if (document.visibilityState === "hidden") _brontavo_web_page_hidden();
        else _brontavo_web_page_shown();
    });
    window.addEventListener("pagehide", function() { _brontavo_web_page_hidden(); });
    window.addEventListener("pageshow", function(e) { if (e.persisted) _brontavo_web_page_shown(); });
});


EM_JS(void, brontavo_web_report_frame, (double frames, double milliseconds), {
    Module.brontavoFrames = frames;
    if (frames === 1) {
        Module.brontavoFirstFrameMs = milliseconds;
        if (Module.onBrontavoFirstFrame) Module.onBrontavoFirstFrame(milliseconds);
    }
});


EM_JS(bool, brontavo_web_clipboard_reading, (), { return (Module.brontavoClipboardReads || 0) > 0; });


EM_JS(void, brontavo_web_show_error, (const char* text), {
    const message = UTF8ToString(text);
    console.error("brontavo: " + message);
    if (Module.showBrontavoError) Module.showBrontavoError(message);
});


namespace platform {
namespace {

constexpr const char* kSaveDir = "/save";
constexpr const char* kAssetDir = "/assets";
// The sound device opens (and its clips are made, which takes a moment) once the game shows:
// the first frames do not wait for it, and the browser lets it play after the first tap.
constexpr int kAudioAfterFrames = 2;
// A tap's clipboard read is waited for this long at most (it takes milliseconds) before the
// game sees the tap without it.
constexpr double kClipboardWaitMs = 500;

// Everything the page's game is made of. It lives as long as the page: the browser calls the
// frame function long after the function that set it up has returned.
struct Session {
    explicit Session(const AppOptions& o) : options(o), services(o), watch(o.saveDir) {}
    AppOptions options;
    GameServices services;
    WebClipboard clipboard;
    SaveFolderWatch watch;
    std::unique_ptr<Window> window;
    std::unique_ptr<scene::Game> game;
    Window::Callbacks callbacks;
    std::uint64_t frames = 0;
    bool hidden = false;
    bool stopped = false;  // on an error: the game gets nothing more
    double clipboardSince = -1;  // when the frames began to wait for a clipboard read
};

Session* session = nullptr;

void SyncIfChanged() {
    if (session->watch.Changed()) brontavo_web_sync_saves();
}

// The game threw out of a frame, a press or a pause: it is in no state to save, so nothing is
// sent to it again (no pause when the page hides either); the crash screen is drawn once, the
// report stored with the saves, and the frames stop.
void Stop() {
    Session& s = *session;
    s.stopped = true;
    emscripten_cancel_main_loop();
    const CrashReport::Written report = CrashReport::ReportException(s.options.saveDir);
    const std::string summary = CrashScreen::Summary(report);
    CrashScreen::Show(s.game->scene(), report, true);
    s.window->ShowStopped(s.game->scene(), "", false);
    brontavo_web_show_error(summary.c_str());
    SyncIfChanged();
}

void Frame() {
    Session& s = *session;
    // The page reads the clipboard at a press, inside its gesture: the press waits in the event
    // queue until the text is in, so the tap that imports a save finds it.
    if (brontavo_web_clipboard_reading()) {
        const double now = emscripten_get_now();
        if (s.clipboardSince < 0) s.clipboardSince = now;
        if (now - s.clipboardSince < kClipboardWaitMs) return;
    } else {
        s.clipboardSince = -1;
    }
    try {
        if (!s.window->Turn(s.game->scene(), s.callbacks)) {
            // The game asked to end (it has no quit of its own in a page): save and stop the frames.
            s.game->scene().SendQuit();
            SyncIfChanged();
            emscripten_cancel_main_loop();
            return;
        }
        if (s.frames == kAudioAfterFrames) s.services.StartAudioHere();
    } catch (...) {
        Stop();
        return;
    }
    SyncIfChanged();
}

AppOptions WebOptions() {
    AppOptions o;
    o.saveDir = kSaveDir;
    o.assetDir = kAssetDir;
    return o;
}

// Builds the game once the save folder has come from IndexedDB, and hands the loop to the page.
void Start() {
    StartupTimes::Mark("storage ready");
    try {
        session = new Session(WebOptions());
        Session& s = *session;
        engine::Clipboard::Install(&s.clipboard);
        Window::Settings settings;
        settings.spriteDir = s.options.assetDir / "sprites";
        settings.highDpi = true;
        settings.sizedByPage = true;
        s.window = std::make_unique<Window>(settings);
        // A phone taller than 9 : 16 shows the game's top and bottom edges carried on, not black.
        s.window->renderer().ContinueEdgesIntoBars();
        // The page makes its canvas keep its pixels (preserveDrawingBuffer): only changes are copied.
        EmscriptenWebGLContextAttributes made;
        if (emscripten_webgl_get_context_attributes(emscripten_webgl_get_current_context(), &made) ==
                EMSCRIPTEN_RESULT_SUCCESS &&
            made.preserveDrawingBuffer)
            s.window->renderer().OutputKeepsPixels();
        s.game = s.services.Launch({s.options.assetDir, s.options.saveDir, s.options.saveFault});
        s.window->Begin(s.game->scene());
        s.callbacks.focus = [](bool focused) { session->game->scene().SendFocus(focused); };
        s.callbacks.drawn = [] {
            ++session->frames;
            brontavo_web_report_frame(static_cast<double>(session->frames), emscripten_get_now());
        };
    } catch (const std::exception& e) {
        brontavo_web_show_error(e.what());
        return;
    }
    brontavo_web_watch_page();
    // 0: at the display's own rate, through requestAnimationFrame (which a hidden tab pauses).
    emscripten_set_main_loop(Frame, 0, 0);
}

}  // namespace

int RunApp(int, char**) {
    StartupTimes::Mark("main");
    brontavo_web_mount_saves(kSaveDir);
    return 0;  // the page keeps the game: the rest happens in the browser's callbacks
}

}  // namespace platform

extern "C" {

EMSCRIPTEN_KEEPALIVE void brontavo_web_storage_ready() { platform::Start(); }

EMSCRIPTEN_KEEPALIVE void brontavo_web_sync_saves_again() { brontavo_web_sync_saves(); }

// A hidden page is a game in the background: it pauses (and so saves), and the save is written
// to IndexedDB at once, so closing the tab afterwards loses nothing.
EMSCRIPTEN_KEEPALIVE void brontavo_web_page_hidden() {
    using platform::session;
    if (!session || !session->game || session->hidden || session->stopped) return;
    session->hidden = true;
    try {
        session->game->scene().SendPause(true);
    } catch (...) {
        platform::Stop();
        return;
    }
    platform::SyncIfChanged();
}

EMSCRIPTEN_KEEPALIVE void brontavo_web_page_shown() {
    using platform::session;
    if (!session || !session->game || !session->hidden || session->stopped) return;
    session->hidden = false;
    try {
        session->game->scene().SendPause(false);
    } catch (...) {
        platform::Stop();
        return;
    }
    session->window->renderer().Invalidate();
}

// Where a finger would press an object's button on the page, in CSS pixels from the canvas'
// top left, as "x y"; or why no finger could ("refused: ..."). The pointer router's own reach
// test, the one the headless scripts tap through: browser tests find their taps with it and then
// touch the page as a player does.
EMSCRIPTEN_KEEPALIVE const char* brontavo_web_where(const char* path) {
    using platform::session;
    static std::string answer;
    if (!session || !session->game || !path) return "refused: the game has not started";
    engine::GameObject* object = session->game->scene().Find(path);
    if (!object) return (answer = std::string("refused: no object at '") + path + "'").c_str();
    auto reach = session->window->input().router().ReachButton(*object);
    if (!reach.ok()) return (answer = "refused: " + reach.refusal).c_str();
    const engine::Vec2 pixel = session->window->renderer().view().ToPixels(reach.point);
    const double ratio = emscripten_get_device_pixel_ratio();
    answer = std::to_string(pixel.x / ratio) + " " + std::to_string(pixel.y / ratio);
    return answer.c_str();
}

// The whole game state as a save holds it (JSON), as the headless scripts' `print state` shows
// it: what browser tests check the game by.
EMSCRIPTEN_KEEPALIVE const char* brontavo_web_state() {
    using platform::session;
    static std::string answer;
    if (!session || !session->game) return "{}";
    answer = session->game->State().dump();
    return answer.c_str();
}

// An object's text as the player reads it; "refused: ..." when there is none.
EMSCRIPTEN_KEEPALIVE const char* brontavo_web_text(const char* path) {
    using platform::session;
    static std::string answer;
    if (!session || !session->game || !path) return "refused: the game has not started";
    engine::GameObject* object = session->game->scene().Find(path);
    const engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
    if (!text) return (answer = std::string("refused: no text at '") + path + "'").c_str();
    answer = text->text;
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void brontavo_web_clipboard_text(const char* text) {
    if (platform::session && text) platform::session->clipboard.Received(text);
}

}  // extern "C"
