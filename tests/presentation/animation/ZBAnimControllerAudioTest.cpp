/*
 * Checks which sounds an animation brain starts when its state changes. A test writes the record
 * the brain reads, asks for a decision and compares the clips then sounding with the expected
 * ones. The table test runs on a hand-built brain with very short cues, put back into the same
 * walking state before each case. The last test uses bundled pawn templates and follows the idle
 * line into an active idle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/serialize/Instantiate.h"
#include "presentation/animation/ZBAnimController.h"
#include "presentation/audio/ZBPawnAudio.h"
#include "presentation/pawn_look/ZBPawnPuppet.h"
#include "presentation/audio/ZBSFXManager.h"
#include "support/AudioRig.h"
#include "support/PawnAnimRig.h"

namespace {

using zbtest::At;
using zbtest::StillClip;

// A brain without a pawn, its cues on a "Sounds" child as the templates place them. Every cue
// is a 0.2 s clip named after itself, so what sounds after a decision names the cues it played.
class BrainCues : public zbtest::AudioRig {
protected:
    // Respawn closes the set-up because its Init and decisions need the clips, the puppet and the
    // cues in place.
    void SetUp() override {
        AudioRig::SetUp();
        engine::ClipLibrary::Clear();
        // Actions last 10 s against 0.2 s for a cue, so a cue is over long before the action that
        // started it.
        auto clip = [](const char* name) { return At(StillClip(name, 10.0f)); };
        engine::MixerTransition locomotion, attack, push;
        locomotion.clips = {StillClip("idle", 2.0f, true)};
        attack.clips = {StillClip("attack", 10.0f)};
        push.clips = {StillClip("push", 10.0f, true)};
        clips._locomotionBlendTree = locomotion;
        clips._stickAttack = attack;
        clips._push = push;
        clips._nothingToDo = clip("shrug");
        clips._barrelDestroy = {clip("smash")};
        clips._startFall = clip("fallStart");
        clips._fallLoop = clip("fall");
        clips._endFall = clip("land");
        clips._endBigFall = clip("bigLand");
        clips.powerClip = clip("power");
        clips._startDefend = clip("defend");
        clips._startPool = clip("pool");
        ZBAnimationDeath spikes;
        spikes.typeDeathAnimation = ZBTypeDeathAnimation::Spikes;
        spikes.animAction = clip("deathSpikes");
        clips.animationDeaths = {spikes};

        engine::GameObject* host = engine::GameObject::Create("Pawn");
        brain = zbtest::GiveAnimation(*host, clips);
        brain->puppet = host;
        engine::GameObject* sounds = engine::GameObject::Create("Sounds", host->transform());
        audio = sounds->AddComponent<ZBPawnAudio>();
        // Each pair holds the address of a field of the audio component and the name for its clip.
        // The loop fills the field through that address and keeps the raw pointer in cues, so
        // Sounding can later ask each controller whether it plays.
        for (auto [cue, name] : std::vector<std::pair<engine::Ref<ZBAudioController>*, const char*>>{
                 {&audio->idleAudio, "Idle"},         {&audio->attackAudio, "Attack"},
                 {&audio->jumpAudio, "Jump"},         {&audio->defendAudio, "Defend"},
                 {&audio->powerAudio, "Power"},       {&audio->spellIdleAudio, "SpellIdle"},
                 {&audio->pushAudio, "Push"},         {&audio->dunnoAudio, "Dunno"},
                 {&audio->hitAudio, "Hit"},           {&audio->hitVoiceAudio, "HitVoice"}}) {
            *cue = Controller(name, 0.2f, sounds);
            cues.push_back(cue->Get());
        }
        // Spikes is the only kind of damage given a sound here; the row that leaves deadType at
        // its default relies on that to stay silent.
        audio->deadTypeAudios = {{ZBDamageType::Spikes, Controller("DeathSpikes", 0.2f, sounds)}};
        cues.push_back(audio->deadTypeAudios[0].deadTypeAudio.Get());
        // These three are definitions, not controllers, so they have no entry in cues; Sounding
        // finds them among the active audios of the ZBSFXManager.
        audio->fallAudios = Definitions({"FallStart"});
        audio->landAudios = Definitions({"Land"});
        audio->failLandAudios = Definitions({"FailLand"});
        Respawn();
    }
    void TearDown() override {
        engine::ClipLibrary::Clear();
        AudioRig::TearDown();
    }

    // A new life on the way to its goal, walking, with every opening sound ended.
    void Respawn() {
        brain->animData = ZBAnimState();
        // Goal is true while the goal is still ahead: rows that want a pawn past it set the flag
        // to false.
        brain->animData.Goal = true;
        // Two landing rows write -16 here, and the value is not part of the record cleared above,
        // so it is put back separately.
        brain->lastFallingVelocity = 0.0f;
        brain->Init(nullptr, false);
        Decide();
        Decide();
        // Ten frames outlast the 0.2 s cues. The assertion holds each row to a silent start, so
        // what sounds later comes from the row itself.
        Frames(10);
        ASSERT_TRUE(Sounding().empty());
    }
    void Decide() { brain->Decide(1.0f / 30.0f, true); }
    // The clips sounding now, the cues' and the pooled ones', sorted.
    std::vector<std::string> Sounding() const {
        std::vector<std::string> out;
        for (const ZBAudioController* c : cues)
            if (c->IsPlaying()) out.push_back(c->Source()->clipName());
        if (const ZBSFXManager* sfx = ZBSFXManager::GetInstance())
            for (const auto& c : sfx->activeAudios)
                if (c && c->IsPlaying()) out.push_back(c->Source()->clipName());
        // Sorting makes the result independent of the order in which cues start, so the expected
        // lists have to be written sorted, as with Hit before HitVoice.
        std::sort(out.begin(), out.end());
        return out;
    }

    ZBAnimPlayerClips clips;
    ZBAnimController* brain = nullptr;
    ZBPawnAudio* audio = nullptr;
    std::vector<ZBAudioController*> cues;
};

TEST_F(BrainCues, EnteringAStatePlaysItsRulesCuesOnce) {
    using Set = std::function<void(ZBAnimController&, ZBAnimState&)>;
    const Set none = [](ZBAnimController&, ZBAnimState&) {};
    const Set falling = [](ZBAnimController&, ZBAnimState& r) { r.falling = true; };
    // In the landing row, `before` sets falling, the decision plays FallStart and ten frames end
    // it; `set` then clears falling, and the next decision must leave Land alone sounding. Without
    // the first part the brain would have no fall to come out of.
    struct Row {
        const char* what;
        Set before;  // decided, and its sounds left to end, before `set`
        Set set;
        std::vector<std::string> sounds;
        bool again = false;  // decided once more after the sounds end, the cue sounds again
    };
    const Row rows[] = {
        {"birth ends", none, [](ZBAnimController& b, ZBAnimState&) { b.PlayBirthAnimation(); }, {"SpellIdle"}},
        {"shrug", none, [](ZBAnimController&, ZBAnimState& r) { r.shrugging = true; }, {"Dunno"}},
        {"barrel smash", none, [](ZBAnimController&, ZBAnimState& r) { r.barrelDestroy = true; }, {"Hit", "HitVoice"}},
        {"power",
         none,
         [](ZBAnimController&, ZBAnimState& r) {
             r.usePower = true;
             r.powerTime = 5.0f;
         },
         {"Power"}},
        {"defend", none, [](ZBAnimController&, ZBAnimState& r) { r.defending = LoopAnimStep::Start; }, {"Defend"}},
        {"attack", none, [](ZBAnimController&, ZBAnimState& r) { r.attackingState = true; }, {"Attack"}},
        {"push", none, [](ZBAnimController&, ZBAnimState& r) { r.isPushing = true; }, {"Push"}},
        {"death by spikes",
         none,
         [](ZBAnimController&, ZBAnimState& r) {
             // Both flags together make a real death; the fake death row sets dead alone and stays
             // silent.
             r.dead = r.canDie = true;
             r.deadType = ZBDamageType::Spikes;
         },
         {"DeathSpikes"}},
        {"death of a kind without a sound",
         none,
         [](ZBAnimController&, ZBAnimState& r) { r.dead = r.canDie = true; },
         {}},
        {"fake death", none, [](ZBAnimController&, ZBAnimState& r) { r.dead = true; }, {}},
        {"jump into the pool",
         none,
         [](ZBAnimController&, ZBAnimState& r) {
             r.win = r.inFinalGoal = true;
             r.finalGoalType = ZBGoalBehaviourType::Pool;
         },
         {"Jump"}},
        {"fall on the way", none, falling, {"FallStart"}},
        {"fall past the goal",
         none,
         [](ZBAnimController&, ZBAnimState& r) {
             r.Goal = false;
             r.falling = true;
         },
         {}},
        {"landing", falling, [](ZBAnimController&, ZBAnimState& r) { r.falling = false; }, {"Land"}},
        {"big landing",
         falling,
         [](ZBAnimController& b, ZBAnimState& r) {
             // This row and the next two separate the causes of FailLand: -16 with a stun gives
             // it, -16 without a stun gives the plain Land, and a ragdoll fall gives it with no
             // speed written at all.
             b.lastFallingVelocity = -16.0f;
             r.falling = false;
             r.stun = true;
         },
         {"FailLand"}},
        {"fast landing without a stun",
         falling,
         [](ZBAnimController& b, ZBAnimState& r) {
             b.lastFallingVelocity = -16.0f;
             r.falling = false;
         },
         {"Land"}},
        {"ragdoll landing",
         falling,
         [](ZBAnimController&, ZBAnimState& r) {
             r.falling = false;
             r.fallingWithRagdoll = true;
         },
         {"FailLand"}},
        // Asked every idle frame once the goal is reached: guarded, so it sounds again only
        // after it ended. Last, as the active idle stays in the clips.
        {"idle at the goal",
         none,
         [this](ZBAnimController&, ZBAnimState& r) {
             clips._activeIde.clips = {StillClip("activeIdle", 10.0f)};
             r.Goal = false;
         },
         {"Idle"},
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Respawn();
        row.before(*brain, brain->animData);
        Decide();
        Frames(10);
        row.set(*brain, brain->animData);
        Decide();
        // The attack row reads Attack, Attack, then nothing: the cue belongs to entering the
        // state, and staying in it does not call for it again. The idle row reads Idle all three
        // times, since its cue is asked for on later decisions too.
        EXPECT_EQ(Sounding(), row.sounds);
        Decide();  // still sounding: nothing starts over
        EXPECT_EQ(Sounding(), row.sounds);
        Frames(10);
        Decide();
        EXPECT_EQ(Sounding(), row.again ? row.sounds : std::vector<std::string>());
        Frames(10);
    }
}

// The bundled pawns, the main ones and those a level brings, with their own cues and clips: a
// pawn standing past its goal says its idle line and, once it has stood long enough, stretches
// or scratches.
class BundledPawnIdle : public zbtest::AudioRig {};

TEST_F(BundledPawnIdle, APawnPastItsGoalSaysItsIdleLineAndPlaysAnActiveIdle) {
    for (const char* name : {"Pawns/PawnBasic", "Levels/TutorialPawnBasic", "Levels/StrikeWallBrute"}) {
        SCOPED_TRACE(name);
        const engine::GameObject* source = engine::Resources::LoadTemplate(name);
        ASSERT_NE(source, nullptr);
        engine::GameObject* pawn = engine::Instantiate(*source);
        auto* brain = pawn->GetComponent<ZBAnimController>();
        ASSERT_NE(brain, nullptr);
        brain->Init(nullptr, false);
        // Cleared after Init so that the decisions below are about idling and not about a spawn
        // animation.
        brain->playSpawnAnimation = false;
        const ZBPawnPuppet* body = brain->_puppet.Get();
        ASSERT_NE(body, nullptr);
        const ZBPawnAudio* cues = body->GetAudioComponent();
        ASSERT_NE(cues, nullptr);
        ASSERT_TRUE(cues->idleAudio);
        brain->animData = ZBAnimState();
        brain->animData.Goal = true;
        brain->timeToActiveIdle = 0.0f;
        brain->Decide(kFrame, false);
        EXPECT_FALSE(cues->idleAudio->IsPlaying()) << "not while on the way";
        // This flag is all the test writes between the two decisions, so the idle line can be put
        // down to having passed the goal.
        brain->animData.Goal = false;
        brain->Decide(kFrame, false);
        EXPECT_TRUE(cues->idleAudio->IsPlaying());
        // Writing 10 into the timer spares the test the frames of standing; the very next decision
        // has to pick an active idle.
        brain->timeToActiveIdle = 10.0f;
        brain->Decide(kFrame, false);
        const engine::AnimationState* now = brain->_animator->player()->currentState();
        ASSERT_NE(now, nullptr);
        // The templates bring their own clips, so the test looks only for the part from the # on
        // and accepts whichever idle_ clip was picked.
        EXPECT_NE(now->name().find("#idle_"), std::string::npos) << now->name();
        EXPECT_TRUE(brain->activeColdDown);
    }
}

}  // namespace
