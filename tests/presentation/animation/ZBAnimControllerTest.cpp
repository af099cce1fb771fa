/*
 * Feeds an animation brain hand-written records and checks which state it enters and what its base
 * layer plays. The fixture fills a clips asset, attaches the brain to a bare host and brings it to
 * the None state; a test then writes the record, makes a decision and reads back the state, the
 * clip name or the wrapper's locomotion state. Clip time stands still unless a test evaluates the
 * player, so timers and end callbacks stay under its control. The pause and preset tests join the
 * brain to a pawn and a level and go through Tick instead of Decide. The last test leaves the
 * fixture aside and loads the bundled clips.
 */
#include "presentation/animation/ZBAnimController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "level/ZBGameManager.h"
#include "level_objects/ZBLevelContext.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnShieldOwnerController.h"
#include "pawns/ZBReferencePawn.h"
#include "presentation/animation/ZBAnimDefinition.h"
#include "presentation/animation/ZBAnimPlayerClips.h"
#include "presentation/animation/ZBAnimPlayerController.h"
#include "pawns/ZBProjectile.h"
#include "presentation/pawn_look/DroppableVisualItem.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"
#include "support/PawnAnimRig.h"
#include "support/PawnRig.h"

namespace anim_controller_test {

using State = ZBAnimController::AnimationState;
using zbtest::At;
using zbtest::StillClip;

// A brain with no pawn behind it: the rules are fed through its record alone. Every clip is
// long, so no end callback fires unless a test moves time.
class AnimBrain : public zbtest::EngineFixture {
protected:
    // Asset names such as Pawns/BrokenAnims and Pawns/ArmedLook are looked up under this folder,
    // so those tests read fixture data and not the bundled assets.
    AnimBrain() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/animation") {}

    void SetUp() override {
        EngineFixture::SetUp();
        // The clip library is static and outlives a single test, so it is emptied before this
        // test's clips are registered under names that other tests use too.
        engine::ClipLibrary::Clear();
        // StillClip registers a clip and gives back its name, which a mixer lists directly; At
        // wraps that name as the transition a single-clip field takes.
        auto clip = [](const char* name) { return At(StillClip(name, 10.0f)); };
        engine::MixerTransition locomotion;
        locomotion.clips = {StillClip("idle", 2.0f, true), StillClip("walk", 1.0f, true)};
        // Thresholds pair with the clips by position: idle sits at speed 0 and walk at speed 4,
        // and the mixer's parameter is compared with them.
        locomotion.thresholds = {0.0f, 4.0f};
        clips._locomotionBlendTree = locomotion;
        clips._nothingToDo = clip("shrug");
        clips._barrelDestroy = {clip("smash")};
        clips._pushFence = clip("fence");
        clips._groundLightningStart = clip("groundStart");
        clips._groundLightning = clip("ground");
        clips._groundLightningEnd = clip("groundEnd");
        clips._placeBoard = {clip("place")};
        clips._pickBoard = clip("pick");
        clips._dodge = clip("dodge");
        clips._startFall = clip("fallStart");
        clips._fallLoop = clip("fall");
        clips._endFall = clip("land");
        clips.powerClip = clip("power");
        clips._celebrationChooseMe = {clip("cheer")};
        clips._cryChooseMe = {clip("cry")};
        clips.startClimb = clip("climbStart");
        clips.loopClimb = clip("climb");
        clips.endClimb = clip("climbEnd");
        clips._startDefend = clip("defend");
        clips.BrokeObjectClip = clip("broke");
        clips._celebratePuzzleStep = clip("puzzle");
        clips._startAscend = clip("ascend");
        clips._loopAscend = clip("ascendLoop");
        clips._startPool = clip("pool");
        clips._startChooseMe = clip("chooseStart");
        clips._loopChoseMe = clip("chooseLoop");
        clips._idleSpellCast = clip("castIdle");
        engine::MixerTransition attack, push;
        attack.clips = {StillClip("attack", 1.0f)};
        push.clips = {StillClip("push", 1.0f, true)};
        clips._stickAttack = attack;
        clips._push = push;
        // Five kinds of death find their clip through this typed list. The shark and the sacrifice
        // have fields of their own further down, so a new kind of death needs to go into the right
        // one of the two places.
        for (auto [type, name] :
             std::vector<std::pair<ZBTypeDeathAnimation, const char*>>{{ZBTypeDeathAnimation::Spikes, "deathSpikes"},
                                                                       {ZBTypeDeathAnimation::Spooked, "deathSpooked"},
                                                                       {ZBTypeDeathAnimation::Flatted, "deathFlat"},
                                                                       {ZBTypeDeathAnimation::Lightning, "deathAsh"},
                                                                       {ZBTypeDeathAnimation::Pray, "deathPray"}}) {
            ZBAnimationDeath death;
            death.typeDeathAnimation = type;
            death.animAction = clip(name);
            clips.animationDeaths.push_back(death);
        }
        clips._cartoonFall = {clip("fallOff")};
        // The delay list runs beside the fall-off list, one entry for each clip. The timing test
        // that swaps in three clips swaps in three delays with them.
        clips.cartoonFallWaterDelay = {0.0f};
        clips._cartoonFallHeight = {clip("fallOffHigh")};
        clips.cartoonFallHeightWaterDelay = {0.0f};
        clips._sharkScare = clip("shark");
        clips._sacrificeDeath = clip("sacrifice");

        host = engine::GameObject::Create("Pawn");
        // The brain reads this very clips object and not a copy, so a test can change a field
        // after set-up and the next decision or wrapper call follows the change.
        brain = zbtest::GiveAnimation(*host, clips);
        // The host doubles as the body. Signed locomotion measures left and right against the way
        // this object faces.
        brain->puppet = host;
        brain->Init(nullptr, false);
        Decide();  // the birth: no clip, so straight on to locomotion
        Decide();  // the run's once-a-life return to locomotion
        // A fatal failure in SetUp keeps the test body from running, so every test of this fixture
        // can count on starting from None.
        ASSERT_EQ(brain->currentState, State::None);
    }
    // Empties the static library before the engine goes down, so that no still clip is left for a
    // later suite that loads real ones.
    void TearDown() override {
        engine::ClipLibrary::Clear();
        EngineFixture::TearDown();
    }

