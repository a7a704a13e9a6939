/*
 * Exercises the engine's scene by building small object trees, advancing them with frames of 1/60
 * s and comparing what the components recorded. Probe is the main instrument: its callbacks append
 * tagged strings to a vector owned by the test, so both the presence and the order of calls can be
 * asserted. The SceneTest fixture supplies that vector and a scene that is current while a test
 * body runs. Timing tests count callbacks over a known number of frames instead, and the closing
 * layout test reads rectangles from a scene of its own without running a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Scene.h"

namespace {

using engine::GameObject;
using engine::Scene;

// Records every lifecycle call it receives, in order, into a shared journal.
class Probe : public engine::Component {
public:
    // Keeps a reference to the journal, not a copy, so the vector must outlive the probe. The tag
    // tells several probes apart in one journal: tag "a" yields entries such as "a.Update".
    explicit Probe(std::vector<std::string>& journal, std::string tag = "p") : journal_(journal), tag_(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

private:
    void Note(const std::string& what) { journal_.push_back(tag_ + "." + what); }
    std::vector<std::string>& journal_;
    std::string tag_;
};

// Members are destroyed in reverse order of declaration, so the scene goes before the journal;
// swapping the two would leave probes writing OnDestroy into a dead vector.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { Scene::SetCurrent(&scene); }
    // Runs before the fixture's members are destroyed, so the current-scene pointer is cleared
    // while the scene still exists.
    void TearDown() override { Scene::SetCurrent(nullptr); }
    std::vector<std::string> journal;  // outlives the scene: probes write to it while it is torn down
    Scene scene;
};

TEST_F(SceneTest, LiveObjectRunsAwakeEnableThenStartBeforeFirstUpdate) {
    auto& o = scene.CreateObject("A");
    o.AddComponent<Probe>(journal);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    scene.Frame(1 / 60.f);
    scene.Frame(1 / 60.f);
    // Two frames add one Start and two Updates: Start belongs to the first frame only.
    EXPECT_EQ(journal, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.Update"}));
}

// Starts once an object shows after frames of nothing to start, and what a Start adds starts
// in its turn.
class Spawner : public engine::Component {
public:
    explicit Spawner(std::vector<std::string>& journal) : journal_(journal) {}
    // Adds a component from inside a Start call, so the scene gains something new to start while
    // it is already starting others.
    void Start() override { gameObject().AddComponent<Probe>(journal_, "spawned"); }

private:
    std::vector<std::string>& journal_;
};

TEST_F(SceneTest, ComponentsShownOrAddedLaterStartBeforeTheirFirstUpdate) {
    auto& hidden = scene.CreateObject("Hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Probe>(journal, "late");
    for (int i = 0; i < 3; ++i) scene.Frame(1 / 60.f);
    // An empty journal shows that even Awake is held back while the object is inactive, not just
    // Start and Update.
    EXPECT_TRUE(journal.empty());
    hidden.SetActive(true);
    scene.Frame(1 / 60.f);
    EXPECT_EQ(journal, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.Update"}));

    journal.clear();
    scene.CreateObject("Spawner").AddComponent<Spawner>(journal);
    scene.Frame(1 / 60.f);
    scene.Frame(1 / 60.f);
    const auto spawnedStart = std::find(journal.begin(), journal.end(), "spawned.Start");
    // Fatal on failure, because the lines below do arithmetic on this iterator.
    ASSERT_NE(spawnedStart, journal.end());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "spawned.Start"), 1);
    EXPECT_LT(spawnedStart - journal.begin(),
              std::find(journal.begin(), journal.end(), "spawned.Update") - journal.begin());
}

TEST_F(SceneTest, StagedTreeWaitsForCommitAndSkipsInactiveObjects) {
    auto staged = scene.Stage("Root");
    staged->AddComponent<Probe>(journal, "root");
    auto child = scene.Stage("Hidden");
    child->SetActive(false);
    child->AddComponent<Probe>(journal, "hidden");
    // Ownership of the child passes to the staged parent here, so the test reaches it afterwards
    // through root.Find.
    Scene::AdoptStaged(*staged, std::move(child));
    EXPECT_TRUE(journal.empty());
    auto& root = scene.Commit(std::move(staged));
    EXPECT_EQ(journal, (std::vector<std::string>{"root.Awake", "root.OnEnable"}));
    // The hidden child missed Awake and OnEnable at commit; its first activation delivers them,
    // with OnEnable last.
    root.Find("Hidden")->SetActive(true);
    EXPECT_EQ(journal.back(), "hidden.OnEnable");
    // The scene looks up a slash-separated path from its top, while an object's Find takes a name
    // relative to itself; both must give the same object.
    EXPECT_EQ(scene.Find("Root/Hidden"), root.Find("Hidden"));
}

TEST_F(SceneTest, DeactivatingAParentDisablesChildrenAndStopsTheirRoutines) {
    auto& parent = scene.CreateObject("Parent");
    auto& child = scene.CreateObject("Child", &parent);
    auto& probe = child.AddComponent<Probe>(journal);
    int fired = 0;
    probe.StartRoutine(0.5f, [&] { ++fired; });
    parent.SetActive(false);
    EXPECT_EQ(journal.back(), "p.OnDisable");
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    // 60 frames make one second, twice the 0.5 s wait, so a routine that had merely been paused
    // would have fired by now.
    for (int i = 0; i < 60; ++i) scene.Frame(1 / 60.f);
    EXPECT_EQ(fired, 0) << "a routine stops for good when its object is deactivated";
}

TEST_F(SceneTest, RoutineWaitsScaledGameTime) {
    auto& probe = scene.CreateObject("A").AddComponent<Probe>(journal);
    int fired = 0;
    probe.StartRoutine(1.0f, [&] { ++fired; });
    // At half speed, 100 frames are 1.67 s of real time but 0.83 s of game time, short of the 1 s
    // wait. The next 30 bring game time to about 1.08 s, and the routine fires once.
    scene.time().SetTimeScale(0.5f);
    for (int i = 0; i < 100; ++i) scene.Frame(1 / 60.f);
    EXPECT_EQ(fired, 0);
    for (int i = 0; i < 30; ++i) scene.Frame(1 / 60.f);
    EXPECT_EQ(fired, 1);
}

TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrame) {
    auto& a = scene.CreateObject("A");
    a.AddComponent<Probe>(journal, "a");
    auto& b = scene.CreateObject("B", &a);
    b.AddComponent<Probe>(journal, "b");
    scene.Destroy(a);
    EXPECT_EQ(scene.Find("A"), nullptr) << "a destroyed object is no longer found";
    EXPECT_EQ(a.parent(), &scene.root()) << "but it stays in the tree until the frame ends";
    EXPECT_TRUE(a.destroyed());
    // Taken before the frame because the reference b must not be used once the object is gone; the
    // token can still be asked whether it expired.
    auto token = b.lifetime();
    scene.Frame(1 / 60.f);
    EXPECT_EQ(scene.Find("A"), nullptr);
    EXPECT_TRUE(token.expired());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "b.OnDestroy"), journal.end());
    // The frame that removes the object must not update it first.
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "a.Update"), journal.end());
}

TEST_F(SceneTest, ApplicationNoticesReachOnlyLiveComponents) {
    scene.CreateObject("On").AddComponent<Probe>(journal, "on");
    auto& off = scene.CreateObject("Off");
    off.AddComponent<Probe>(journal, "off");
    off.SetActive(false);
    // Drops the entries made by setup, so the exact comparison below sees only the pause notices.
    journal.clear();
    scene.SendPause(true);
    scene.SendPause(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"on.Pause", "on.Resume"}));
}

TEST_F(SceneTest, FixedStepRunsAtFiftyPerSecond) {
    struct Counter : engine::Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto& c = scene.CreateObject("A").AddComponent<Counter>();
    for (int i = 0; i < 60; ++i) scene.Frame(1 / 60.f);
    // 60 frames of 1/60 s add up to one second, hence 50 steps; the tolerance of one absorbs float
    // rounding at the last step boundary.
    EXPECT_NEAR(c.steps, 50, 1);
}

// The per-frame walks keep only the components with their own Update: the others drop out
// after their first frame, and that must not drop one that was merely inactive, or reorder the
// rest.
TEST_F(SceneTest, UpdatesKeepTheirOrderWhileComponentsWithoutOneLeaveTheWalk) {
    struct Quiet : engine::Component {};
    auto& a = scene.CreateObject("A");
    a.AddComponent<Probe>(journal, "a");
    scene.CreateObject("Q").AddComponent<Quiet>();
    auto& c = scene.CreateObject("C");
    c.AddComponent<Probe>(journal, "c");
    // Inactive during the first frame, which is when Quiet leaves the walk, so C has to survive
    // that clean-up without having started.
    c.SetActive(false);
    scene.Frame(1 / 60.f);
    c.SetActive(true);
    scene.CreateObject("D").AddComponent<Probe>(journal, "d");
    journal.clear();
    scene.Frame(1 / 60.f);
    scene.Frame(1 / 60.f);
    // C comes before D because it was added earlier, although both get their first Update in the
    // same frame.
    const std::vector<std::string> updates{"a.Update", "c.Update", "d.Update"};
    std::vector<std::string> seen;
    // Filtering is needed because the first of these frames also records c.Start and d.Start.
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(seen),
                 [](const std::string& line) { return line.ends_with(".Update"); });
    std::vector<std::string> twice = updates;
    twice.insert(twice.end(), updates.begin(), updates.end());
    EXPECT_EQ(seen, twice);
}

// Finding components by class answers what a walk of the tree answers (inactive objects
// included), for a class and its subclasses, and forgets a destroyed object at once; a staged
// tree joins when it is committed. A lookup that stops at the first match still finds the first
// in the tree's order.
TEST_F(SceneTest, ComponentsFoundByClassAreThoseAWalkOfTheTreeFinds) {
    struct Base : engine::Component {};
    struct Derived : Base {};
    struct Other : engine::Component {};
    // Compares results as sets: ordering by address removes any dependence on the order in which
    // the lookup returns them.
    auto sorted = [](std::vector<Base*> list) {
        std::sort(list.begin(), list.end());
        return list;
    };
    auto& a = scene.CreateObject("A");
    auto& first = a.AddComponent<Derived>();
    a.AddComponent<Other>();
    auto& b = scene.CreateObject("B", &a);
    auto& second = b.AddComponent<Base>();
    auto& hidden = scene.CreateObject("Hidden");
    auto& third = hidden.AddComponent<Derived>();
    hidden.SetActive(false);
    auto staged = scene.Stage("Staged");
    auto& fourth = staged->AddComponent<Base>();

    const std::vector<Base*> live{&first, &second, &third};
    // The fourth component is absent because its tree is still staged, while the third counts
    // although its object is inactive.
    EXPECT_EQ(sorted(scene.FindObjectsOfType<Base>()), sorted(live));
    EXPECT_EQ(sorted(scene.FindObjectsOfType<Base>()), sorted(scene.root().GetComponentsInChildren<Base>(true)));
    // First and third; the second is a plain Base and does not match the subclass.
    EXPECT_EQ(scene.FindObjectsOfType<Derived>().size(), 2u);
    EXPECT_EQ(scene.FindObjectOfType<Base>(), &first);
    // B has no Other of its own, so the search has to climb to A.
    EXPECT_EQ(b.GetComponentInParent<Other>(), a.GetComponent<Other>());

    scene.Commit(std::move(staged), &b);
    EXPECT_EQ(sorted(scene.FindObjectsOfType<Base>()), sorted({&first, &second, &third, &fourth}));
    scene.Destroy(a);  // with its child B and the committed tree under it
    EXPECT_EQ(scene.FindObjectsOfType<Base>(), std::vector<Base*>{&third});
    // Destroy has already removed the matches from lookups; the frame then frees the objects. From
    // here on only third may be used, as the other references dangle.
    scene.Frame(1 / 60.f);
    EXPECT_EQ(scene.FindObjectsOfType<Base>(), std::vector<Base*>{&third});
    EXPECT_TRUE(scene.FindObjectsOfType<Other>().empty());
    EXPECT_EQ(scene.FindObjectOfType<Base>(), &third);
}

// The walk lists hold only live components, so a component shown or hidden during a walk moves
// the walk along: still each live component in the order they joined, once, as a walk over every
// component would visit them.
TEST_F(SceneTest, AnUpdateThatShowsOrHidesOthersLeavesTheWalkInOrder) {
    struct Switch : engine::Component {
        std::vector<std::string>* journal = nullptr;
        std::function<void()> action;
        void Update() override {
            // Logged before the action runs, so b's entry is present even when the action hides b
            // itself.
            journal->push_back("b.Update");
            // The exchange empties the member before the call, so the action runs once and later
            // Updates find nothing to do.
            if (action) std::exchange(action, nullptr)();
        }
    };
    struct Case {
        const char* name;
        const char* target;  // the object b shows or hides
        bool show;
        std::vector<std::string> updates;
    };
    // Components join in the order a, b, c, d, and the action runs during b's turn. Hiding D
    // removes a turn still to come, while hiding A changes nothing this frame because a has
    // already run. Showing D lets it run in the same frame, but showing A comes too late, so a is
    // missing from that list.
    const Case cases[] = {
        {"hides a later one", "D", false, {"a.Update", "b.Update", "c.Update"}},
        {"hides itself", "B", false, {"a.Update", "b.Update", "c.Update", "d.Update"}},
        {"hides an earlier one", "A", false, {"a.Update", "b.Update", "c.Update", "d.Update"}},
        {"shows a later one", "D", true, {"a.Update", "b.Update", "c.Update", "d.Update"}},
        {"shows an earlier one", "A", true, {"b.Update", "c.Update", "d.Update"}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        std::vector<std::string> log;  // outlives the scene, as the fixture's journal
        Scene s;
        Scene::SetCurrent(&s);
        auto& a = s.CreateObject("A");
        a.AddComponent<Probe>(log, "a");
        auto& b = s.CreateObject("B").AddComponent<Switch>();
        b.journal = &log;
        s.CreateObject("C").AddComponent<Probe>(log, "c");
        s.CreateObject("D").AddComponent<Probe>(log, "d");
        s.Frame(1 / 60.f);  // all started
        GameObject* target = s.Find(t.target);
        // For the "shows" cases the target is hidden only after it has started, so the measured
        // frame tests the walk and not a first Start.
        if (t.show) target->SetActive(false);
        // Copies the pointer and the flag, so the stored action does not depend on the loop's
        // variables.
        b.action = [target, show = t.show] { target->SetActive(show); };
        log.clear();
        s.Frame(1 / 60.f);
        std::vector<std::string> seen;
        std::copy_if(log.begin(), log.end(), std::back_inserter(seen),
                     [](const std::string& line) { return line.ends_with(".Update"); });
        EXPECT_EQ(seen, t.updates);
        // Makes the fixture's scene current again before s is destroyed at the end of the
        // iteration.
        Scene::SetCurrent(&scene);
    }
}

TEST(RectTransformTest, StretchedChildFillsParentAndWorldRectFollowsScale) {
    Scene scene;
    auto& panel = scene.CreateObject("Panel");
    panel.rect.sizeDelta = {400, 200};
    panel.rect.anchoredPosition = {0, 0};
    auto& child = scene.CreateObject("Fill", &panel);
    // Anchors at 0 and 1 span the whole parent, and a zero sizeDelta adds nothing, so the child is
    // as wide as the panel: 400.
    child.rect.anchorMin = {0, 0};
    child.rect.anchorMax = {1, 1};
    child.rect.sizeDelta = {0, 0};
    engine::Rect r = child.WorldRect();
    EXPECT_FLOAT_EQ(r.width, 400);
    // The panel is centred on x = 540, so its left edge lies half its width away, at 340.
    EXPECT_FLOAT_EQ(r.x, 540 - 200);
    panel.rect.SetUniformScale(0.5f);
    // The rectangle is a value computed at the time of the call, so it must be fetched again after
    // scaling. The width halves from 400 to 200 while the centre stays at (540, 960).
    r = child.WorldRect();
    EXPECT_FLOAT_EQ(r.width, 200);
    EXPECT_FLOAT_EQ(r.center().x, 540);
    EXPECT_FLOAT_EQ(r.center().y, 960);
}

}  // namespace
