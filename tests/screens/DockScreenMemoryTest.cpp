#include <malloc.h>

#include <cstddef>

#include "DockScreenScene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerRouter.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count of live heap bytes (GCC ships no header that declares it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace dockscreen_test {
namespace {

// Bytes the program holds on the heap now: blocks freed and not yet reused are not counted, nor
// (under AddressSanitizer) the freed blocks it holds back on purpose to catch late uses.
std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

std::size_t ObjectCount(const engine::GameObject& object) {
    std::size_t n = 1;
    for (const auto& child : object.children()) n += ObjectCount(*child);
    return n;
}

class DockScreenMemoryTest : public DockScreenScene {
protected:
    // The way a player (and the balance run's greedy hands) goes at it: the empty dock's Add Ship,
    // a look at the inventory with its entries made afresh, the back key, both animations run out.
    void OpenAndClose(Scripts::Port::PortMap& dock, engine::PointerRouter& router) {
        dock.inventoryButton->Click();
        Frames(15);
        screen->btnInventory->Click();
        Frames(2);
        router.PressKey(engine::PointerRouter::Key::Back);
        Frames(15);
    }
};

// Opened and closed a thousand times over, the dock screen leaves nothing behind: the heap, the
// scene's objects, tweens and timed routines are where they were after the first hundred times.
TEST_F(DockScreenMemoryTest, OpeningAndClosingKeepsHeapObjectsAndTweensFlat) {
    auto& dock = Bought(3);
    Undocked(FirstKindOf(Size::Small), 4);
    Undocked(FirstKindOf(Size::Small), 9);
    engine::PointerRouter router(game->scene());
    for (int i = 0; i < 100; ++i) OpenAndClose(dock, router);
    ASSERT_FALSE(screen->gameObject().activeSelf());
    ASSERT_EQ(InventoryEntries().size(), 2u);
    const std::size_t heap = HeapInUse();
    const std::size_t objects = ObjectCount(game->scene().root());
    const int tweens = game->scene().tweens().ActiveCount();
    const std::size_t routines = game->scene().RoutineCount();
    for (int i = 0; i < 1000; ++i) OpenAndClose(dock, router);
    EXPECT_EQ(ObjectCount(game->scene().root()), objects);
    EXPECT_EQ(game->scene().tweens().ActiveCount(), tweens);
    EXPECT_EQ(game->scene().RoutineCount(), routines);
    // A block of 16 bytes kept per round would show as 16 000.
    EXPECT_LE(HeapInUse(), heap + 8 * 1024) << "heap grew from " << heap << " to " << HeapInUse() << " bytes";
}

}  // namespace
}  // namespace dockscreen_test