    // Makes one decision for a step of 0.02 s without going through Tick. Passing false stands for
    // a level that is not in its run, where the choose-me rules are tested.
    void Decide(bool running = true) { brain->Decide(0.02f, running); }
    // Gives a reference into the brain, so writing a field raises a request directly, and
    // assigning a fresh ZBAnimState lowers them all. Timers kept on the brain itself are not
    // touched by that.
    ZBAnimState& record() { return brain->animData; }
    // The short name of the clip the base layer plays now ("" none).
    std::string Playing(int layer = 0) const {
        engine::AnimationState* s = brain->_animator->player()->currentState(layer);
        // A state that is still current but has stopped counts as nothing playing.
        if (!s || !s->isPlaying()) return "";
        const std::string& name = s->name();
        // A name like "Test/Pawn.gltf#shrug" gives "shrug". Without a '#', find returns npos,
        // adding one wraps it to 0, and the whole name comes back.
        return name.substr(name.find('#') + 1);
    }

    ZBAnimPlayerClips clips;
    engine::GameObject* host = nullptr;
    // The helpers above all work through this pointer, so a test may aim it at a second brain and
    // go on using Decide, record and Playing.
    ZBAnimController* brain = nullptr;
};

// Each row forces a state, raises its requests on a clean record and makes one decision. The clip
// that the row before left playing does carry over, so where a row gives no clip the base layer
// may show anything.
TEST_F(AnimBrain, TheOrderedRulesChooseOneStateFromTheRecord) {
    struct Row {
        const char* what;
        State before;
        // Runs on a fresh record, so a row lists just the fields that differ from the defaults.
        std::function<void(ZBAnimState&)> set;
        State expected;
        const char* clip;  // on the base layer afterwards; nullptr: not checked
    };
    // A speed of 1 is already enough to count as walking and have the shrug dropped.
    const engine::Vector3 walking(1.0f, 0.0f, 0.0f);
    const std::vector<Row> rows = {
        {"a shrug while standing", State::None, [](ZBAnimState& r) { r.shrugging = true; }, State::Shrugging, "shrug"},
        {"a shrug while walking is dropped", State::None,
         [&](ZBAnimState& r) {
             r.shrugging = true;
             r.velocity = walking;
         },
         State::None, nullptr},
        {"a barrel smash", State::None, [](ZBAnimState& r) { r.barrelDestroy = r.barrelDestroyInterrupt = true; },
         State::DestroyingBarrel, "smash"},
        {"a fence push", State::None, [](ZBAnimState& r) { r.pushingFence = true; }, State::PushingFence, "fence"},
        {"grounding lightning", State::None,
         [](ZBAnimState& r) { r.canGroundingLightning = r.groundingLightning = true; }, State::GroundingLightning,
         "groundStart"},
        {"the grounding ends", State::GroundingLightning, [](ZBAnimState& r) { r.canGroundingLightning = true; },
         State::EndGroundingLightning, "groundEnd"},
        {"placing a plank", State::None, [](ZBAnimState& r) { r.placingPlank = true; }, State::PlacingPlank, "place"},
        {"picking a plank up", State::None, [](ZBAnimState& r) { r.removingPlank = true; }, State::RemovingPlank,
         "pick"},
        {"a dodge", State::None, [](ZBAnimState& r) { r.inDodge = true; }, State::dodging, "dodge"},
        {"a fall", State::None, [](ZBAnimState& r) { r.falling = true; }, State::Falling, "fallStart"},
        {"no fall is shown while getting up", State::GettingUp, [](ZBAnimState& r) { r.falling = true; },
         State::GettingUp, nullptr},
        {"the landing", State::Falling, [](ZBAnimState&) {}, State::None, "land"},
        {"a stun", State::None, [](ZBAnimState& r) { r.stun = true; }, State::Stun, nullptr},
        {"a stun wins over a knock", State::None, [](ZBAnimState& r) { r.stun = r.knocked = true; }, State::Stun,
         nullptr},
        {"a knock", State::None, [](ZBAnimState& r) { r.knocked = true; }, State::Knocked, nullptr},
        {"no knock while getting up", State::GettingUp, [](ZBAnimState& r) { r.knocked = true; }, State::GettingUp,
         nullptr},
        {"a power", State::None,
         [](ZBAnimState& r) {
             r.usePower = true;
             r.powerTime = 1.0f;
         },
         State::Power, "power"},
        {"a way-point reached", State::None, [](ZBAnimState& r) { r.inWayPoint = true; }, State::Celebrating, "cheer"},
        {"a climb starts", State::None, [](ZBAnimState& r) { r.startClimbing = true; }, State::StartClimbing, nullptr},
        {"a climb loops", State::StartClimbing, [](ZBAnimState& r) { r.loopClimbing = true; }, State::Climbing,
         nullptr},
        {"a climb ends", State::Climbing, [](ZBAnimState& r) { r.endClimbing = true; }, State::EndClimbing, nullptr},
        {"a defence starts", State::None, [](ZBAnimState& r) { r.defending = LoopAnimStep::Start; }, State::Defending,
         "defend"},
        {"an attack", State::None, [](ZBAnimState& r) { r.attackingState = true; }, State::Attacking, "attack"},
        {"the attack is over", State::Attacking, [](ZBAnimState&) {}, State::None, nullptr},
        {"a broken object", State::None, [](ZBAnimState& r) { r.brokeObject = true; }, State::BrokeWeapon, nullptr},
        {"a push", State::None, [](ZBAnimState& r) { r.isPushing = true; }, State::pushing, "push"},
        {"a solved puzzle step", State::None, [](ZBAnimState& r) { r.celebratingPuzzleStep = true; },
         State::CelebratingPuzzleStep, "puzzle"},
        {"an ascending goal", State::None,
         [](ZBAnimState& r) {
             // A win alone does not bring a goal clip: the later row that raises win beside a
             // shrug, without inFinalGoal, stays at None, and there the win merely holds the shrug
             // back.
             r.win = r.inFinalGoal = true;
             r.finalGoalType = ZBGoalBehaviourType::Ascend;
         },
         State::Ascend, nullptr},
        {"a pool goal", State::None,
         [](ZBAnimState& r) {
             r.win = r.inFinalGoal = true;
             r.finalGoalType = ZBGoalBehaviourType::Pool;
         },
         State::JumpToPool, "pool"},
        {"a win comes before a shrug", State::None, [](ZBAnimState& r) { r.win = r.shrugging = true; }, State::None,
         nullptr},
        {"death comes before every request", State::None,
         [](ZBAnimState& r) { r.dead = r.canDie = r.shrugging = r.stun = true; }, State::Dead, nullptr},
        {"a death waits for the birth clip", State::Birth, [](ZBAnimState& r) { r.dead = r.canDie = true; },
         State::Birth, nullptr},
        {"only a new life leaves death", State::Dead, [](ZBAnimState& r) { r.dead = r.canDie = r.shrugging = true; },
         State::Dead, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Without the reset, requests of earlier rows would pile up and the highest-ranked one
        // would decide every row after it.
        record() = ZBAnimState{};
        // Writing the state directly skips whatever entering it would do, which lets a row begin
        // in the middle of a sequence, such as the end of a climb or of the grounding.
        brain->currentState = row.before;
        // The birth holds as long as it has time left. One second is far more than the 0.02 s step
        // of the decision, so the birth is still going on when the death is asked for; the other
        // states start with nothing left to wait for.
        brain->timeToEndCurrentAnimation = row.before == State::Birth ? 1.0f : 0.0f;
        row.set(record());
        Decide();
        EXPECT_EQ(brain->currentState, row.expected);
        if (row.clip) {
            EXPECT_EQ(Playing(), row.clip);
        }
    }
}

// While a spell is aimed every pawn is casting; those in its range are chosen.
TEST_F(AnimBrain, SpellAimingOutsideTheRunGoesFromChooseMeToTheCastAndBack) {
    // This flag stays up through all three steps, so the moves between the choose-me states come
    // from the two choose-me flags alone.
    record().isCastingSpell = true;
    record().startChooseMe = true;
    Decide(false);
    EXPECT_EQ(brain->currentState, State::StartChooseMe);
    // The start flag is still raised here, so the loop request has to win over it for the state to
    // move on.
    record().loopChooseMe = true;
    Decide(false);
    EXPECT_EQ(brain->currentState, State::ChooseMeLoop);
    record().startChooseMe = record().loopChooseMe = false;  // out of range again
    Decide(false);
    EXPECT_EQ(brain->currentState, State::EndChooseMe);
    EXPECT_EQ(Playing(), "cry");
    EXPECT_GT(brain->timeToEndChooseMeAnim, 0.0f);  // the cry's length

    // Any other state with no choose-me time left returns to locomotion.
    record() = ZBAnimState{};
    // This timer belongs to the brain, so the fresh record does not clear it. What is left of the
    // cry is dropped by hand, because no clip time passes in this test.
    brain->timeToEndChooseMeAnim = 0.0f;
    brain->currentState = State::Stun;
    Decide(false);
    EXPECT_EQ(brain->currentState, State::None);
    EXPECT_EQ(Playing(), "idle");
}

TEST_F(AnimBrain, DeathIsRoutedByItsKind) {
    struct Row {
        ZBDamageType type;
        const char* clip;  // what the base layer plays after; "idle": no death clip, the locomotion stays
    };
    // Six kinds end at one of the five typed death clips, Roller and Trip sharing the flat one.
    // Shark and Sacrifice use their own fields, and the last four have no clip, so the idle name
    // must still be there.
    const std::vector<Row> rows = {
        {ZBDamageType::Spikes, "deathSpikes"}, {ZBDamageType::Spooked, "deathSpooked"},
        {ZBDamageType::Roller, "deathFlat"},   {ZBDamageType::Trip, "deathFlat"},
        {ZBDamageType::Lightning, "deathAsh"}, {ZBDamageType::Pray, "deathPray"},
        {ZBDamageType::Shark, "shark"},        {ZBDamageType::Sacrifice, "sacrifice"},
        {ZBDamageType::Normal, "idle"},        {ZBDamageType::Explote, "idle"},
        {ZBDamageType::PlayerTap, "idle"},     {ZBDamageType::PopUp, "idle"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.type));
        // Starts a new life for each row. Without it the brain would still be in Dead from the row
        // before and would not route the next death.
        brain->Init(nullptr, false);
        // From the second row on, the dead flag is still up when this runs, yet the decision only
        // ends the birth and gives None. The death is taken up by the decision after it.
        Decide();
        ASSERT_EQ(brain->currentState, State::None);
        record().dead = record().canDie = true;
        record().deadType = row.type;
        Decide();
        EXPECT_EQ(brain->currentState, State::Dead);
        EXPECT_EQ(Playing(), row.clip);
    }

    // A fall off the board plays one of the fall-off clips.
    brain->Init(nullptr, false);
    Decide();
    // Just the kind of death is written here. The dead and canDie flags are still raised from the
    // loop, so this block and the two below depend on the loop having run before them.
    record().deadType = ZBDamageType::Fall;
    Decide();
    const std::string fell = Playing();
    EXPECT_TRUE(fell == "fallOff" || fell == "fallOffHigh") << fell;

    // A frozen death holds the pose it had.
    brain->Init(nullptr, false);
    Decide();
    record().deadType = ZBDamageType::Froze;
    Decide();
    EXPECT_EQ(Playing(), "idle");
    // Speed zero is what holds the pose: the locomotion state stays current and keeps its name,
    // but no longer advances.
    EXPECT_EQ(brain->_animator->player()->currentState()->speed, 0.0f);

    // A pawn that cannot die (the skeleton) shows no death clip; rebuilt, it starts over.
    brain->Init(nullptr, false);
    Decide();
    // Spikes does have a clip in the table above, so its absence below can come only from canDie
    // being lowered.
    record().canDie = false;
    record().deadType = ZBDamageType::Spikes;
    Decide();
    EXPECT_EQ(brain->currentState, State::Dead);
    EXPECT_EQ(Playing(), "idle");
    // Lowering the dead flag is the rebuild. The brain leaves Dead at the next decision, with no
    // new Init.
    record().dead = false;
    Decide();
    EXPECT_EQ(brain->currentState, State::None);
}

// A skeleton's fall is a death it gets up from: rebuilt, it walks again, and falls again.
TEST_F(AnimBrain, ARebuiltSkeletonWalksAgainAndItsNextFallPlays) {
    record().canDie = false;
    // The second round starts from the state the first one left behind, so it fails if getting up
    // does not make the brain ready for another death.
    for (int fall = 0; fall < 2; ++fall) {
        record().dead = true;
        Decide();
        EXPECT_EQ(brain->currentState, State::Dead) << fall;
        record().dead = false;
        Decide();
        EXPECT_EQ(brain->currentState, State::None) << fall;
        // Compares the states themselves and not their names: the base layer must be back on the
        // very mixer state the wrapper holds as its locomotion.
        EXPECT_EQ(brain->_animator->player()->currentState(0), brain->_animator->LocomotionBlendTree) << fall;
    }
}

TEST_F(AnimBrain, ASecondSmashRestartsTheClipAndAnEndedRequestReturnsToLocomotion) {
    record().barrelDestroy = record().barrelDestroyInterrupt = true;
    Decide();
    engine::AnimationPlayer* player = brain->_animator->player();
    // Moves clip time alone; the brain makes no decision here. The clip stands at 3 s of its 10
    // when the second smash comes.
    player->Evaluate(3.0f);
    EXPECT_NEAR(player->currentState()->time(), 3.0f, 1e-4f);
    // The barrelDestroy request is still up from the first smash, so raising the interrupt flag
    // again is what sends the clip back to 0.
    record().barrelDestroyInterrupt = true;
    Decide();
    EXPECT_EQ(player->currentState()->time(), 0.0f);
    // The steps of 3 s and 10.5 s lie on either side of the restart, and 10.5 s alone passes the
    // clip's 10 s. The end callback runs inside Evaluate, so the state and the request change
    // without another Decide.
    player->Evaluate(10.5f);  // the clip ends
    EXPECT_EQ(brain->currentState, State::None);
    EXPECT_FALSE(record().barrelDestroy);
    EXPECT_EQ(Playing(), "idle");

    // Without smash clips the request clears itself and the state stays.
    clips._barrelDestroy.clear();
    // With no clip to play there is no end callback to lower the request, so the decision itself
    // has to clear both flags.
    record().barrelDestroy = record().barrelDestroyInterrupt = true;
    Decide();
    EXPECT_EQ(brain->currentState, State::None);
    EXPECT_FALSE(record().barrelDestroy);
    EXPECT_FALSE(record().barrelDestroyInterrupt);
}

TEST_F(AnimBrain, ABigLandingNeedsAFastFallAndAStun) {
    // SetUp leaves this field empty; without a big landing clip the rows below would have nothing
    // to choose between.
    clips._endBigFall = At(StillClip("bigLand", 10.0f));
    // The first row meets both conditions, and each of the others breaks one: a fall at 20 without
    // a stun, and a stunned one at 10. The limit on the speed therefore lies somewhere between 10
    // and 20.
    for (auto [velocity, stun, clip] : std::vector<std::tuple<float, bool, const char*>>{
             {-20.0f, true, "bigLand"}, {-20.0f, false, "land"}, {-10.0f, true, "land"}}) {
        brain->currentState = State::Falling;
        // Kept on the brain and not in the record, so the reset on the next line does not lose it.
        brain->lastFallingVelocity = velocity;
        // The fresh record has falling lowered, and that, seen from the Falling state, is what
        // makes the decision a landing.
        record() = ZBAnimState{};
        record().stun = stun;
        Decide();
        EXPECT_EQ(Playing(), clip);
    }
}

// The first hit goes from 8 to 6 and stays above the limit of 5. The second goes from 6 to 5,
// which shows that reaching the limit exactly already counts as injured.
TEST_F(AnimBrain, TheHitOfTheFixedStepMakesThePawnInjuredAtTheThreshold) {
    brain->healthToSetInjured = 5.0f;
    record().previousHealth = 8.0f;
    record().health = 6.0f;
    brain->FixedTick(0.02f);
    EXPECT_FALSE(record().injured);
    record().previousHealth = 6.0f;
    record().health = 5.0f;
    brain->FixedTick(0.02f);
    EXPECT_TRUE(record().injured);
}

TEST_F(AnimBrain, AClipNamedButMissingEndsAtOnceWithOneWarningNamingItsFileAndField) {
    auto* broken = engine::Resources::Load<ZBAnimPlayerClips>("Pawns/BrokenAnims");
    ASSERT_NE(broken, nullptr);
    engine::GameObject* other = engine::GameObject::Create("Other");
    // Aims the fixture's pointer at a second brain on the broken asset, so that Decide, record and
    // Playing speak of that one from here on.
    brain = zbtest::GiveAnimation(*other, *broken);
    // Set up before Init, because the missing clip is reported there and not when the clip is
    // first wanted.
    engine::LogCapture log;
    brain->Init(nullptr, false);
    // The second Init is there for the count below: a missing clip is named once, not once for
    // each life.
    brain->Init(nullptr, false);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "data/resources/Pawns/BrokenAnims.asset.json: _nothingToDo.clip: no clip "
                        "'Test/Pawn.gltf#noSuchShrug'"),
              1);
    // The same two decisions as in SetUp: one ends the birth, the other makes the return to
    // locomotion, and after them the brain is ready for requests.
    Decide();
    Decide();
    record().shrugging = true;
    Decide();
    // The shrug's end callback ran at once: back at None, the request lowered.
    EXPECT_EQ(brain->currentState, State::None);
    EXPECT_FALSE(record().shrugging);
    // The name comes from the asset's own locomotion, since the fixture's reads as idle. The
    // missing shrug has not kept the walk from coming back.
    EXPECT_EQ(Playing(), "walk");
}

