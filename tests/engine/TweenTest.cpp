/*
 * Checks the tween library: easing curves, single tweens, sequences of tweens, and the manager
 * that advances them. A tween made through the Tweens helpers registers with the installed
 * manager, which moves it on each Update; appending it to a sequence hands that job to the
 * sequence. The fixtures install a manager of their own, so time passes only when a test calls
 * Run, Update or Goto. Tests then compare the animated value and the callback counts with figures
 * worked out by hand, mostly at quarter-second steps that floats represent exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Vec2.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

constexpr float kStep = 0.25f;  // a binary fraction, so frame times add up exactly

// A manager of the test's own, installed so that the Tweens helpers register with it.
class TweenFixture : public ::testing::Test {
protected:
    // The manager in force is remembered before this one replaces it. The destructor puts it back
    // while the fixture's own manager still exists, as members are destroyed after the destructor
    // body.
    TweenFixture() : previous_(&TweenManager::Current()) { TweenManager::Install(&manager); }
    ~TweenFixture() override { TweenManager::Install(previous_); }

    // Turns a time span into whole frames: Run(0.75f) makes 3 updates of 0.25 s. Rounding keeps a
    // span such as s.time - now from losing a frame to float error, but a span that is no multiple
    // of the step is not covered exactly.
    void Run(float seconds, float step = kStep) {
        const int frames = static_cast<int>(std::lround(seconds / step));
        for (int i = 0; i < frames; ++i) manager.Update(step);
    }

    // The returned setter captures the fixture and writes to value, so tweens that use it at the
    // same time overwrite each other.
    std::function<void(float)> SetValue() {
        return [this](float v) { value = v; };
    }

    TweenManager manager;
    float value = 0;

private:
    TweenManager* previous_;
};

void ExpectVec2(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(Vec2Test, ArithmeticAndLength) {
    const Vec2 a{3, 4};
    const Vec2 b{1, -2};
    EXPECT_EQ(a + b, (Vec2{4, 2}));
    EXPECT_EQ(a - b, (Vec2{2, 6}));
    EXPECT_EQ(a * 2.0f, (Vec2{6, 8}));
    EXPECT_FLOAT_EQ(a.length(), 5.0f);
    EXPECT_FLOAT_EQ(Vec2{}.length(), 0.0f);
}

struct EaseCase {
    Ease ease;
    float quarter;
    float half;
    float threeQuarters;
};

// Expected values follow from the curve formulas. OutCubic at a quarter is 1 - 0.75^3 = 0.578125,
// InOutQuad is 2 * 0.25^2 = 0.125, and InOutCubic is 4 * 0.25^3 = 0.0625.
const EaseCase kEaseCases[] = {
    {Ease::Linear, 0.25f, 0.5f, 0.75f},
    {Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
    {Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
    {Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
    {Ease::OutCubic, 0.578125f, 0.875f, 0.984375f},
    {Ease::InOutCubic, 0.0625f, 0.5f, 0.9375f},
};

TEST(EaseTest, HitsEndpointsAndKnownPoints) {
    for (const EaseCase& c : kEaseCases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 0.25f), c.quarter);
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 0.5f), c.half);
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 0.75f), c.threeQuarters);
        // Input outside 0 to 1 is clamped to the nearer end, so overshooting time cannot push a
        // value past its target.
        EXPECT_FLOAT_EQ(Evaluate(c.ease, -0.5f), 0.0f);
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 1.5f), 1.0f);
    }
}

TEST(EaseTest, NeverRunsBackwards) {
    for (const EaseCase& c : kEaseCases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        float previous = 0;
        // Steps of 1/256 are exact in binary and end precisely on 1, so the whole range is covered
        // without drift.
        for (int i = 1; i <= 256; ++i) {
            const float now = Evaluate(c.ease, static_cast<float>(i) / 256.0f);
            EXPECT_GE(now, previous);
            previous = now;
        }
    }
}

using TweenTest = TweenFixture;

TEST_F(TweenTest, WaitsOutItsDelayThenStartsFromTheCurrentValue) {
    value = 10;
    int updates = 0;
    int completions = 0;
    // The getter matters here: no start is given, so the tween has to read value itself, and the
    // test pins down when it does so.
    auto tween = Tweens::To([this] { return value; }, SetValue(), 20, 1);
    tween->SetDelay(0.5f).SetEase(Ease::Linear).OnUpdate([&] { ++updates; }).OnComplete([&] {
        ++completions;
    });

    manager.Update(0.25f);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(updates, 0);
    EXPECT_TRUE(tween->IsPlaying());

    value = 12;            // moved while the tween waits: it must start from here
    // Of this 0.5 s frame, 0.25 s ends the delay and 0.25 s goes into the tween. Linear from 12 to
    // 20 gives 12 + 8 * 0.25 = 14.
    manager.Update(0.5f);  // a quarter second of delay left, the rest carries into the tween
    EXPECT_FLOAT_EQ(tween->StartValue(), 12);
    EXPECT_FLOAT_EQ(tween->Elapsed(), 0.25f);
    EXPECT_FLOAT_EQ(value, 14);
    EXPECT_EQ(updates, 1);

    // Elapsed reaches 0.25 + 0.75 = 1 s, the full duration. The tween completes and leaves the
    // manager within this same update, so the later frame adds no callback.
    manager.Update(0.75f);
    EXPECT_FLOAT_EQ(value, 20);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(tween->IsComplete());
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(manager.ActiveCount(), 0);

    manager.Update(0.25f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(updates, 2);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    auto tween = Tweens::FromTo(SetValue(), 0, 100, 1);
    EXPECT_EQ(tween->GetEase(), Ease::OutQuad);
    manager.Update(0.5f);
    // Half-way through, out-quad has covered 1 - 0.5^2 = 0.75 of the distance, hence 75 and not
    // 50.
    EXPECT_FLOAT_EQ(value, 75);
}

TEST_F(TweenTest, FromSetsTheStartAndOptionallyAppliesItAtOnce) {
    struct Case {
        bool applyNow;
        float before;
        float afterQuarter;
    };
    // Both rows end at 60 * 0.25 = 15, since From sets the start either way. They differ only
    // before the first update: with applyNow false, value keeps its 33 until the tween runs.
    for (const Case& c : {Case{true, 0, 15}, Case{false, 33, 15}}) {
        SCOPED_TRACE(c.applyNow);
        value = 33;
        auto tween = Tweens::To([this] { return value; }, SetValue(), 60, 1);
        tween->From(0, c.applyNow).SetEase(Ease::Linear);
        EXPECT_FLOAT_EQ(value, c.before);
        manager.Update(0.25f);
        EXPECT_FLOAT_EQ(value, c.afterQuarter);
        // Ends the tween before the next row, which would otherwise share value with one that is
        // still running.
        tween->Kill();
    }
}

TEST_F(TweenTest, MovesA2DPositionFromWhereItRests) {
    Vec2 position{10, 20};
    auto tween = Tweens::To([&] { return position; }, [&](Vec2 p) { position = p; }, Vec2{110, -80}, 2);
    tween->SetEase(Ease::Linear);
    // A quarter of the 2 s has passed: x goes 10 + 100 * 0.25 = 35 and y goes 20 - 100 * 0.25 =
    // -5.
    manager.Update(0.5f);
    ExpectVec2(position, {35, -5});
    manager.Update(1.5f);
    ExpectVec2(position, {110, -80});
    EXPECT_FALSE(tween->IsActive());
}

TEST_F(TweenTest, EndlessYoyoOscillatesAndNeverCompletes) {
    int completions = 0;
    auto tween = Tweens::FromTo(SetValue(), 0.3f, 0.7f, 3);
    tween->SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutQuad).OnComplete([&] { ++completions; });
    // Passing true counts all loops, which is infinite for a loop count of -1. Passing false gives
    // the length of one pass.
    EXPECT_TRUE(std::isinf(tween->Duration(true)));
    EXPECT_FLOAT_EQ(tween->Duration(false), 3);

    struct Sample {
        float time;
        float value;
        int completedLoops;
    };
    float now = 0;
    // Odd passes run backwards. At 3.75 s the tween is 0.75 s into the way back, so it sits at
    // 2.25 / 3 = 0.75 of the curve, where InOutQuad gives 0.875 and the value is 0.3 + 0.4 * 0.875
    // = 0.65. At 61.5 s, 20 passes are done, so it is half-way through a forward one.
    for (const Sample& s : {Sample{1.5f, 0.5f, 0}, Sample{3, 0.7f, 1}, Sample{3.75f, 0.65f, 1},
                            Sample{4.5f, 0.5f, 1}, Sample{6, 0.3f, 2}, Sample{61.5f, 0.5f, 20}}) {
        Run(s.time - now);
        now = s.time;
        SCOPED_TRACE(s.time);
        EXPECT_NEAR(value, s.value, 1e-5f);
        EXPECT_EQ(tween->CompletedLoops(), s.completedLoops);
    }
    // An endless tween has no end to jump to, so Complete leaves it active. Kill(true) does stop
    // it, but still without running the completion action.
    tween->Complete();
    EXPECT_TRUE(tween->IsActive());
    tween->Kill(true);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, YoyoMirrorsTheEaseOnTheWayBack) {
    for (const bool nested : {false, true}) {
        SCOPED_TRACE(nested);
        value = 0;
        auto tween = Tweens::FromTo(SetValue(), 0, 100, 1);
        tween->SetEase(Ease::InOutCubic);
        // The handle that carries the loops: the tween itself in the first round, and in the
        // second a sequence that wraps it. Both must produce the same values.
        TweenHandle looped = tween;
        if (nested) {
            auto sequence = Sequence::Create();
            sequence->Append(tween);
            looped = sequence;
        }
        looped->SetLoops(2, LoopType::Yoyo);
        Run(0.25f);
        // InOutCubic gives 0.0625 at a quarter and 0.9375 at three quarters. The samples fall at
        // 0.25, 0.75, 1.25 and 1.75 s, so the way back passes the same two points in reverse order
        // before it ends on 0.
        EXPECT_FLOAT_EQ(value, 6.25f);
        Run(0.5f);
        EXPECT_FLOAT_EQ(value, 93.75f);
        Run(0.5f);
        EXPECT_FLOAT_EQ(value, 93.75f);
        Run(0.5f);
        EXPECT_FLOAT_EQ(value, 6.25f);
        Run(0.25f);
        EXPECT_FLOAT_EQ(value, 0);
        EXPECT_FALSE(looped->IsActive());
    }
}

TEST_F(TweenTest, KillStopsItWithOrWithoutCompleting) {
    struct Case {
        bool complete;
        int completions;
        float value;
    };
    for (const Case& c : {Case{false, 0, 50}, Case{true, 1, 100}}) {
        SCOPED_TRACE(c.complete);
        int completions = 0;
        int kills = 0;
        auto tween = Tweens::FromTo(SetValue(), 0, 100, 1);
        tween->SetEase(Ease::Linear).OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
        manager.Update(0.5f);
        tween->Kill(c.complete);
        // The second call must do nothing: the kill action and the completion count are checked to
        // have run no more than once.
        tween->Kill(c.complete);
        EXPECT_EQ(completions, c.completions);
        EXPECT_EQ(kills, 1);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_FALSE(tween->IsActive());
        manager.Update(0.25f);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_EQ(completions, c.completions);
    }
}

TEST_F(TweenTest, SafeModeKillsQuietlyOnceTheTargetIsGone) {
    for (const bool viaGoto : {false, true}) {
        SCOPED_TRACE(viaGoto);
        // Stands for the object being animated. The tween must not keep it alive, since the reset
        // below drops the test's own reference and the target has to count as gone from then on.
        auto token = std::make_shared<int>(0);
        int callbacks = 0;
        auto tween = Tweens::FromTo(SetValue(), 0, 100, 1);
        tween->SetEase(Ease::Linear).SetTarget(token);
        tween->OnUpdate([&] { ++callbacks; }).OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
        manager.Update(0.25f);
        ASSERT_EQ(callbacks, 1);

        token.reset();
        // The check for a missing target has to hold on both ways of moving a tween: a jump made
        // by the caller and an ordinary frame of the manager.
        if (viaGoto) {
            tween->Goto(1, true);
        } else {
            manager.Update(0.25f);
        }
        // Not even the kill action runs, as callbacks might use the object that is gone. The value
        // stays at 100 * 0.25 = 25 from the last frame while the target lived.
        EXPECT_EQ(callbacks, 1);
        EXPECT_FLOAT_EQ(value, 25);
        EXPECT_FALSE(tween->IsActive());
        EXPECT_FALSE(tween->IsComplete());
        EXPECT_EQ(manager.ActiveCount(), 0);
    }
}

TEST_F(TweenTest, DelayIsATimerForItsCompletionAction) {
    int fired = 0;
    // The returned handle is dropped at once. The manager keeps the timer alive until it fires.
    Tweens::Delay(1)->OnComplete([&] { ++fired; });
    Run(0.75f);
    EXPECT_EQ(fired, 0);
    Run(0.25f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(manager.ActiveCount(), 0);
}

// A round trip along two legs: out along x, then up, then back the same way.
class SequenceTest : public TweenFixture {
protected:
    // Builds two linear legs of 1 s each, played twice, so one pass lasts 2 s and the whole run 4
    // s. The legs have no fixed start: each reads position when the playhead first reaches it,
    // which lets the second begin where the first ended. The counters belong to the fixture, so a
    // test that calls this twice must reset those it checks.
    std::shared_ptr<Sequence> TwoLegs(LoopType loopType = LoopType::Yoyo) {
        auto sequence = Sequence::Create();
        for (int leg = 0; leg < 2; ++leg) {
            auto tween =
                Tweens::To([this] { return position; }, [this](Vec2 p) { position = p; }, kCorners[leg], 1);
            tween->SetEase(Ease::Linear).OnUpdate([this, leg] { ++legUpdates[leg]; });
            sequence->Append(tween);
        }
        sequence->SetLoops(2, loopType);
        sequence->OnUpdate([this] {
            ++sequenceUpdates;
            seenBySequence = position;
        });
        sequence->OnComplete([this] { ++completions; });
        return sequence;
    }

    static constexpr Vec2 kCorners[2] = {{100, 0}, {100, 100}};
    Vec2 position;
    // Starts at a point off the path, so a missing sequence update cannot pass for a correct
    // position.
    Vec2 seenBySequence{-1, -1};
    int legUpdates[2] = {0, 0};
    int sequenceUpdates = 0;
    int completions = 0;
};

TEST_F(SequenceTest, YoyoRoundTripGoesBackTheSameWay) {
    auto sequence = TwoLegs();
    EXPECT_FLOAT_EQ(sequence->Duration(false), 2);
    EXPECT_FLOAT_EQ(sequence->Duration(true), 4);

    struct Sample {
        float time;
        Vec2 position;
        int completedLoops;
        float elapsedInLoop;
    };
    float now = 0;
    // At exactly 2 s the first loop counts as completed and the time within the loop is back to 0.
    // At 2.5 s the playhead is half a second into the way back, on the second leg, hence (100,
    // 50).
    for (const Sample& s :
         {Sample{0.5f, {50, 0}, 0, 0.5f}, Sample{1.5f, {100, 50}, 0, 1.5f}, Sample{2, {100, 100}, 1, 0},
          Sample{2.5f, {100, 50}, 1, 0.5f}, Sample{3.5f, {50, 0}, 1, 1.5f}}) {
        Run(s.time - now);
        now = s.time;
        SCOPED_TRACE(s.time);
        ExpectVec2(position, s.position);
        ExpectVec2(seenBySequence, s.position);
        EXPECT_EQ(sequence->CompletedLoops(), s.completedLoops);
        EXPECT_FLOAT_EQ(sequence->Elapsed(false), s.elapsedInLoop);
        EXPECT_FLOAT_EQ(sequence->Elapsed(true), s.time);
        EXPECT_FLOAT_EQ(sequence->ElapsedPercentage(), s.time / 4);
        EXPECT_EQ(completions, 0);
    }
    Run(0.5f);
    ExpectVec2(position, {0, 0});
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(sequence->CompletedLoops(), 2);
    // After the last loop the elapsed time stays at the full 2 s instead of wrapping to 0 as it
    // did between the loops.
    EXPECT_FLOAT_EQ(sequence->Elapsed(false), 2);
    // Four seconds at 0.25 s per frame make 16 frames, with one sequence update in each.
    EXPECT_EQ(sequenceUpdates, 16);
    // Each leg updates on every frame that moves it, both ways; the second leg also once when
    // the playhead first reaches it (that is when it takes the first leg's end as its start).
    EXPECT_EQ(legUpdates[0], 8);
    // Four frames on the way out, four on the way back, and the one on first contact at 1 s.
    EXPECT_EQ(legUpdates[1], 9);
    EXPECT_FALSE(sequence->IsActive());
}

TEST_F(SequenceTest, GotoTheMiddleRunsUpdatesForTheNewPosition) {
    auto sequence = TwoLegs();
    // The jump covers the whole first pass and 0.5 s of the way back. Both legs must be run on the
    // way, so that the second one takes (100, 0) as its start, yet the sequence reports a single
    // update.
    sequence->Goto(2.5f, true);
    ExpectVec2(position, {100, 50});
    EXPECT_EQ(sequenceUpdates, 1);
    EXPECT_GE(legUpdates[0], 1);
    EXPECT_GE(legUpdates[1], 1);
    EXPECT_EQ(sequence->CompletedLoops(), 1);
    EXPECT_FLOAT_EQ(sequence->Elapsed(false), 0.5f);
    EXPECT_TRUE(sequence->IsPlaying());

    // From 2.5 s this goes on to 3 s, the corner between the legs, and the next second brings it
    // back to the origin at 4 s.
    Run(0.5f);
    ExpectVec2(position, {100, 0});
    Run(1.0f);
    ExpectVec2(position, {0, 0});
    EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, GotoWithoutPlayHoldsThePosition) {
    auto sequence = TwoLegs();
    // With false the sequence moves to 1.5 s and stays paused there, so the second of frames below
    // changes nothing until Play.
    sequence->Goto(1.5f, false);
    EXPECT_FALSE(sequence->IsPlaying());
    Run(1);
    ExpectVec2(position, {100, 50});
    sequence->Play();
    Run(0.5f);
    ExpectVec2(position, {100, 100});
}

TEST_F(SequenceTest, GotoAtOrPastTheEndCompletesInsideTheCall) {
    // 4 s is the exact end and 10 s lies well beyond it. Both finish the sequence at its yoyo end,
    // the origin, and the completion action has run by the time Goto returns.
    for (const float target : {4.0f, 10.0f}) {
        SCOPED_TRACE(target);
        completions = 0;
        position = {};
        auto sequence = TwoLegs();
        sequence->Goto(target, true);
        EXPECT_EQ(completions, 1);
        ExpectVec2(position, {0, 0});
        EXPECT_TRUE(sequence->IsComplete());
        EXPECT_FALSE(sequence->IsActive());
        EXPECT_EQ(sequence->CompletedLoops(), 2);
        EXPECT_EQ(manager.ActiveCount(), 0);
        Run(1);
        // A finished sequence is no longer active, so a jump back to 1 s does not revive it or
        // complete it a second time.
        sequence->Goto(1, true);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(SequenceTest, CompletionActionCanStartTheNextLoop) {
    int loopsDone = 0;
    float carry = 1.5f;  // a saved position past the end: the first loop pays at once
    // The function captures itself and the counters by reference, and completion actions call it
    // again later, so it has to stay in scope until the last loop has finished.
    std::function<void()> startLoop = [&] {
        auto loop = Sequence::Create();
        auto leg = Tweens::FromTo(SetValue(), 0, 1, 1);
        leg->SetEase(Ease::Linear);
        loop->Append(leg);
        loop->OnComplete([&] {
            ++loopsDone;
            // Set before the nested call, which reads carry for its own Goto. The loop it starts
            // therefore opens at 0.25 s.
            carry = 0.25f;
            if (loopsDone < 3) startLoop();
        });
        loop->Goto(carry, true);
    };
    // Goto(1.5) runs past the 1 s loop, so it completes inside the call, and its completion action
    // starts the second loop at 0.25 s before startLoop returns. That is why one loop is done and
    // one is active here.
    startLoop();
    EXPECT_EQ(loopsDone, 1);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_EQ(manager.ActiveCount(), 1);

    // The second loop goes from 0.25 s to its end at 1 s and starts the third from inside the
    // manager's update. The same span finishes the third below, and loopsDone = 3 stops the chain.
    manager.Update(0.75f);
    EXPECT_EQ(loopsDone, 2);
    EXPECT_FLOAT_EQ(value, 0.25f);  // the loop started in this frame does not run in it as well
    EXPECT_EQ(manager.ActiveCount(), 1);

    manager.Update(0.75f);
    EXPECT_EQ(loopsDone, 3);
    EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(SequenceTest, KillWithoutCompletingPaysNothing) {
    int kills = 0;
    auto sequence = TwoLegs();
    sequence->OnKill([&] { ++kills; });
    Run(1.5f);
    sequence->Kill();
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(kills, 1);
    // Remembered so that the frames after the kill can be shown to add no updates. The position
    // stays where 1.5 s left it.
    const int updatesAtKill = sequenceUpdates;
    Run(3);
    ExpectVec2(position, {100, 50});
    EXPECT_EQ(sequenceUpdates, updatesAtKill);
    EXPECT_EQ(completions, 0);
}

TEST_F(SequenceTest, KillAllFromInsideAJumpStopsTheTimelineThere) {
    auto sequence = TwoLegs();
    // The action kills the very sequence that is running it, in the middle of a jump to 3 s.
    sequence->InsertCallback(0.5f, [this] { manager.KillAll(); });
    sequence->Goto(3, true);
    // The first leg, placed at 0, was taken to its end before the callback at 0.5 s came up, hence
    // (100, 0). After the kill the jump goes no further: the second leg, the sequence's update and
    // its completion are all skipped.
    ExpectVec2(position, {100, 0});
    EXPECT_EQ(legUpdates[1], 0);
    EXPECT_EQ(sequenceUpdates, 0);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(sequence->IsActive());
    Run(1);
    EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(SequenceTest, RestartLoopsReplayFromTheStart) {
    int starts = 0;
    auto sequence = TwoLegs(LoopType::Restart);
    // Placed at time 0, so it runs once at the beginning of every pass and counts the passes
    // started.
    sequence->InsertCallback(0, [&] { ++starts; });
    Run(1.5f);
    ExpectVec2(position, {100, 50});
    Run(0.75f);
    // At 2.25 s the second pass is 0.25 s old. The first leg replays from the start it took in the
    // first pass, the origin. Had it read the position afresh, it would have begun at (100, 100).
    ExpectVec2(position, {25, 0});
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(sequence->CompletedLoops(), 1);
    Run(1.75f);
    ExpectVec2(position, {100, 100});
    EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, RestartRewindsChildrenAndWaitsTheDelayAgain) {
    auto sequence = TwoLegs();
    sequence->SetDelay(0.5f);
    // The delay uses up 0.5 s of the 2 s, so the sequence stands at 1.5 s, half-way up the second
    // leg.
    Run(2);
    ExpectVec2(position, {100, 50});
    // Rewinding writes the children's start values at once, without waiting for a frame. The 0.5 s
    // delay then applies again, so movement shows only in the second half second.
    sequence->Restart();
    ExpectVec2(position, {0, 0});
    Run(0.5f);
    ExpectVec2(position, {0, 0});
    Run(0.5f);
    ExpectVec2(position, {50, 0});
}

TEST_F(SequenceTest, JoinInsertAndDelaysPlaceChildren) {
    float a = 0, b = 0, c = 0, d = 0;
    auto make = [](float& target, float duration) {
        // Captures a reference to the caller's variable, so a, b, c and d have to outlive the
        // sequence's last update.
        auto tween = Tweens::FromTo([&target](float v) { target = v; }, 0, 1, duration);
        tween->SetEase(Ease::Linear);
        return tween;
    };
    auto sequence = Sequence::Create();
    // a fills 0 to 1 s, b starts together with a and ends at 0.5 s, and c is placed at 2 s,
    // leaving a gap after a.
    sequence->Append(make(a, 1)).Join(make(b, 0.5f)).Insert(2, make(c, 1));
    auto delayed = make(d, 1);
    delayed->SetDelay(0.5f);
    // Append goes after the latest end so far, c's at 3 s. The child's own delay counts towards
    // its place, so d moves from 3.5 to 4.5 s, which is also the total duration.
    sequence->Append(delayed);
    EXPECT_FLOAT_EQ(sequence->Duration(), 4.5f);

    struct Sample {
        float time, a, b, c, d;
    };
    float now = 0;
    for (const Sample& s :
         {Sample{0.25f, 0.25f, 0.5f, 0, 0}, Sample{1.5f, 1, 1, 0, 0}, Sample{2.5f, 1, 1, 0.5f, 0},
          Sample{3.25f, 1, 1, 1, 0}, Sample{4, 1, 1, 1, 0.5f}}) {
        Run(s.time - now);
        now = s.time;
        SCOPED_TRACE(s.time);
        EXPECT_FLOAT_EQ(a, s.a);
        EXPECT_FLOAT_EQ(b, s.b);
        EXPECT_FLOAT_EQ(c, s.c);
        EXPECT_FLOAT_EQ(d, s.d);
    }
}

TEST_F(SequenceTest, IntervalAndCallbackRunInTimelineOrder) {
    float y = 33;
    float alpha = 0.2f;
    std::vector<std::string> log;
    auto sequence = Sequence::Create();
    auto rise = Tweens::To([&] { return y; }, [&](float v) { y = v; }, 60, 0.5f);
    // From writes the start at once by default, so y drops from 33 to 0 before any frame has run.
    rise->From(0);
    EXPECT_FLOAT_EQ(y, 0);
    sequence->Append(rise).AppendInterval(1).AppendCallback([&] { log.push_back("wait over"); });
    auto fade = Tweens::To([&] { return alpha; }, [&](float v) { alpha = v; }, 0, 0.25f);
    // Likewise applied now, although the fade begins only at 1.5 s. The value 1 therefore holds
    // all through the rise and the wait.
    fade->From(1);
    EXPECT_FLOAT_EQ(alpha, 1);
    fade->OnUpdate([&] {
        // Repeated updates in a row are logged once, so the log shows the order of events and not
        // the number of frames.
        if (log.empty() || log.back() != "fade") log.push_back("fade");
    });
    sequence->Append(fade).OnComplete([&] { log.push_back("hidden"); });
    // 0.5 s rise, 1 s wait and 0.25 s fade.
    EXPECT_FLOAT_EQ(sequence->Duration(), 1.75f);

    // The finer step puts a frame in the middle of the 0.25 s fade. The spans end at 0.5, 1.375,
    // 1.625 and 1.75 s, so the second stops just short of the callback at 1.5 s.
    Run(0.5f, 0.125f);
    EXPECT_FLOAT_EQ(y, 60);
    Run(0.875f, 0.125f);
    EXPECT_TRUE(log.empty());
    EXPECT_FLOAT_EQ(alpha, 1);
    Run(0.25f, 0.125f);
    EXPECT_FLOAT_EQ(alpha, 0.25f);  // half-way through the out-quad fade
    Run(0.125f, 0.125f);
    EXPECT_FLOAT_EQ(alpha, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"wait over", "fade", "hidden"}));
    EXPECT_FALSE(sequence->IsActive());
}

TEST_F(SequenceTest, ScalesUpPastOneThenSettles) {
    float scale = 0.6f;
    auto get = [&] { return scale; };
    auto set = [&](float v) { scale = v; };
    auto sequence = Sequence::Create();
    auto grow = Tweens::To(get, set, 1.1f, 0.15f);
    grow->From(0);
    // The second tween has no From, so adding it leaves scale at 0. It reads its start when the
    // playhead arrives, by which time the first has brought scale to 1.1.
    sequence->Append(grow).Append(Tweens::To(get, set, 1.0f, 0.075f));
    EXPECT_FLOAT_EQ(scale, 0);
    EXPECT_NEAR(sequence->Duration(), 0.225f, 1e-6f);

    sequence->Goto(0.075f, true);
    // Half-way through the 0.15 s growth, the default out-quad ease has covered 0.75 of the way to
    // 1.1, which is 0.825.
    EXPECT_NEAR(scale, 1.1f * 0.75f, 1e-5f);
    sequence->Goto(0.15f, true);
    EXPECT_NEAR(scale, 1.1f, 1e-5f);
    sequence->Goto(0.225f, true);
    EXPECT_FLOAT_EQ(scale, 1.0f);
    EXPECT_TRUE(sequence->IsComplete());
}

TEST_F(SequenceTest, ChildrenRunOnlyThroughTheirSequence) {
    auto sequence = TwoLegs();
    // The legs were made through the manager too, but once appended they are no longer counted
    // there. If the manager advanced them as well, they would move twice per frame and ignore the
    // sequence's pause.
    EXPECT_EQ(manager.ActiveCount(), 1);
    Run(0.5f);
    ExpectVec2(position, {50, 0});
    sequence->Pause();
    Run(1);
    ExpectVec2(position, {50, 0});
    sequence->Play();
    Run(0.25f);
    ExpectVec2(position, {75, 0});
}

using TweenManagerTest = TweenFixture;

TEST_F(TweenManagerTest, PauseAllFreezesAndRestartAllRepeatsTheDelay) {
    int shortCompletions = 0;
    auto tween = Tweens::FromTo(SetValue(), 0, 10, 1);
    tween->SetDelay(0.5f).SetEase(Ease::Linear);
    auto shortOne = Tweens::Delay(0.25f);
    shortOne->OnComplete([&] { ++shortCompletions; });
    // The first 0.5 s goes into the delay and the rest moves value to 5. The short timer finishes
    // at 0.25 s and leaves the manager, so RestartAll below does not bring it back and its count
    // stays at 1.
    Run(1);
    EXPECT_FLOAT_EQ(value, 5);

    manager.PauseAll();
    Run(1);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_FALSE(tween->IsPlaying());

    // Lifts the pause as well as rewinding, with value written back to 0 at once. After 0.75 s,
    // 0.5 s of which is delay again, value is at 2.5.
    manager.RestartAll();
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_TRUE(tween->IsPlaying());
    Run(0.25f);
    EXPECT_FLOAT_EQ(value, 0);
    Run(0.5f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    Run(0.75f);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_FALSE(shortOne->IsActive());
    EXPECT_EQ(shortCompletions, 1);
}

TEST_F(TweenManagerTest, ResumeAllPlaysOnOnlyWhatPauseAllStopped) {
    auto running = Tweens::FromTo(SetValue(), 0, 10, 1);
    running->SetEase(Ease::Linear);
    float other = 0;
    auto heldByTheGame = Tweens::FromTo([&](float v) { other = v; }, 0, 10, 1);
    heldByTheGame->SetEase(Ease::Linear);
    auto killedWhilePaused = Tweens::Delay(1);
    Run(0.25f);
    // Paused on its own before PauseAll. ResumeAll must leave it alone, so the manager has to tell
    // the tweens it stopped from those already paused.
    heldByTheGame->Pause();

    manager.PauseAll();
    Run(1);
    // Killed between the pause and the resume, so ResumeAll must not bring it back to life.
    killedWhilePaused->Kill();
    manager.ResumeAll();
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_TRUE(running->IsPlaying());
    EXPECT_FALSE(heldByTheGame->IsPlaying());
    EXPECT_FALSE(killedWhilePaused->IsActive());
    Run(0.5f);
    EXPECT_FLOAT_EQ(value, 7.5f);
    // Still where the single Pause left it, after the first 0.25 s.
    EXPECT_FLOAT_EQ(other, 2.5f);

    // A second resume without a pause changes nothing.
    heldByTheGame->Play();
    manager.PauseAll();
    manager.ResumeAll();
    manager.ResumeAll();
    EXPECT_TRUE(heldByTheGame->IsPlaying());
}

TEST_F(TweenManagerTest, CallbacksMayKillCompleteOrCreateTweens) {
    float ignored = 0;
    auto make = [&] { return Tweens::FromTo([&ignored](float v) { ignored = v; }, 0, 1, 1); };
    int laterUpdates = 0;
    int selfUpdates = 0;
    int completedByOther = 0;
    std::vector<std::shared_ptr<Tweener>> created;

    // The creation order matters: killer is updated before later, so killing it in the same frame
    // must keep later from updating at all.
    auto killer = make();
    auto later = make();
    auto self = make();
    auto completer = make();
    auto completed = make();
    auto creator = make();
    killer->OnUpdate([&] { later->Kill(); });
    later->OnUpdate([&] { ++laterUpdates; });
    // Captures self by value, so the tween's own action holds a reference to the tween. This cycle
    // would keep it alive for good if the action were not released once the tween has left.
    self->OnUpdate([&selfUpdates, self] {
        ++selfUpdates;
        self->Kill();
    });
    completer->OnUpdate([&] { completed->Complete(); });
    completed->OnComplete([&] { ++completedByOther; });
    creator->OnUpdate([&] {
        // Creates the batch only once, as this action runs again in the next update.
        if (!created.empty()) return;
        // Adding 64 tweens in the middle of an update puts the manager's own pass over its tweens
        // to the test while their number grows.
        for (int i = 0; i < 64; ++i) created.push_back(Tweens::FromTo(SetValue(), 7, 8, 1));
    });

    manager.Update(0.25f);
    EXPECT_EQ(laterUpdates, 0);
    EXPECT_FALSE(later->IsActive());
    EXPECT_EQ(selfUpdates, 1);
    EXPECT_FALSE(self->IsActive());
    EXPECT_EQ(self.use_count(), 1);  // its own update action held it; dropped once it left
    EXPECT_EQ(completedByOther, 1);
    EXPECT_FALSE(completed->IsActive());
    EXPECT_FLOAT_EQ(value, 7);  // the new tweens wait for the next frame
    // later, self and completed are gone. The three left from the first six are killer, completer
    // and creator.
    EXPECT_EQ(manager.ActiveCount(), 3 + 64);

    manager.Update(0.5f);
    EXPECT_EQ(selfUpdates, 1);
    EXPECT_EQ(completedByOther, 1);
    // The new tweens get their first 0.5 s here: out-quad gives 0.75 of the way from 7 to 8.
    EXPECT_FLOAT_EQ(value, 7.75f);
}

TEST_F(TweenManagerTest, KillAllRunsKillActionsWithoutCompleting) {
    int kills = 0;
    int completions = 0;
    for (int i = 0; i < 3; ++i) {
        Tweens::Delay(1)->OnKill([&] { ++kills; }).OnComplete([&] { ++completions; });
    }
    // The kill action runs for each timer, but being killed does not count as finishing, so no
    // completion action does.
    manager.KillAll();
    EXPECT_EQ(kills, 3);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(TweenManagerTest, CurrentIsTheInstalledManagerAndFallsBackWhenItGoes) {
    // With nothing installed, Current still returns a usable manager, and its address is kept to
    // recognise it later.
    TweenManager::Install(nullptr);
    TweenManager* const fallback = &TweenManager::Current();
    EXPECT_NE(fallback, &manager);
    // Declared outside the block so that the handle outlives the manager that drives the tween.
    TweenHandle orphan;
    int callbacks = 0;
    {
        TweenManager scene;
        TweenManager::Install(&scene);
        orphan = Tweens::Delay(1);
        orphan->OnKill([&] { ++callbacks; }).OnComplete([&] { ++callbacks; });
        EXPECT_EQ(scene.ActiveCount(), 1);
        EXPECT_EQ(manager.ActiveCount(), 0);
    }
    // The inner manager was destroyed while installed. Current goes back to the fallback and does
    // not point at the dead one, and the tween left behind turns inactive without running its kill
    // or completion action.
    EXPECT_EQ(&TweenManager::Current(), fallback);
    EXPECT_FALSE(orphan->IsActive());
    EXPECT_EQ(callbacks, 0);
    TweenManager::Install(&manager);
}

}  // namespace
}  // namespace engine
