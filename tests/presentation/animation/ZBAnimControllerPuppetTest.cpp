/*
 * Runs an animation brain against a hand-built puppet whose body effects write the requests they
 * get into a log, so a test can read what the brain asked for. The usual path is to change the
 * record, take one decision, then search or filter the log. The record and the log both carry over
 * from one decision to the next, so the tests clear them at set points.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "presentation/animation/ZBAnimController.h"
#include "support/PawnAnimRig.h"
#include "tests/presentation/pawn_look/PuppetRig.h"

namespace anim_controller_puppet_test {

using State = ZBAnimController::AnimationState;

// The brain's calls on a hand-built puppet, seen through the puppet's recording body effects.
class BrainOnPuppet : public zbtest::PuppetFixture {
protected:
    // The puppet has to be assigned before Respawn, as Init is what finds the puppet component on
    // that object.
    void SetUp() override {
        PuppetFixture::SetUp();
        engine::MixerTransition locomotion;
        locomotion.clips = {zbtest::StillClip("idle", 2.0f, true)};
        clips._locomotionBlendTree = locomotion;
        clips.crush = zbtest::At(zbtest::StillClip("crush", 1.0f));
        brain = zbtest::GiveAnimation(*engine::GameObject::Create("Pawn"), clips);
        brain->puppet = puppet->gameObject();
        puppet->overheatSkeletonMaterial = &overheated;  // as every pawn's puppet has it
        Respawn();
    }
    // The record is not touched here, and both decisions act on it. A test that has changed it
    // must assign a fresh ZBAnimState first, or the new life starts with the old death or
    // temperature. The log is emptied last, so requests made while starting up do not count.
    void Respawn() {
        brain->Init(nullptr, false);
        brain->Decide(0.02f, true);
        brain->Decide(0.02f, true);
        calls.log.clear();
    }
    // Whole entries are compared, so "Dissolve 11" is not matched by "Dissolve 01".
    bool Logged(const std::string& what) const {
        return std::find(calls.log.begin(), calls.log.end(), what) != calls.log.end();
    }

    // The puppet keeps the address of this material, so it lives in the fixture and not in SetUp.
    engine::Material overheated;
    ZBAnimPlayerClips clips;
    ZBAnimController* brain = nullptr;
};

TEST_F(BrainOnPuppet, EachKindOfDeathAsksThePuppetForItsEffect) {
    ASSERT_EQ(brain->_puppet.Get(), puppet);
    struct Row {
        ZBDamageType type;
        bool canDie;
        const char* effect;  // in the body effects' log; nullptr: no dissolve at all
    };
    // Normal appears twice: with canDie the body dissolves, while without it the brain still
    // enters State::Dead but asks for no such dissolve.
    for (const Row& row : std::vector<Row>{{ZBDamageType::Roller, true, "Flatten"},
                                           {ZBDamageType::Trip, true, "Flatten"},
                                           {ZBDamageType::PopUp, true, "Pop"},
                                           {ZBDamageType::PlayerTap, true, "Pop"},
                                           {ZBDamageType::Normal, true, "Dissolve 11"},
                                           {ZBDamageType::Froze, true, "Dissolve 11"},
                                           {ZBDamageType::Normal, false, nullptr}}) {
        SCOPED_TRACE(static_cast<int>(row.type));
        Respawn();
        brain->animData.dead = true;
        brain->animData.canDie = row.canDie;
        brain->animData.deadType = row.type;
        brain->Decide(0.02f, true);
        EXPECT_EQ(brain->currentState, State::Dead);
        if (row.effect) {
            EXPECT_TRUE(Logged(row.effect));
        } else {
            EXPECT_FALSE(Logged("Dissolve 11"));
        }
        // Respawn leaves the record alone, so without this line the next kind would start its life
        // with the previous death still set.
        brain->animData = ZBAnimState{};
    }
}

// The pawn's dying time is the puppet's dissolve, asked for when the pawn is reset, which is
// before the brain's first Init has found the puppet; a pawn with no puppet has no answer.
TEST_F(BrainOnPuppet, TheBodysTimeToGoAndItsBurstComeFromThePuppet) {
    // The answer is the sum of the two: 0.25 s of waiting plus 0.5 s of dissolving gives 0.75 s.
    // The fresh brain must give it with Init never called by the test, the fixture's brain after
    // Init.
    fx->dissolve.waitBeforeSkinDissolve = 0.25f;
    fx->dissolve.durationSkinDissolve = 0.5f;
    ZBAnimController* fresh = zbtest::GiveAnimation(*engine::GameObject::Create("NewPawn"), clips);
    fresh->puppet = puppet->gameObject();
    EXPECT_FLOAT_EQ(fresh->GetDeadDuration(), 0.75f);
    EXPECT_FLOAT_EQ(brain->GetDeadDuration(), 0.75f);
    ZBAnimController* bare = zbtest::GiveAnimation(*engine::GameObject::Create("BarePawn"), clips);
    // A missing puppet shows as a negative duration, which cannot be mistaken for a real one.
    EXPECT_LT(bare->GetDeadDuration(), 0.0f);

    brain->PlayPopDeath();
    EXPECT_TRUE(Logged("Pop"));
    EXPECT_TRUE(Logged("ClearPowerUps"));
}

TEST_F(BrainOnPuppet, HeatAndAGoalDissolveTheBodyTheirOwnWay) {
    brain->animData.temperature = ZBTemperatureState::overheated;
    brain->Decide(0.02f, true);
    EXPECT_TRUE(Logged("Dissolve 01"));  // the skeleton shows through
    // The fresh record comes before Respawn: the other way round, its two decisions would still
    // see the overheated body.
    brain->animData = ZBAnimState{};
    Respawn();
    brain->animData.win = brain->animData.inFinalGoal = true;
    brain->animData.finalGoalType = ZBGoalBehaviourType::Ascend;
    brain->Decide(0.02f, true);
    EXPECT_EQ(brain->currentState, State::Ascend);
    EXPECT_TRUE(Logged("Dissolve 10"));
}

// Burning ground, heat, cold and a birth switch the body's looks as the record changes, once.
TEST_F(BrainOnPuppet, GroundTemperatureAndBirthSwitchTheBodysLooks) {
    using Set = void (*)(ZBAnimController&, ZBAnimState&);
    struct Row {
        const char* what;
        Set before;  // decided first, its calls forgotten
        Set set;
        std::vector<std::string> calls;  // the looks asked for, in order
    };
    const Set none = [](ZBAnimController&, ZBAnimState&) {};
    const Set burning = [](ZBAnimController&, ZBAnimState& r) { r.OnGround = ZBGroundType::Burning; };
    // Going from burning to slippery logs only SmokeOff: leaving the fire has a look, and slippery
    // ground has none of its own, as the row after it shows.
    const Row rows[] = {
        {"onto burning ground", none, burning, {"SmokeOn"}},
        {"off burning ground",
         burning,
         [](ZBAnimController&, ZBAnimState& r) { r.OnGround = ZBGroundType::Normal; },
         {"SmokeOff"}},
        {"from burning to slippery",
         burning,
         [](ZBAnimController&, ZBAnimState& r) { r.OnGround = ZBGroundType::Slippery; },
         {"SmokeOff"}},
        {"onto slippery ground",
         none,
         [](ZBAnimController&, ZBAnimState& r) { r.OnGround = ZBGroundType::Slippery; },
         {}},
        {"ignited",
         none,
         [](ZBAnimController&, ZBAnimState& r) { r.temperature = ZBTemperatureState::ignited; },
         {"Fire"}},
        {"overheated",
         none,
         [](ZBAnimController&, ZBAnimState& r) { r.temperature = ZBTemperatureState::overheated; },
         {"Dissolve 01", "OverheatSmoke"}},
        {"cold", none, [](ZBAnimController&, ZBAnimState& r) { r.temperature = ZBTemperatureState::cold; }, {"Cold"}},
        {"birth", none, [](ZBAnimController& b, ZBAnimState&) { b.PlayBirthAnimation(); }, {"Birth"}},
    };
    // Keeps the calls about looks in the order they were made and drops the rest, so order counts:
    // the overheated row has to log its dissolve before its smoke.
    const auto looks = [this] {
        std::vector<std::string> out;
        for (const std::string& c : calls.log)
            if (c == "SmokeOn" || c == "SmokeOff" || c == "Fire" || c == "OverheatSmoke" || c == "Cold" ||
                c == "Birth" || c.rfind("Dissolve", 0) == 0)
                out.push_back(c);
        return out;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        brain->animData = ZBAnimState{};
        Respawn();
        brain->Decide(0.02f, true);
        row.before(*brain, brain->animData);
        brain->Decide(0.02f, true);
        // Whatever `before` asked for is forgotten here, so the rows that start on burning ground
        // do not report their first SmokeOn.
        calls.log.clear();
        row.set(*brain, brain->animData);
        brain->Decide(0.02f, true);
        EXPECT_EQ(looks(), row.calls);
        calls.log.clear();
        brain->Decide(0.02f, true);
        EXPECT_EQ(looks(), std::vector<std::string>{}) << "asked once, not every step";
    }
}

}  // namespace
