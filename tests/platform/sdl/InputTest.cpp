/*
 * Passes hand-made SDL events to Input and checks what they do to buttons, a zoomable view and a
 * window. Each event comes with the CanvasView that turns window positions into canvas positions.
 * The fixture's own view is as large as the canvas, so the two match there, and the letterbox test
 * brings a view where they don't. A click takes a press and a release, sent as two events.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "../../engine/ui/TestWidgets.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PinchZoom.h"
#include "platform/sdl/Input.h"

namespace platform {
namespace {

using engine::Vec2;

// SDL's events reach the pointer router in canvas units; what the router does with them is
// tested with the router.
class InputTest : public ::testing::Test {
protected:
    // Makes this scene the current one while a test runs. The destructor's body clears it before
    // the scene itself, a member, is destroyed.
    InputTest() : input(scene) { engine::Scene::SetCurrent(&scene); }
    ~InputTest() override { engine::Scene::SetCurrent(nullptr); }

    engine::Button& MakeButton(const char* name, Vec2 at, int& clicks, engine::GameObject* parent = nullptr) {
        return engine::testing::MakeCountingButton(scene, name, at, clicks, parent);
    }
    // Fields not set here stay zero, the window id among them, so a test that needs a window has
    // to fill it in.
    static SDL_Event Key(SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    // SDL reports a touch as fractions of the window's size, so canvas point {540, 960} is sent as
    // 0.5 and 0.5.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, Vec2 at) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = at.x / 1080;
        e.tfinger.y = at.y / 1920;
        return e;
    }

    engine::Scene scene;
    Input input;
    CanvasView view = CanvasView::Fit(1080, 1920, 1080, 1920);
};

TEST_F(InputTest, MouseEventsAreMappedThroughTheLetterbox) {
    int clicks = 0;
    MakeButton("Play", {540, 960}, clicks);  // the canvas centre
    // A square 1000x1000 window: the canvas is scaled by 1000/1920 and centred.
    CanvasView square = CanvasView::Fit(1080, 1920, 1000, 1000);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    // The middle of the window falls on the middle of the canvas, where the button is.
    e.button.x = 500;
    e.button.y = 500;
    EXPECT_TRUE(input.HandleEvent(e, square));
    e.type = SDL_MOUSEBUTTONUP;
    input.HandleEvent(e, square);
    EXPECT_EQ(clicks, 1);
    e.type = SDL_MOUSEBUTTONDOWN;
    // The canvas is 1080 * 1000 / 1920 = 562.5 wide here, which leaves a bar of 218.75 on each
    // side.
    e.button.x = 20;  // in the black bar at the left
    input.HandleEvent(e, square);
    e.type = SDL_MOUSEBUTTONUP;
    input.HandleEvent(e, square);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, EscapeAndThePhonesBackKeyPressTheTopmostCloseButton) {
    int closes = 0;
    MakeButton("BtnClose", {540, 960}, closes).cancel = true;
    EXPECT_TRUE(input.HandleEvent(Key(SDLK_ESCAPE), view));
    EXPECT_TRUE(input.HandleEvent(Key(SDLK_AC_BACK), view));
    EXPECT_EQ(closes, 2);
    input.HandleEvent(Key(SDLK_ESCAPE, true), view);  // a held key repeats nothing
    EXPECT_EQ(closes, 2);
    // False means the key was not taken, and no button may be pressed by it.
    EXPECT_FALSE(input.HandleEvent(Key(SDLK_a), view));
    EXPECT_EQ(closes, 2);
}

TEST_F(InputTest, F11TogglesFullScreenInTheWindowTheKeyCameFrom) {
    // The offscreen driver makes windows without a display. Where SDL can't start it, the test is
    // skipped and not failed.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video driver: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 270, 480, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    // The desktop flag includes the bit of plain full screen, so either kind counts.
    auto fullScreen = [&] { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; };
    SDL_Event f11 = Key(SDLK_F11);
    f11.key.windowID = SDL_GetWindowID(window);
    EXPECT_FALSE(fullScreen());
    EXPECT_TRUE(input.HandleEvent(f11, view));
    EXPECT_TRUE(fullScreen());
    input.HandleEvent(f11, view);
    EXPECT_FALSE(fullScreen());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(InputTest, ASecondFingerTurnsTheTouchIntoAPinchThatDoesNotClick) {
    auto& zoom = engine::testing::MakeZoomView(scene, {1080, 1920});
    int clicks = 0;
    // The button lies inside the zoomed content, so the first finger lands on both.
    MakeButton("Ship", {540, 960}, clicks, zoom.content);
    // SDL's touch y grows downwards; the canvas's grows upwards: 960 is the middle either way.
    input.HandleEvent(Finger(SDL_FINGERDOWN, 1, {540, 960}), view);
    input.HandleEvent(Finger(SDL_FINGERDOWN, 2, {740, 960}), view);
    input.HandleEvent(Finger(SDL_FINGERMOTION, 2, {940, 960}), view);  // twice as far apart
    // The first finger lifts where it came down, on the button. On its own that would be a click,
    // so the second finger has to have called it off.
    input.HandleEvent(Finger(SDL_FINGERUP, 1, {540, 960}), view);
    // The fingers start 200 apart, at 540 and 740, and end 400 apart, at 540 and 940: 400 / 200 =
    // 2.
    EXPECT_NEAR(zoom.targetZoom(), 2, 1e-4f);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace platform