// A look preset names its weapons, what it throws, its levels of detail and its materials.
TEST_F(AnimBrain, ALookPresetLoadsItsWeaponsProjectileLevelsOfDetailAndMaterials) {
    // Has to exist before the load, as problems with a preset are logged while it is read.
    engine::LogCapture log;
    const auto* look = engine::Resources::Load<ZBAnimDefinition>("Pawns/ArmedLook");
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(look->typeOfAttack, TypeOfAttackAnimation::Spear);
    ASSERT_EQ(look->weaponTemplates.size(), 2u);
    // A null reference must end the test here, since the next line reads through it.
    ASSERT_NE(look->weaponTemplates[1].Get(), nullptr);
    EXPECT_EQ(look->weaponTemplates[1]->name, "Spear");
    EXPECT_NE(look->weaponTemplates[0]->GetComponent<WeaponVisualItem>(), nullptr);
    EXPECT_TRUE(look->weaponIsProjectile);
    ASSERT_NE(look->projectileTemplate.Get(), nullptr);
    EXPECT_EQ(look->skinLods.type, TypeOfCharacter::Male);
    ASSERT_EQ(look->beard_Lods.size(), 2u);
    EXPECT_EQ(look->beard_Lods[0].type, TypeOfCharacter::Unique);
    ASSERT_NE(look->skinMaterial.Get(), nullptr);
    ASSERT_NE(look->partClothsMaterial.Get(), nullptr);
    // Both references being set is not enough: a preset that resolved the skin and the cloths to
    // one material would pass the two checks above.
    EXPECT_NE(look->skinMaterial.Get(), look->partClothsMaterial.Get());
}

