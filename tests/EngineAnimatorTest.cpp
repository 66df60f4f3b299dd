// Animation states: normalised time, tracks, triggers and follow-up states.
#include "tests/EngineFixture.h"
#include <gtest/gtest.h>

#include <string>

#include "Engine/Animator.h"
#include "Engine/App.h"
#include "Engine/Log.h"
#include "Engine/Object.h"
#include "Engine/Scene.h"
#include "Engine/Time.h"

using namespace eng;

namespace {

// Plays small hand-made states on an Animator and checks its normalised time, its current state
// and what the tracks do to the object. Make builds the object through a prefab, so the states are
// in place when the component is enabled and the first one starts at once. Tests then pass frames
// of a chosen length and read the transform and opacity back. Pop supplies a state with all three
// tracks for the tests that need known curves.
class EngineAnimatorTest : public EngineTest {
protected:

    // An animated object whose states are set before its creation steps run.
    Animator* Make(std::vector<AnimationState> states, std::map<std::string, std::string> triggers = {}) {
        // Filled in by the builder while Instantiate runs, which is why the lambda captures it by
        // reference and the return comes last.
        Animator* anim = nullptr;
        Prefab p{"Anim", [&](GameObject& root) {
                     // The resting scale and position differ from 1 and 0 on purpose: a scale
                     // track multiplies the one and an offset track adds to the other, and the
                     // tests can see both.
                     root.transform.localScale = {2, 2, 1};
                     root.transform.localPosition = {1, 1, 0};
                     anim = root.AddComponent<Animator>();
                     // The lists are moved out, so this prefab is good for one instance.
                     anim->states = std::move(states);
                     anim->triggers = std::move(triggers);
                 }};
        Instantiate(p);
        return anim;
    }
    void Frame(float dt) { RunFrame(dt); }
};

// Key times are fractions of the duration, so the same curves fit any length. The scale overshoots
// to 1.5 half way and settles at 1, while offset and opacity run straight.
AnimationState Pop(float duration) {
    AnimationState s;
    s.name = "Pop";
    s.duration = duration;
    s.scale = {{0, 0}, {0.5f, 1.5f}, {1, 1}};
    s.offset = {{0, {0, 0}}, {1, {0, 3}}};
    s.opacity = {{0, 0}, {1, 1}};
    return s;
}

TEST_F(EngineAnimatorTest, NormalisedTimeIsExactlyOneAtTheEnd) {
    struct Case {
        float duration, dt;
    };
    // Frame times that do and do not divide the duration, and one longer than it.
    const Case cases[] = {{0.5f, 1.0f / 60.0f}, {0.5f, 0.1f}, {0.5f, 0.3f}, {1.0f, 1.0f / 30.0f}, {0.2f, 0.7f}};
    for (auto& c : cases) {
        SCOPED_TRACE("duration " + std::to_string(c.duration) + " dt " + std::to_string(c.dt));
        Animator* anim = Make({Pop(c.duration)});
        // Below any real value, so a first reading of 0 passes the check that time does not go
        // back.
        float last = -1;
        int frames = 0;
        // The frame limit keeps an animator that is stuck from hanging the test.
        while (anim->normalizedTime() < 1.0f && frames < 1000) {
            Frame(c.dt);
            EXPECT_GE(anim->normalizedTime(), last);  // never goes back
            last = anim->normalizedTime();
            ++frames;
        }
        EXPECT_EQ(anim->normalizedTime(), 1.0f);
        // Two frames of slack cover rounding and the last partial step: 0.5 s at 0.3 s a frame
        // allows 1 + 2 = 3 and needs 2.
        EXPECT_LE(frames, static_cast<int>(c.duration / c.dt) + 2);
        Frame(c.dt);
        EXPECT_EQ(anim->normalizedTime(), 1.0f);  // and stays there
        // The tracks rest on their last keys.
        GameObject& o = anim->gameObject();
        // Base 2 times the last key 1; below, base height 1 plus the last offset 3 gives 4.
        EXPECT_FLOAT_EQ(o.transform.localScale.x, 2);
        EXPECT_FLOAT_EQ(o.transform.localPosition.y, 4);
        EXPECT_FLOAT_EQ(o.opacity, 1);
        GameObject::Destroy(&o);
        // Lets the removal go through before the next case makes its own object.
        Frame(c.dt);
    }
}

TEST_F(EngineAnimatorTest, TracksSampleBetweenKeys) {
    Animator* anim = Make({Pop(1.0f)});
    GameObject& o = anim->gameObject();
    EXPECT_FLOAT_EQ(o.transform.localScale.x, 0);  // first key as soon as it is enabled
    Frame(0.25f);
    EXPECT_FLOAT_EQ(o.transform.localScale.x, 2 * 0.75f);  // half way from 0 to 1.5
    // A quarter of the offset 3 is 0.75, on top of the base height 1.
    EXPECT_FLOAT_EQ(o.transform.localPosition.y, 1.75f);
    EXPECT_FLOAT_EQ(o.opacity, 0.25f);
    Frame(0.25f);
    // Exactly on the middle key: 1.5 times the base 2.
    EXPECT_FLOAT_EQ(o.transform.localScale.x, 3);
}

TEST_F(EngineAnimatorTest, TriggersSwitchStates) {
    AnimationState idle;
    idle.name = "Idle";
    idle.loop = true;
    AnimationState hide;
    hide.name = "Hide";
    hide.duration = 0.2f;
    hide.opacity = {{0, 1}, {1, 0}};
    hide.next = "Gone";
    AnimationState gone;
    gone.name = "Gone";
    // A track with a single key holds that value for the whole state.
    gone.opacity = {{0, 0}};
    Animator* anim = Make({idle, hide, gone}, {{"hide", "Hide"}, {"broken", "Missing"}});
    EXPECT_EQ(anim->currentStateName(), "Idle");
    Frame(0.5f);
    Frame(0.7f);
    EXPECT_EQ(anim->currentStateName(), "Idle");  // looping states never end

    // Capturing starts here and runs to the end of the test, so the later count of one line also
    // shows that the triggers before it logged nothing.
    ScopedLogCapture log;
    anim->SetTrigger("nobody listens");
    EXPECT_EQ(anim->currentStateName(), "Idle");
    EXPECT_TRUE(log.sink().lines.empty());

    anim->SetTrigger("hide");
    EXPECT_EQ(anim->currentStateName(), "Hide");
    // The switch happens inside SetTrigger, with no frame in between, and starts the new state
    // from its beginning.
    EXPECT_EQ(anim->normalizedTime(), 0.0f);
    Frame(0.1f);
    EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-5);
    EXPECT_NEAR(anim->gameObject().opacity, 0.5f, 1e-5);
    // 0.1 + 0.15 = 0.25 s is past the 0.2 s of Hide, so its follow-up takes over and sets its own
    // opacity within this frame.
    Frame(0.15f);
    EXPECT_EQ(anim->currentStateName(), "Gone");
    EXPECT_FLOAT_EQ(anim->gameObject().opacity, 0);

