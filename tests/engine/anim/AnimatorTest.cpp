/*
 * Steps an Animator by hand through a small controller built in code and checks state names,
 * parameters and bone positions after fixed time steps. The free functions build the controller's
 * plain data, and SetUp joins them into two layers and gives the animator a pointer to the result.
 * The tests set parameters, call Evaluate to advance time and take transitions, then call Pose on
 * the graph before they read the arm bone. The last test uses no rig: it validates a broken
 * controller and reads the errors collected.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/serialize/Validation.h"
#include "tests/engine/anim/AnimTestRig.h"

namespace {

using namespace engine;

// The defaults serve triggers, which need no threshold; a numeric test passes its own mode and
// threshold, such as Greater with 2.
AnimatorCondition When(std::string parameter, AnimatorConditionMode mode = AnimatorConditionMode::If,
                       float threshold = 0) {
    AnimatorCondition c;
    c.parameter = std::move(parameter);
    c.mode = mode;
    c.threshold = threshold;
    return c;
}

// Left out, the duration is zero; of the transitions built here only Hidden to Shown gives one,
// 0.25 seconds.
AnimatorTransition To(std::string destination, std::vector<AnimatorCondition> conditions, float duration = 0.0f) {
    AnimatorTransition t;
    t.destination = std::move(destination);
    t.conditions = std::move(conditions);
    t.duration = duration;
    return t;
}

AnimatorStateDefinition State(std::string name, std::string clip, std::vector<AnimatorTransition> transitions = {}) {
    AnimatorStateDefinition s;
    s.name = std::move(name);
    s.clip = std::move(clip);
    s.transitions = std::move(transitions);
    return s;
}

AnimatorParameter Param(std::string name, AnimatorParameterType type) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = type;
    return p;
}

// A card panel: Hidden -(Show)-> Shown -(Hide)-> Hidden, a "Pulse" one-shot that returns on its exit time, and an upper
// "Glow" layer.
class AnimatorTest : public zbtest::AnimRigFixture {
protected:
    void SetUp() override {
        AnimRigFixture::SetUp();
        using T = AnimatorParameterType;
        controller.parameters = {Param("Show", T::Trigger), Param("Hide", T::Trigger), Param("Active", T::Bool),
                                 Param("Level", T::Int), Param("Speed", T::Float)};
        // With no conditions, the exit time alone gates this transition: Pulse has to reach
        // normalized time 1.0 before it returns to Shown.
        AnimatorTransition back = To("Shown", {});
        back.hasExitTime = true;
        back.exitTime = 1.0f;
        AnimatorLayerDefinition base;
        base.name = "Base";
        base.states = {
            State("Hidden", Hold("hidden", 0.5f, 0.0f, 0.0f), {To("Shown", {When("Show")}, 0.25f)}),
            State("Shown", Hold("shown", 1.5f, 10.0f, 0.0f),
                  {To("Hidden", {When("Hide")}), To("Pulse", {When("Level", AnimatorConditionMode::Greater, 2)})}),
            State("Pulse", Hold("pulse", 1.0f, 20.0f, 0.0f, false), {back}),
        };
        // The two conditions are joined by "and", so a false Active alone does not pull the
        // machine back to Hidden; Speed must also drop below -1.
        base.anyStateTransitions = {To("Hidden", {When("Active", AnimatorConditionMode::IfNot),
                                                  When("Speed", AnimatorConditionMode::Less, -1.0f)})};
        AnimatorLayerDefinition glow;
        glow.name = "Glow";
        glow.defaultWeight = 0.0f;
        glow.states = {State("Off", "")};
        controller.layers = {base, glow};
        animator = root->gameObject()->AddComponent<Animator>();
        // The animator keeps this address, so the controller is a fixture member that outlives the
        // test body. It is assigned after the component is added, and no test has to call Rebind
        // first.
        animator->controller = &controller;
    }
    AnimatorController controller;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggersMoveTheMachineAndAreUsedUp) {
    ASSERT_TRUE(animator->isInitialized());
    EXPECT_EQ(animator->currentStateName(), "Hidden");
    animator->Evaluate(0.1f);
    EXPECT_EQ(animator->currentStateName(), "Hidden");  // nothing set

    animator->SetTrigger("Show");
    animator->ResetTrigger("Show");
    animator->Evaluate(0.1f);
    EXPECT_EQ(animator->currentStateName(), "Hidden");  // reset before it was seen

    // The state name changes in the same Evaluate that takes the transition, while the pose still
    // has the whole fade ahead of it.
    animator->SetTrigger("Show");
    animator->Evaluate(0.1f);
    EXPECT_EQ(animator->currentStateName(), "Shown");
    EXPECT_FALSE(animator->GetBool("Show"));  // used up
    // The fade counts from after the step that started it: 0.125 of 0.25 seconds is half, so x is
    // midway between 0 and 10. Had the earlier 0.1 counted, x would be 9.
    animator->Evaluate(0.125f);
    animator->graph().Pose();
    EXPECT_NEAR(arm->localPosition().x, 5.0f,
                1e-4f);  // half through the quarter-second fade
    animator->Evaluate(0.125f);
    animator->graph().Pose();
    EXPECT_NEAR(arm->localPosition().x, 10.0f, 1e-4f);

    // The condition is strictly Greater than 2, and 3 meets it.
    animator->SetInteger("Level", 3);
    animator->Evaluate(0.1f);
    EXPECT_EQ(animator->currentStateName(), "Pulse");
    // Level drops back first, because at 3 the way from Shown to Pulse would be open again as soon
    // as Pulse returned.
    animator->SetInteger("Level", 0);
    // Pulse's clip lasts one second, so this step brings it to 0.5 and the next to 1.0, where the
    // exit time lets it go.
    animator->Evaluate(0.5f);
    EXPECT_EQ(animator->currentStateName(), "Pulse");  // waits for its exit time
    animator->Evaluate(0.5f);
    EXPECT_EQ(animator->currentStateName(), "Shown");

    animator->SetBool("Active", false);
    animator->SetFloat("Speed", -2.0f);
    animator->Evaluate(0.1f);
    EXPECT_EQ(animator->currentStateName(),
              "Hidden");  // from any state, both conditions
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), -2.0f);
    EXPECT_EQ(animator->GetInteger("Level"), 0);
}

TEST_F(AnimatorTest, PanelsQueryParametersLayersAndTheFirstClip) {
    EXPECT_TRUE(animator->HasParameter("Show"));
    EXPECT_FALSE(animator->HasParameter("show"));  // exact names
    EXPECT_EQ(animator->layerCount(), 2);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.0f);
    animator->SetLayerWeight(1, 0.5f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.5f);
    // This is the 0.5 second clip of Hidden, the first state of the first layer.
    EXPECT_FLOAT_EQ(animator->FirstClipLength(), 0.5f);

    ASSERT_TRUE(animator->Play("Pulse"));
    EXPECT_EQ(animator->currentStateName(), "Pulse");
    EXPECT_FLOAT_EQ(animator->currentNormalizedTime(), 0.0f);
    // Moves Pulse off its start, so that the zero read after the second Play proves a restart and
    // not an untouched clock.
    animator->Evaluate(0.4f);
    ASSERT_TRUE(animator->Play("Pulse"));  // again from the start
    EXPECT_FLOAT_EQ(animator->currentNormalizedTime(), 0.0f);

    LogCapture capture;
    EXPECT_FALSE(animator->Play("Nope"));
    // The repeated call fails again but adds no second warning, which is why the count below is 1.
    EXPECT_FALSE(animator->Play("Nope"));
    animator->SetTrigger("Missing");
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Nope"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Missing"), 1);

    // The trigger is left pending and the machine is in Pulse, so Rebind has both a parameter and
    // a state to put back.
    animator->SetTrigger("Show");
    animator->Rebind();
    EXPECT_EQ(animator->currentStateName(), "Hidden");
    EXPECT_FALSE(animator->GetBool("Show"));
}

TEST(AnimatorControllerData, RejectsUnknownStatesAndParameters) {
    AnimatorController c;
    AnimatorLayerDefinition l;
    l.defaultState = "Nowhere";
    // Neither state "B" nor parameter "Ghost" exists, which with the default state makes three
    // separate mistakes.
    l.states = {State("A", "", {To("B", {When("Ghost")})})};
    c.layers = {l};
    std::vector<std::string> errors;
    ValidationContext ctx("Animators/Test.asset.json", "", errors, nullptr);
    c.Validate(ctx);
    // Validation carries on past the first mistake. The size is asserted because the lines below
    // index the list, in the order layer, transition, condition.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("layers[0].defaultState"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("layers[0].states[0].transitions[0].destination"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("'Ghost'"), std::string::npos) << errors[2];
}

}  // namespace