// A shield bearer that starts defending shows the shield-zone clip and then holds its loop where
// it stands; walking, it takes the defending walk, and when the defence ends it walks as before.
TEST_F(AnimBrain, ABearerStartingToDefendRaisesItsShieldUntilItWalksOrStops) {
    // No clip time passes in this test, so the half-second start clip does not end and zoneStart
    // is what shows for as long as the hold lasts.
    clips._shieldZoneSpecialAnim = At(StillClip("zoneStart", 0.5f));
    clips._shieldZoneSpecialLoop = At(StillClip("zoneLoop", 1.0f, true));
    engine::MixerTransition guarded;
    guarded.clips = {StillClip("guard", 1.0f, true), StillClip("guardWalk", 1.0f, true)};
    guarded.thresholds = {0.0f, 4.0f};
    // Forward and backward guarded walks share one mixer, so the direction of the velocity used
    // below does not matter.
    clips._walkDangerZone = clips._walkBackDangerZone = guarded;
    ZBAnimPlayerController& w = *brain->_animator;
    record().hasShield = true;
    Decide();
    // Kept to compare by identity later: after the defence the wrapper must return to this same
    // state, not to a new one built from the same mixer.
    const engine::AnimationState* walk = w.LocomotionBlendTree;

    record().shieldDefendingMode = true;
    Decide();
    EXPECT_EQ(brain->currentState, State::ShieldZone);
    EXPECT_EQ(Playing(), "zoneStart");
    Decide();
    EXPECT_EQ(brain->currentState, State::ShieldZone) << "held while it stands";
    EXPECT_EQ(Playing(), "zoneStart");

    // Moving breaks the hold although the defence is still on, and the locomotion has to change to
    // the guarded mixer in the same decision.
    record().velocity = engine::Vector3(0.0f, 0.0f, 1.0f);
    Decide();
    EXPECT_EQ(brain->currentState, State::None);
    EXPECT_NE(w.LocomotionBlendTree, walk) << "the defending walk";
    EXPECT_TRUE(w.LocomotionBlendTree->isPlaying());

    record().velocity = engine::Vector3::zero;
    record().shieldDefendingMode = false;
    Decide();
    EXPECT_EQ(w.LocomotionBlendTree, walk);
    EXPECT_TRUE(walk->isPlaying());

    // This time the defence ends without a step in between, so the way out of ShieldZone cannot
    // come from the velocity.
    record().shieldDefendingMode = true;
    Decide();
    ASSERT_EQ(brain->currentState, State::ShieldZone);
    record().shieldDefendingMode = false;
    Decide();
    EXPECT_EQ(brain->currentState, State::None) << "stopping where it stands ends the hold too";
    EXPECT_TRUE(walk->isPlaying());
}