    anim->SetTrigger("broken");  // a trigger to a state that does not exist says so
    ASSERT_EQ(log.sink().lines.size(), 1u);
    EXPECT_EQ(log.sink().lines[0].kind, LogKind::Error);
    // A failed switch leaves the current state in place.
    EXPECT_EQ(anim->currentStateName(), "Gone");
    EXPECT_TRUE(anim->HasState("Hide"));
    EXPECT_FALSE(anim->HasState("Missing"));
}

TEST_F(EngineAnimatorTest, ReEnablingRestartsTheDefaultState) {
    AnimationState a = Pop(0.5f);
    AnimationState b = Pop(0.5f);
    b.name = "Other";
    Animator* anim = Make({a, b});
    // Moves away from the default first; otherwise a restart could not be told from simply
    // carrying on.
    anim->Play("Other");
    Frame(0.3f);
    anim->gameObject().SetActive(false);
    anim->gameObject().SetActive(true);
    // The default is the first state in the list, not the last one played.
    EXPECT_EQ(anim->currentStateName(), "Pop");
    EXPECT_EQ(anim->normalizedTime(), 0.0f);
    // The first key is applied on enabling, before any frame has run.
    EXPECT_FLOAT_EQ(anim->gameObject().transform.localScale.x, 0);
}

}  // namespace

TEST_F(EngineAnimatorTest, UnscaledAnimatorPlaysAtTimeScaleZero) {
    Animator* frozen = Make({Pop(0.5f)});
    Animator* overlay = Make({Pop(0.5f)});
    // Set before the first frame, so the whole run is counted on the unscaled clock.
    overlay->clock = TimeKind::Unscaled;
    Time::setTimeScale(0);
    // 0.6 s of real time, enough to finish a state of 0.5 s, while game time stands still.
    for (int i = 0; i < 6; ++i) Frame(0.1f);
    EXPECT_EQ(frozen->normalizedTime(), 0.0f);
    EXPECT_EQ(overlay->normalizedTime(), 1.0f);
    EXPECT_FLOAT_EQ(overlay->gameObject().transform.localScale.x, 2);
}
