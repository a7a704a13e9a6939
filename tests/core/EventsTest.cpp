/*
 * Checks the event system and the shared values built on it: the order in which listeners answer,
 * what happens when they change during a raise, when a value raises its event, and how a singleton
 * is found, created and refused. Listeners live on objects in a scene and write their tag into a
 * journal, so the journal shows who answered and when. The scene must be current before a
 * singleton is looked up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BoolValue.h"
#include "core/DoubleValue.h"
#include "core/GameEvent.h"
#include "core/GameEventListener.h"
#include "core/Singleton.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace {

using Scripts::GameEventListener;
using Scripts::Objects::GameEvent;

class EventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene::SetCurrent(&scene);
        // Forgets the instances and the destroyed marks of earlier tests, which would otherwise
        // decide what the next lookup returns.
        Scripts::SingletonRegistry::ResetAll();
    }
    void TearDown() override { engine::Scene::SetCurrent(nullptr); }

    // The tag is captured by value because the response runs long after the argument is gone. The
    // listener belongs to the scene; responses added later run after the journal entry.
    GameEventListener& Listen(const std::string& tag) {
        auto& l = scene.CreateObject(tag).AddComponent<GameEventListener>();
        l.SetEvent(&event);
        l.AddResponse([this, tag] { order.push_back(tag); });
        return l;
    }

    // The event and the journal outlive the scene: its listeners leave the event as it is torn down.
    GameEvent event;
    std::vector<std::string> order;
    engine::Scene scene;
};

TEST_F(EventsTest, RaiseWithoutListenersDoesNothing) {
    event.Rais();
    EXPECT_TRUE(order.empty());
}

TEST_F(EventsTest, LastRegisteredAnswersFirst) {
    Listen("A");
    Listen("B");
    Listen("C");
    event.Rais();
    EXPECT_EQ(order, (std::vector<std::string>{"C", "B", "A"}));
}

TEST_F(EventsTest, ListenerDisablingItselfLetsTheOthersRun) {
    Listen("A");
    auto& b = Listen("B");
    // B writes its tag before this second response switches it off, so it still appears in the
    // first raise. A comes after B in the order and must not be skipped when the list shrinks
    // during the raise.
    b.AddResponse([&b] { b.SetEnabled(false); });
    Listen("C");
    event.Rais();
    EXPECT_EQ(order, (std::vector<std::string>{"C", "B", "A"}));
    order.clear();
    event.Rais();
    EXPECT_EQ(order, (std::vector<std::string>{"C", "A"}));
}

TEST_F(EventsTest, ListenerRegisteredDuringARaiseWaitsForTheNext) {
    auto& a = Listen("A");
    a.AddResponse([this] {
        // The journal holds just A's own entry at this point, so the new listener is added once,
        // in the middle of the raise. If that raise reached it, its tag would show up in the
        // journal.
        if (order.size() == 1) Listen("late");
    });
    event.Rais();
    EXPECT_EQ(order, (std::vector<std::string>{"A"}));
}

TEST_F(EventsTest, InactiveObjectDoesNotAnswer) {
    auto& a = Listen("A");
    a.gameObject().SetActive(false);
    event.Rais();
    EXPECT_TRUE(order.empty());
    // Activating the object again registers its listener anew, so the next raise brings exactly
    // one answer.
    a.gameObject().SetActive(true);
    event.Rais();
    EXPECT_EQ(order.size(), 1u);
}

TEST_F(EventsTest, ObjectDestroyedThisFrameNoLongerAnswers) {
    auto& a = Listen("A");
    Listen("B");
    scene.Destroy(a.gameObject());  // gone at the end of the frame, deaf at once
    event.Rais();
    EXPECT_EQ(order, std::vector<std::string>{"B"});
}

// A value's update event with one listener counting the raises, in a scene of its own.
struct CountedEvent {
    // The response captures this, so the object has to stay where it was made and must not be
    // copied.
    CountedEvent() {
        engine::Scene::SetCurrent(&scene);
        auto& l = scene.CreateObject("L").AddComponent<GameEventListener>();
        l.SetEvent(&event);
        l.AddResponse([this] { ++raised; });
    }
    ~CountedEvent() { engine::Scene::SetCurrent(nullptr); }
    GameEvent event;
    int raised = 0;
    // Declared last and so destroyed first: the listener can still leave the event, which is a
    // member above it.
    engine::Scene scene;
};

// The event reports the update and not a change, so the second true counts as well: two updates
// and one switch make three raises.
TEST(BoolValueTest, EveryUpdateRaisesEvenWithoutChange) {
    CountedEvent counted;
    Scripts::Objects::BoolValue v;
    v.updateEvent = &counted.event;
    v.update(true);
    v.update(true);
    EXPECT_TRUE(v.isActive());
    v.switchValue();
    EXPECT_FALSE(v.isActive());
    EXPECT_EQ(counted.raised, 3);
}

TEST(DoubleValueTest, UpdatesRaiseAndAddWithoutFloor) {
    CountedEvent counted;
    Scripts::Objects::DoubleValue v;
    v.updateEvent = &counted.event;
    // Each update adds to the amount: 3 + 0 - 5 = -2, with no stop at zero. Adding 0 still raises
    // the event, which gives three raises.
    v.update(3);
    v.update(0.0);
    EXPECT_TRUE(v.value() == LargeNumber(3));
    v.update(LargeNumber(-5));
    EXPECT_TRUE(v.value() == LargeNumber(-2));
    EXPECT_EQ(counted.raised, 3);
    v.Load(std::string("1.5e+3"));
    EXPECT_TRUE(v.value() == LargeNumber(1500));
    EXPECT_THROW(v.Load(std::string("abc")), std::invalid_argument);
    EXPECT_TRUE(v.value() == LargeNumber(1500)) << "a failed load keeps the amount";
}

// The text form has fewer digits than a double can hold. Loading rounds the amount to that form,
// so a value loaded directly equals the one read back from a save.
TEST(DoubleValueTest, LoadingAnAmountKeepsOnlyWhatTheSaveKeeps) {
    Scripts::Objects::DoubleValue v;
    v.Load(LargeNumber(1.0 / 3.0));
    EXPECT_EQ(v.value().ToString(), "3.33333333333333e-1");
    EXPECT_TRUE(v.value() == LargeNumber::Parse("3.33333333333333e-1"));
}

// The class name given here appears in the name of the object that is created on demand and in the
// warning after its destruction.
struct Lonely : Scripts::Singleton<Lonely> {
    static constexpr const char* kClassName = "Scripts.Controller.Lonely";
};

TEST_F(EventsTest, SingletonCreatesFindsAndThenRefusesAfterDestruction) {
    Lonely* first = Lonely::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "Scripts.Controller.Lonely (Singleton)");
    EXPECT_EQ(Lonely::Instance(), first);
    scene.Destroy(first->gameObject());
    // Destruction is completed at the end of a frame, so one frame has to run before the instance
    // counts as gone.
    scene.Frame(0.016f);
    engine::Log::Clear();
    EXPECT_EQ(Lonely::Instance(), nullptr);
    EXPECT_EQ(Lonely::Instance(), nullptr);
    int warnings = 0;
    for (const auto& line : engine::Log::Lines())
        if (line.text == "[Singleton] Instance 'Scripts.Controller.Lonely' already destroyed. Returning null.") ++warnings;
    // Each refused call warns, not just the first one. The log was cleared before the two calls,
    // so nothing earlier is counted.
    EXPECT_EQ(warnings, 2);
}

TEST_F(EventsTest, SingletonFindsAComponentAlreadyInTheScene) {
    auto& placed = scene.CreateObject("Placed").AddComponent<Lonely>();
    EXPECT_EQ(Lonely::Instance(), &placed);
}

}  // namespace