TEST_F(AnimBrain, LocomotionSpeedAndSignFeedTheMixer) {
    ZBAnimPlayerController& w = *brain->_animator;
    // At speeds 4 and 8 the clips play at normal speed, and at 16 at double speed. The parameter
    // is not held to the top threshold of 4: a speed of 16 gives 16.
    struct Row {
        engine::Vector3 velocity;
        bool useSign;
        float speed, parameter;
    };
    // The puppet faces +z, so its right is +x.
    for (const Row& row : std::vector<Row>{{{4.0f, 0, 0}, false, 1.0f, 4.0f},
                                           {{8.0f, 0, 0}, false, 1.0f, 8.0f},
                                           {{16.0f, 0, 0}, false, 2.0f, 16.0f},
                                           {{-4.0f, 0, 0}, true, 1.0f, -4.0f},
                                           {{4.0f, 0, 0}, true, 1.0f, 4.0f},
                                           {{0, 0, 0}, true, 1.0f, 0.0f}}) {
        clips.useSignForLocomotion = row.useSign;
        // The magnitude passed on the next line has lost its direction, so the sign must come from
        // the record. With the sign in use, (-4, 0, 0) has magnitude 4, points to the puppet's
        // left and gives -4.
        record().velocity = row.velocity;
        w.UpdateLocomotion(row.velocity.magnitude(), brain);
        EXPECT_EQ(w.LocomotionBlendTree->speed, row.speed);
        EXPECT_EQ(w.LocomotionBlendTree->parameter(), row.parameter);
    }
}

TEST_F(AnimBrain, WrapperTimingsTheBrainWaitsOn) {
    ZBAnimPlayerController& w = *brain->_animator;
    clips._tapPawn = At(StillClip("tap", 0.5f));
    EXPECT_FLOAT_EQ(w.PlayReactionTapByPlayer(), 0.7f);  // the clip, then 0.2 s more
    clips.DanceClip = At(StillClip("dance", 3.0f));
    EXPECT_FLOAT_EQ(w.Dance(false), 2.0f);  // it starts one second in

    // The fall-off clip by height: half the height rounded up, less one, within the list.
    clips._cartoonFallHeight = {At(StillClip("h0", 1.0f)), At(StillClip("h1", 1.0f)), At(StillClip("h2", 1.0f))};
    clips.cartoonFallHeightWaterDelay = {0, 0, 0};
    // Traced through the rows: 5 halves to 2.5, counts as 2 and less one gives 1, while 6 gives 3
    // and so 2. Height 1 would fall below the list and is held at 0; 40 would give 19 and is held
    // at the last index, 2.
    for (auto [height, index] :
         std::vector<std::pair<float, int>>{{5.0f, 1}, {4.2f, 1}, {6.0f, 2}, {3.0f, 0}, {1.0f, 0}, {40.0f, 2}})
        EXPECT_EQ(w.CartoonFall(height, true), index) << height;
}

// A paused level still decides, but its clips hold still unless the pawn ignores the pause.
TEST_F(AnimBrain, APausedLevelFreezesTheClipsButNotTheDecisions) {
    engine::GameObject* level = engine::GameObject::Create("Level");
    // Switched off before the manager is added, so the manager joins an inactive object and the
    // test sets its fields by hand.
    level->SetActive(false);
    auto* gm = level->AddComponent<ZBGameManager>();
    // The brain reads the level through its pawn's manager.
    brain->owner = zbtest::JoinedTo(zbtest::CreateDormantPawnManager(gm), zbtest::MakeCompletePawn("Pawn"));
    // The level is running and simulating in every other respect, so the frozen clips below can
    // come only from the pause.
    gm->gameState = ZBGameState::Running;
    gm->simulating = true;
    gm->paused = true;
    engine::AnimationPlayer* player = brain->_animator->player();
    record().shrugging = true;
    // Goes through Tick because that is where the level's pause reaches the player; the decision
    // is still made in the same call.
    brain->Tick(0.02f);
    EXPECT_EQ(brain->currentState, State::Shrugging);
    EXPECT_EQ(player->speed, 0.0f);
    record().ignorePause = true;
    brain->Tick(0.02f);
    // The player follows the engine's time scale, not a fixed 1, both when the pawn ignores the
    // pause and when the pause is over.
    EXPECT_EQ(player->speed, engine::Time::TimeScale());
    gm->paused = false;
    record().ignorePause = false;
    brain->Tick(0.02f);
    EXPECT_EQ(player->speed, engine::Time::TimeScale());
    brain->owner = nullptr;
}

// A shield bearer's preset sets: the look takes the set's animation definition and locomotion,
// and the look's own where the set has none; a body busy with a death keeps playing it.
TEST_F(AnimBrain, APawnsPresetSetBringsItsLookAndLocomotion) {
    engine::GameObject* level = engine::GameObject::Create("Level");
    level->SetActive(false);
    auto* gm = level->AddComponent<ZBGameManager>();
    ZBPawn* pawn = zbtest::JoinedTo(zbtest::CreateDormantPawnManager(gm), zbtest::MakeCompletePawn("Bearer"));
    brain->owner = pawn;
    gm->gameState = ZBGameState::Running;
    gm->simulating = true;
    // Added after the pawn was put together, so the pawn's reference to it has to be set by hand
    // on the next line.
    auto* shield = pawn->gameObject()->AddComponent<ZBPawnShieldOwnerController>();
    pawn->shieldOwner = shield;

    ZBAnimDefinition own, shieldless;
    // The definition the brain holds before its first tick is the look's own. An empty set must
    // lead back to it even after another set's definition was in use.
    brain->preset = &own;
    ZBReferencePawn withShield;  // names nothing of the look: the look's own
    ZBReferencePawn without;
    without.anims = &shieldless;
    // Only this set names a locomotion; the other one leaves its mixer empty, and that sends the
    // wrapper back to the base state.
    without.LocomotionBlendTree.clips = {StillClip("limp", 1.0f, true)};
    ZBAnimPlayerController& w = *brain->_animator;
    engine::AnimationPlayer* player = w.player();
    engine::AnimationState* base = w.baseLocomotionBlendTree;
    ASSERT_NE(base, nullptr);

    shield->currPawnSetupUsed = &withShield;
    brain->Tick(0.02f);
    EXPECT_EQ(brain->preset.Get(), &own);
    EXPECT_EQ(w.LocomotionBlendTree, base);

    shield->currPawnSetupUsed = &without;
    brain->Tick(0.02f);
    EXPECT_EQ(brain->preset.Get(), &shieldless);
    engine::AnimationState* limp = w.LocomotionBlendTree;
    ASSERT_NE(limp, base);
    EXPECT_EQ(player->currentState(0), limp) << "a walking pawn changes its walk at once";

    shield->currPawnSetupUsed = &withShield;
    brain->Tick(0.02f);
    EXPECT_EQ(brain->preset.Get(), &own);
    EXPECT_EQ(player->currentState(0), base);
    shield->currPawnSetupUsed = &without;
    brain->Tick(0.02f);
    EXPECT_EQ(w.LocomotionBlendTree, limp) << "one state per mixer, made once";

    record().dead = true;
    // Normal has no death clip in this fixture, so the base layer keeps the state it had. A change
    // of set that touched the layer would show at once.
    record().deadType = ZBDamageType::Normal;
    brain->Tick(0.02f);
    const engine::AnimationState* dying = player->currentState(0);
    // In None the pawn would count as walking and would rightly change its walk, so the last check
    // means something only if the death has begun.
    ASSERT_NE(brain->currentState, State::None);
    // Changes the set during the death: the wrapper's choice of locomotion follows, while the
    // state on the layer must not.
    shield->currPawnSetupUsed = &withShield;
    brain->Tick(0.02f);
    EXPECT_EQ(w.LocomotionBlendTree, base);
    EXPECT_EQ(player->currentState(0), dying) << "the death plays on";
    brain->owner = nullptr;
}

TEST(AnimData, TheBundledClipsAllExist) {
    // This test has no fixture, so it sets the data root itself. The cache is cleared next, so
    // that nothing loaded under another root is handed back.
    engine::Resources::SetDataRoot(ZB_DATA_DIR);
    engine::Resources::ClearCache();
    engine::LogCapture log;
    auto* clips = engine::Resources::Load<ZBAnimPlayerClips>("Pawns/CavemanAnims");
    ASSERT_NE(clips, nullptr);
    // The return value counts the clips that are named but not found; the log is checked as well,
    // to catch what went wrong during the load.
    EXPECT_EQ(clips->ReportMissingClips(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
    // Leaves no bundled asset in the cache for a test that uses another root. The clips pointer
    // must not be used after this.
    engine::Resources::ClearCache();
}

}  // namespace
