/*
 * Plays one pawn's animations by starting clips and mixers from a shared clip asset on an engine
 * animation player, on a base, a masked action and an additive layer. Init sets up the layers and
 * draws the pawn's base locomotion mixer. Most one-shot plays carry an end callback that puts
 * LocomotionBlendTree back on the base layer, and those started for a brain's request also clear
 * its state and flag. Changing LocomotionBlendTree therefore changes what the pawn returns to
 * after its current clip. Callbacks hold engine references and check them when they run, because
 * the pawn or its brain may be gone by then.
 */
#include "presentation/animation/ZBAnimPlayerController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "presentation/animation/AnimationExtensions.h"
#include "presentation/animation/ZBAnimController.h"
#include "presentation/animation/ZBAnimPlayerClips.h"

ZB_REGISTER_COMPONENT(ZBAnimPlayerController);

using engine::AnimationCallback;
using engine::AnimationState;
using engine::ClipTransition;
using engine::MixerTransition;
using AE = AnimationExtensions;

namespace {

engine::RandomStream& Rng() { return AE::AnimRandom(); }

// The upper bound is excluded, so a count of 3 gives 0, 1 or 2. A count of 0 also gives 0, which
// is no valid index into an empty list: code that indexes with the result must rule out an empty
// list first, as PickRandom does.
int DrawIndex(int count) { return count > 0 ? Rng().Range(0, count) : 0; }

}  // namespace

// Only the references and the update mode are visited here. Locomotion states and the one-time
// flags are left out because Init and the later plays build them at run time.
void ZBAnimPlayerController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, _AnimPlayer);
    ZB_FIELD(v, clips);
    ZB_FIELD(v, updatingAnimationManually);
    ZB_FIELD(v, pickBoardVfx);
}

// --- Set-up and control -----------------------------------------------------------------

void ZBAnimPlayerController::Init(bool startLocomotion) {
    // Enabling comes before the null checks, so the component is switched on even when there is no
    // player or clip asset. Init may run again: layer set-up repeats, while the base mixer draw
    // and the choose-me states happen once.
    SetAnimatorEnabled(true);
    engine::AnimationPlayer* p = player();
    ZBAnimPlayerClips* c = clips.Get();
    if (!p || !c) return;
    c->ReportMissingClips();
    // The mask limits the action layer to the listed bones, which lets an action there play while
    // the other bones keep following the base layer.
    p->SetLayerMask(ActionLayer, c->_ActionMask);
    p->SetLayerAdditive(AdditiveLayer, true);
    // The draw is made once, so a pawn keeps its walk when Init is called again. The flag is set
    // even if no valid mixer is found; baseLocomotionBlendTree then stays null and a later Init
    // does not try again.
    if (!initialized_) {
        initialized_ = true;
        const MixerTransition* base = &c->_locomotionBlendTree;
        const int n = static_cast<int>(c->_locomotionBlendTreeAlternatives.size());
        if (n > 0) {
            // With two alternatives r is 0, 1 or 2: 0 and 1 pick an alternative and 2 keeps the
            // main mixer, so each has one chance in three. An alternative that is not valid also
            // falls back to the main mixer.
            const int r = Rng().Range(0, n + 1);  // n: the main mixer
            if (r < n && c->_locomotionBlendTreeAlternatives[r].IsValid())
                base = &c->_locomotionBlendTreeAlternatives[r];
        }
        if (base->IsValid()) {
            baseLocomotionBlendTree = p->GetOrCreateState(*base, BaseLayer);
            if (baseLocomotionBlendTree) baseLocomotionBlendTree->extrapolateSpeed = false;
        }
        // This stays inside the first-time block so that a second Init does not throw away a
        // locomotion set chosen since, such as one given by a spell.
        LocomotionBlendTree = baseLocomotionBlendTree;
    }
    if (startLocomotion) InitLocomotion();
    // Outside the first-time block, so each Init draws a new run variant.
    if (c->_run.IsValid()) SetVariantRun();
    // These states are made ahead of time, so that a later choose-me play finds its state already
    // on the base layer.
    if (!chooseMeStatesWasCreated) {
        chooseMeStatesWasCreated = true;
        for (const ClipTransition* t : {&c->_idleSpellCast, &c->_startChooseMe, &c->_loopChoseMe})
            if (t->IsValid()) p->GetOrCreateState(*t, BaseLayer);
        for (const auto* list : {&c->_cryChooseMe, &c->_celebrationChooseMe})
            for (const ClipTransition& t : *list)
                if (t.IsValid()) p->GetOrCreateState(t, BaseLayer);
    }
}

void ZBAnimPlayerController::SetAnimatorEnabled(bool state) {
    SetEnabled(state);
    if (engine::AnimationPlayer* p = player()) p->SetEnabled(state);
}

// In manual mode the player is paused, and time reaches it through the Evaluate call in
// UpdateAnimaiton. Call this after changing updatingAnimationManually, since the flag alone has no
// effect on the player.
void ZBAnimPlayerController::VerifyControll() {
    engine::AnimationPlayer* p = player();
    if (!p) return;
    if (updatingAnimationManually)
        p->Pause();
    else
        p->Resume();
}

void ZBAnimPlayerController::PauseAnimations(bool state) {
    if (engine::AnimationPlayer* p = player()) state ? p->Pause() : p->Resume();
}

void ZBAnimPlayerController::ChangeSpeed(float speed) {
    if (engine::AnimationPlayer* p = player()) p->speed = speed;
}

void ZBAnimPlayerController::UpdateAnimaiton(float deltaTime) {
    if (engine::AnimationPlayer* p = player()) p->Evaluate(deltaTime);
}

void ZBAnimPlayerController::StopAnimations() {
    if (engine::AnimationPlayer* p = player()) p->Stop();
}

void ZBAnimPlayerController::StopActiveLayer() {
    if (engine::AnimationPlayer* p = player()) p->StopLayer(ActionLayer);
}

void ZBAnimPlayerController::DisactiveAdditiveLayer() {
    if (engine::AnimationPlayer* p = player()) p->StopLayer(AdditiveLayer);
}

float ZBAnimPlayerController::GetWeightActiveLayer() const {
    const engine::AnimationPlayer* p = player();
    if (!p) return 0.0f;
    AnimationState* s = p->currentState(ActionLayer);
    return s && s->isPlaying() ? p->GetLayerWeight(ActionLayer) * s->weight() : 0.0f;
}

// --- Helpers ------------------------------------------------------------------------------

AnimationCallback ZBAnimPlayerController::ToLocomotion() {
    // The callback may outlive this component, so it keeps a Ref and tests it when it runs instead
    // of capturing the raw pointer.
    engine::Ref<ZBAnimPlayerController> self(this);
    return [self] {
        if (ZBAnimPlayerController* w = self.Get()) w->ActiveLocomotion();
    };
}

// Builds the end callback for a request made by the brain. The flag is a pointer to member, so one
// function serves shrugging, placingPlank and the other requests. Brain and controller are checked
// separately: if one is gone, the other still gets its part done. The brain is released before
// locomotion starts again.
AnimationCallback ZBAnimPlayerController::EndRequest(ZBAnimController* brain, bool ZBAnimState::*flag) {
    engine::Ref<ZBAnimPlayerController> self(this);
    engine::Ref<ZBAnimController> owner(brain);
    return [self, owner, flag] {
        if (ZBAnimController* b = owner.Get()) {
            b->currentState = ZBAnimController::AnimationState::None;
            b->animData.*flag = false;
        }
        if (ZBAnimPlayerController* w = self.Get()) w->ActiveLocomotion();
    };
}

// With no player or no valid clip, onEnd runs before this returns null. That way a look without
// the clip still finishes the request instead of leaving the brain waiting. Callers must therefore
// expect the callback to run inside the call, and must test the result before using it.
AnimationState* ZBAnimPlayerController::PlayAtOnce(const ClipTransition& t, AnimationCallback onEnd, int layer) {
    engine::AnimationPlayer* p = player();
    if (!p || !t.IsValid()) {
        if (onEnd) onEnd();
        return nullptr;
    }
    AnimationState* s = p->GetOrCreateState(t, layer);
    AE::PlayAnimPlayerState(p, s, 0.0f, t.speed, std::move(onEnd));
    return s;
}

// Same contract as PlayAtOnce. The mixer's parameter is not touched here; callers set it on the
// returned state.
AnimationState* ZBAnimPlayerController::PlayMixerAtOnce(const MixerTransition& t, AnimationCallback onEnd, int layer) {
    engine::AnimationPlayer* p = player();
    if (!p || !t.IsValid()) {
        if (onEnd) onEnd();
        return nullptr;
    }
    AnimationState* s = p->GetOrCreateState(t, layer);
    AE::PlayAnimPlayerState(p, s, 0.0f, t.speed, std::move(onEnd));
    return s;
}

// Returns a pointer into the list itself, or null when it is empty. The drawn clip may still be
// invalid, which the play functions deal with.
const ClipTransition* ZBAnimPlayerController::PickRandom(const std::vector<ClipTransition>& list) const {
    if (list.empty()) return nullptr;
    return &list[DrawIndex(static_cast<int>(list.size()))];
}

// --- Locomotion ---------------------------------------------------------------------------

void ZBAnimPlayerController::ActiveLocomotion() {
    // The end callbacks come back through here. It does nothing until a locomotion state exists,
    // so a clip that ends before that is not replaced by anything.
    engine::AnimationPlayer* p = player();
    if (!p || !LocomotionBlendTree) return;
    p->Play(LocomotionBlendTree);
    currState = LocomotionBlendTree;
}

void ZBAnimPlayerController::InitLocomotion() {
    ActiveLocomotion();
    const ZBAnimPlayerClips* c = Clips();
    if (!LocomotionBlendTree || !c || !player()) return;
    AnimationState* main = player()->GetOrCreateState(c->_locomotionBlendTree, BaseLayer);
    const float longest = main ? main->MaxChildLength() : LocomotionBlendTree->MaxChildLength();
    // A random start time keeps pawns that share a look from stepping in unison. The range comes
    // from the longest child of the main mixer when that state can be had, even if this pawn drew
    // an alternative.
    LocomotionBlendTree->SetTime(Rng().Range(0.0f, longest));
}

void ZBAnimPlayerController::UpdateLocomotion(float speed, const ZBAnimController* brain) {
    if (!LocomotionBlendTree) return;
    // The rate is taken from the speed as passed in, before any sign is applied. Above the
    // threshold it is an eighth of the speed, so if 12 lies above it the mixer plays at 1.5; at or
    // below the threshold it plays at 1.
    LocomotionBlendTree->speed = speed > MAX_THRESHOLD_LOCOMOTION ? speed * 0.125f : 1.0f;
    const ZBAnimPlayerClips* c = Clips();
    // Applied after the rate is set, so moving backwards changes the blend and not the playback
    // direction: speed 12 with a sign of -1 gives parameter -12 while the rate stays positive.
    if (speed != 0.0f && c && c->useSignForLocomotion && brain)
        speed *= static_cast<float>(brain->GetSignCurrentVelocity());
    LocomotionBlendTree->SetParameter(speed);
}

void ZBAnimPlayerController::ChangeLocomotion(const MixerTransition* animation, const MixerTransition* walkVariations) {
    engine::AnimationPlayer* p = player();
    // A missing or invalid mixer leaves the current locomotion as it is, so a look that lacks one
    // of the optional walks just keeps its present one.
    if (!p || !animation || !animation->IsValid()) return;
    // The variation mixer is not played here; only its parameter is set, to a whole child index
    // such as 0, 1 or 2 for three children.
    if (walkVariations && walkVariations->IsValid())
        if (AnimationState* v = p->GetOrCreateState(*walkVariations, BaseLayer))
            v->SetParameter(static_cast<float>(DrawIndex(walkVariations->childCount())));
    // The locomotion set of a pawn is a handful of mixers: one state each, reused on every change.
    AnimationState* s = p->GetOrCreateState(*animation, BaseLayer);
    if (!s) return;
    s->extrapolateSpeed = false;
    // Must be set before ActiveLocomotion, which plays whatever this pointer holds.
    LocomotionBlendTree = s;
    ActiveLocomotion();
}

// Unlike ChangeLocomotion, a null or invalid mixer here means going back to the base mixer drawn
// in Init. With play false nothing visible changes yet: the running clip goes on, and the new
// state is used at the next return to locomotion.
void ZBAnimPlayerController::UseLocomotion(const MixerTransition* animation, bool play) {
    AnimationState* s = baseLocomotionBlendTree;
    if (engine::AnimationPlayer* p = player(); p && animation && animation->IsValid()) {
        s = p->GetOrCreateState(*animation, BaseLayer);
        if (s) s->extrapolateSpeed = false;
    }
    if (!s) return;
    LocomotionBlendTree = s;
    if (play) ActiveLocomotion();
}

void ZBAnimPlayerController::SetCelebrationWalk(bool isCelebrating) {
    if (const ZBAnimPlayerClips* c = Clips())
        ChangeLocomotion(isCelebrating ? &c->_locomotionCelebration : &c->_locomotionBlendTree, nullptr);
}

void ZBAnimPlayerController::SetBoardWalk(bool hasPlanks) {
    if (const ZBAnimPlayerClips* c = Clips()) ChangeLocomotion(hasPlanks ? &c->_walkBoard : &c->_walkNoBoard, nullptr);
}

// walkingFront matters only while defending; otherwise the main mixer is used.
void ZBAnimPlayerController::SetShieldDefendingWalk(bool isOnDefendingMode, bool walkingFront) {
    const ZBAnimPlayerClips* c = Clips();
    if (!c) return;
    if (isOnDefendingMode)
        ChangeLocomotion(walkingFront ? &c->_walkDangerZone : &c->_walkBackDangerZone, nullptr);
    else
        ChangeLocomotion(&c->_locomotionBlendTree, nullptr);
}

void ZBAnimPlayerController::ActiveInjuredRun() {
    const ZBAnimPlayerClips* c = Clips();
    // The flag is raised only when a valid injured mixer exists, so DisableInjuredRun undoes only
    // a change that was really asked for. Repeated calls while injured do nothing and do not
    // disturb a locomotion set chosen in between.
    if (isSetInInjuredRun || !c || !c->_locomotionInjuredBlendTree.IsValid()) return;
    isSetInInjuredRun = true;
    ChangeLocomotion(&c->_locomotionInjuredBlendTree, nullptr);
}

void ZBAnimPlayerController::DisableInjuredRun() {
    if (!isSetInInjuredRun) return;
    isSetInInjuredRun = false;
    if (const ZBAnimPlayerClips* c = Clips()) ChangeLocomotion(&c->_locomotionBlendTree, nullptr);
}

void ZBAnimPlayerController::SetPawnState(ZBPawnsState state) {
    const ZBAnimPlayerClips* c = Clips();
    if (!c) return;
    if (state == ZBPawnsState::Spooked) {
        // The spooked walk is set before the start clip plays. In the opposite order the walk
        // would replace the clip at once; this way the clip runs first and ToLocomotion then finds
        // the spooked mixer in place.
        ChangeLocomotion(&c->locomotionSpooked, nullptr);
        if (c->startSpookClip.IsValid()) AE::CustomPlay(player(), c->startSpookClip, 0.0f, 1.0f, ToLocomotion());
    } else if (state == ZBPawnsState::normal) {
        // Goes back to the mixer drawn in Init, which may be one of the alternatives. States other
        // than Spooked and normal leave the animation alone.
        LocomotionBlendTree = baseLocomotionBlendTree;
        ActiveLocomotion();
    }
}

void ZBAnimPlayerController::ApplySpellAnimations(ZBTypeSpells typeSpell) {
    const ZBAnimPlayerClips* c = Clips();
    if (!c) return;
    // The first entry for the spell wins and later duplicates are ignored. A spell with no entry
    // leaves the locomotion unchanged.
    for (const AnimSpellConfig& config : c->animationSpells)
        if (config.typeSpell == typeSpell) {
            ChangeLocomotion(&config.locoMotionAnimation, &config.walkAnimationVariations);
            return;
        }
}

// Works out from the asset which parts apply and leaves the sum to the other overload.
float ZBAnimPlayerController::DelaySpookToLocomotion(const ZBAnimPlayerClips* c, bool cry, float offsetDraw01) {
    if (!c) return 0.0f;
    return DelaySpookToLocomotion(c, c->startSpookClip.IsValid(), cry && c->locomotionSpooked.IsValid(), cry,
                                  offsetDraw01);
}

// The random draw, meant to lie between 0 and 1, is passed in instead of being made here, so the
// same arguments give the same delay.
float ZBAnimPlayerController::DelaySpookToLocomotion(const ZBAnimPlayerClips* c, bool startSpookClip, bool spookedClip,
                                                     bool cry, float offsetDraw01) {
    if (!c) return 0.0f;
    float delay = startSpookClip ? c->delayStartSpookToLocomotion : 0.0f;
    if (cry && spookedClip) {
        float cryDelay = c->delayCrySpookToLocomotion;
        // Spreads the cry delay evenly around its set value: with a delay of 2 and an offset of
        // 0.5, draws of 0, 0.5 and 1 give 1.5, 2 and 2.5 seconds. A delay no longer than the
        // offset is used as it is, since the spread could otherwise bring it to zero or below.
        if (cryDelay > c->crySpookOffsetDuration)
            cryDelay += -c->crySpookOffsetDuration + 2.0f * c->crySpookOffsetDuration * offsetDraw01;
        delay += cryDelay;
    }
    return delay;
}

void ZBAnimPlayerController::SetVariantRun() {
    const ZBAnimPlayerClips* c = Clips();
    if (!c || !player() || !c->_run.IsValid()) return;
    // The player hands back the same state for the same mixer, so the variant drawn here holds
    // until the next draw. The whole-number parameter names one child.
    if (AnimationState* s = player()->GetOrCreateState(c->_run, BaseLayer))
        s->SetParameter(static_cast<float>(DrawIndex(c->_run.childCount())));
}

// --- Plays --------------------------------------------------------------------------------

float ZBAnimPlayerController::PlayBirth() {
    const ZBAnimPlayerClips* c = Clips();
    engine::AnimationPlayer* p = player();
    if (!c || !p || !c->birthClip.IsValid()) {
        // A look without a birth names none and is quiet; a named clip that is missing was
        // reported with its file and field when the clips were first used.
        if (!c || c->birthClip.clip.empty()) return 0.0f;
        engine::Log::Warning("No birth clip defined", this);
        return 0.0f;
    }
    p->Stop();
    AnimationState* s = p->Play(p->GetOrCreateState(c->birthClip, BaseLayer));
    if (!s) return 0.0f;
    // Rewinding before the duration is read makes the returned time cover the whole clip, even if
    // the state was part-way through an earlier play.
    s->SetTime(0.0f);
    // Poses the pawn within this call, so it is not seen for a frame in its previous pose.
    p->SampleNow();
    return s->remainingDuration();
}

bool ZBAnimPlayerController::IsPlayingBirth() const {
    const ZBAnimPlayerClips* c = Clips();
    engine::AnimationPlayer* p = player();
    if (!c || !p || !c->birthClip.IsValid()) return false;
    AnimationState* s = p->currentState(BaseLayer);
    // Compares states, not names: the birth clip has one state on the base layer, so the same
    // pointer means that the birth is what is playing there.
    return s && s == p->GetOrCreateState(c->birthClip, BaseLayer) && s->isPlaying() && !s->hasEnded();
}

void ZBAnimPlayerController::PlayRestIdle() {
    if (const ZBAnimPlayerClips* c = Clips()) AE::CustomPlayWithRandomTime(player(), c->restIdleClip, 1.0f);
}

float ZBAnimPlayerController::PlayRestToLocomotion() {
    const ZBAnimPlayerClips* c = Clips();
    if (!c) return 0.0f;
    AnimationState* s = AE::CustomPlay(player(), c->restToLocomotionClip, 0.0f, 1.0f);
    return s ? s->remainingDuration() : 0.0f;
}

void ZBAnimPlayerController::PlayAnimationDeath(ZBTypeDeathAnimation type, bool playLoop) {
    const ZBAnimPlayerClips* c = Clips();
    if (!c) return;
    // Must stay a reference into the asset. ThenFromStart keeps the address of animLoopAction, and
    // a copy would be gone by the time the callback runs. The first entry of the wanted type is
    // used.
    for (const ZBAnimationDeath& death : c->animationDeaths) {
        if (death.typeDeathAnimation != type) continue;
        AnimationCallback then;
        if (playLoop) then = ThenFromStart(death.animLoopAction);
        currState = AE::CustomPlay(player(), death.animAction, 0.0f, 1.0f, std::move(then));
        return;
    }
}

// Returns the index of the chosen clip, which also selects its entry in the matching water delay
// list, or -1 when there is nothing to choose. If byHeight is set but the height list is empty,
// the draw is made from the ordinary list and the index refers to that one.
int ZBAnimPlayerController::CartoonFall(float waterFallHeight, bool byHeight) {
    const ZBAnimPlayerClips* c = Clips();
    if (!c) return -1;
    const int h = static_cast<int>(std::ceil(waterFallHeight));
    const int half = h / 2;
    if (byHeight && !c->_cartoonFallHeight.empty()) {
        const int last = static_cast<int>(c->_cartoonFallHeight.size()) - 1;
        // One clip for every two units of height. A height of 6.2 rounds up to 7, halves to 3 and
        // gives index 2. Heights of 3 or less give index 0, and great heights stay on the last
        // clip.
        const int index = std::clamp(half - 1, 0, last);
        currState = PlayAtOnce(c->_cartoonFallHeight[index]);
        return index;
    }
    if (c->_cartoonFall.empty()) return -1;
    const int index = DrawIndex(static_cast<int>(c->_cartoonFall.size()));
    currState = PlayAtOnce(c->_cartoonFall[index]);
    return index;
}

// hide runs when the clip ends, or immediately if the look has no valid clip, so the pawn still
// gets hidden.
void ZBAnimPlayerController::SharkDeath(AnimationCallback hide) {
    if (const ZBAnimPlayerClips* c = Clips()) currState = PlayAtOnce(c->_sharkScare, std::move(hide));
}

void ZBAnimPlayerController::SacrificeDeath(AnimationCallback hide) {
    if (const ZBAnimPlayerClips* c = Clips()) currState = PlayAtOnce(c->_sacrificeDeath, std::move(hide));
}

// Speeds the jump up for a fast pawn. The ratio is between squared horizontal speeds and ignores
// y: velocity (3, -5, 4) against a base of 12.5 gives 25 / 12.5 = 2. The factor is returned even
// when no clip could be played.
float ZBAnimPlayerController::PoolJump(const engine::Vector3& velocity, float speedBaseSq) {
    float k = speedBaseSq > 0.0f ? (velocity.x * velocity.x + velocity.z * velocity.z) / speedBaseSq : 1.0f;
    // Keeps the jump from running slower than normal. Written as a negated test so that NaN, which
    // fails every comparison, also becomes 1.
    if (!(k >= 1.0f)) k = 1.0f;
    if (const ZBAnimPlayerClips* c = Clips())
        if (AnimationState* s = PlayAtOnce(c->_startPool)) s->speed = k;
    return k;
}

void ZBAnimPlayerController::PlayAscend() {
    const ZBAnimPlayerClips* c = Clips();
    // Both clips are required. With either one absent the pawn is frozen in its current pose for
    // the ascent.
    if (!c || !c->_startAscend.IsValid() || !c->_loopAscend.IsValid()) {
        PauseAnimations(true);
        return;
    }
    AE::CustomPlay(player(), c->_startAscend, 0.0f, 1.0f, ThenFromStart(c->_loopAscend));
}

void ZBAnimPlayerController::Shrug(ZBAnimController* brain) {
    if (const ZBAnimPlayerClips* c = Clips()) PlayAtOnce(c->_nothingToDo, EndRequest(brain, &ZBAnimState::shrugging));
}

bool ZBAnimPlayerController::HasSmashClips() const {
    const ZBAnimPlayerClips* c = Clips();
    return c && (!c->_barrelDestroy.empty() || c->_barrelDestroyNoStick.IsValid());
}

void ZBAnimPlayerController::BarrelDestroy(ZBAnimController* brain) {
    const ZBAnimPlayerClips* c = Clips();
    if (!c || !brain) return;
    const ZBAnimState& r = brain->animData;
    const ClipTransition* clip = nullptr;
    // The no-stick clip is for a pawn that can ground lightning and holds no stick. A look without
    // that clip falls through to the random list.
    if (r.canGroundingLightning && !r.hasStick && c->_barrelDestroyNoStick.IsValid())
        clip = &c->_barrelDestroyNoStick;
    else
        clip = PickRandom(c->_barrelDestroy);
    AnimationCallback then = EndRequest(brain, &ZBAnimState::barrelDestroy);
    // No clip to wait for, so the request is ended here; otherwise the brain would stay in its
    // smashing state.
    if (!clip) {
        then();
        return;
    }
    // A second smash restarts the clip from its start.
    if (AnimationState* s = PlayAtOnce(*clip, std::move(then))) s->SetTime(0.0f);
}

void ZBAnimPlayerController::PushFence(ZBAnimController* brain) {
    if (const ZBAnimPlayerClips* c = Clips()) PlayAtOnce(c->_pushFence, EndRequest(brain, &ZBAnimState::pushingFence));
}

// Starts a chain: when the start clip ends, GroundLightning plays the loop clip, whose end calls
// GroundLightning again. A look without a start clip enters the loop straight away, because
// PlayAtOnce runs the callback itself.
void ZBAnimPlayerController::StartGroundLightning(ZBAnimController* brain) {
    const ZBAnimPlayerClips* c = Clips();
    if (!c) return;
    engine::Ref<ZBAnimPlayerController> self(this);
    engine::Ref<ZBAnimController> owner(brain);
    PlayAtOnce(c->_groundLightningStart, [self, owner] {
        if (ZBAnimPlayerController* w = self.Get()) w->GroundLightning(owner.Get());
    });
}

void ZBAnimPlayerController::GroundLightning(ZBAnimController* brain) {
    const ZBAnimPlayerClips* c = Clips();
    // This is the way out of the loop: once the brain is gone or its currentState is None, the
    // next pass plays nothing more.
    if (!c || !brain || brain->currentState == ZBAnimController::AnimationState::None) return;
    if (!c->_groundLightning.IsValid()) return;  // no loop to repeat: hold the start's last pose
    StopAnimations();
    engine::Ref<ZBAnimPlayerController> self(this);
    engine::Ref<ZBAnimController> owner(brain);
    PlayAtOnce(c->_groundLightning, [self, owner] {
        if (ZBAnimPlayerController* w = self.Get()) w->GroundLightning(owner.Get());
    });
}

// The brain's flag stays set while the end clip plays and is cleared when it finishes.
void ZBAnimPlayerController::EndGroundLightning(ZBAnimController* brain) {
    if (const ZBAnimPlayerClips* c = Clips())
        PlayAtOnce(c->_groundLightningEnd, EndRequest(brain, &ZBAnimState::groundingLightning));
}

void ZBAnimPlayerController::PlacePlank(ZBAnimController* brain) {
    const ZBAnimPlayerClips* c = Clips();
    if (!c) return;
    // Made before the draw so that both branches can end the request, with or without a clip.
    AnimationCallback then = EndRequest(brain, &ZBAnimState::placingPlank);
    if (const ClipTransition* clip = PickRandom(c->_placeBoard))
        PlayAtOnce(*clip, std::move(then));
    else
        then();
}

void ZBAnimPlayerController::RemovePlank(ZBAnimController* brain) {
    const ZBAnimPlayerClips* c = Clips();
    if (!c) return;
    PlayAtOnce(c->_pickBoard, EndRequest(brain, &ZBAnimState::removingPlank));
    if (engine::ParticleSystem* vfx = pickBoardVfx.Get()) {
        // Stopped first so that the effect starts over when planks are removed in quick
        // succession.
        vfx->Stop();
        vfx->Play();
    }
}

bool ZBAnimPlayerController::HasPuzzleStepClip() const {
    const ZBAnimPlayerClips* c = Clips();
    return c && c->_celebratePuzzleStep.IsValid();
}

void ZBAnimPlayerController::CelebratePuzzleStep(ZBAnimController* brain) {
    if (const ZBAnimPlayerClips* c = Clips())
        PlayAtOnce(c->_celebratePuzzleStep, EndRequest(brain, &ZBAnimState::celebratingPuzzleStep));
}

void ZBAnimPlayerController::Dodge(float maxTimeInDodge) {
    const ZBAnimPlayerClips* c = Clips();
    if (!c) return;
    AnimationState* s = PlayAtOnce(c->_dodge, ToLocomotion());
    if (!s) return;
    // Scales the clip so that its EndDodge event falls exactly at maxTimeInDodge. For a 1.2 second
    // clip with the event at 0.5 and a limit of 0.3, the speed is 1.2 * 0.5 / 0.3 = 2. A negative
    // event time means there is no such event, and the whole clip is fitted instead.
    const float end = s->EventTime("EndDodge");
    const float speed = s->length() * (end >= 0.0f ? end : 1.0f) / maxTimeInDodge;
    // A limit of zero makes the division infinite or NaN, and a negative one gives a negative
    // speed; all of these fall back to normal speed.
    s->speed = std::isfinite(speed) && speed > 0.0f ? speed : 1.0f;
}

// The callback keeps the address of the clip, not a copy, so next must be a member of the clip
// asset or something else that outlives the play. Never pass a temporary.
AnimationCallback ZBAnimPlayerController::ThenAtOnce(const ClipTransition& next) {
    engine::Ref<ZBAnimPlayerController> self(this);
    const ClipTransition* clip = &next;
    return [self, clip] {
        if (ZBAnimPlayerController* w = self.Get()) w->PlayAtOnce(*clip);
    };
}

// As ThenAtOnce, with the same rule on the clip's lifetime, but the follow-up goes through
// CustomPlay.
AnimationCallback ZBAnimPlayerController::ThenFromStart(const ClipTransition& next) {
    engine::Ref<ZBAnimPlayerController> self(this);
    const ClipTransition* clip = &next;
    return [self, clip] {
        if (ZBAnimPlayerController* w = self.Get()) AE::CustomPlay(w->player(), *clip, 0.0f, 1.0f);
    };
}

void ZBAnimPlayerController::StartFall(const ZBAnimState& /*record*/) {
    // The fall loop has no end callback, so the pawn keeps falling until another play such as
    // EndFall takes over. Without a valid start clip the loop begins at once.
    const ZBAnimPlayerClips* c = Clips();
    if (!c) return;
    // The start-of-fall sound is the puppet's sound cues'.
    PlayAtOnce(c->_startFall, ThenAtOnce(c->_fallLoop));
}

void ZBAnimPlayerController::EndFall(bool bigFall) {
    if (const ZBAnimPlayerClips* c = Clips()) PlayAtOnce(bigFall ? c->_endBigFall : c->_endFall, ToLocomotion());
}

void ZBAnimPlayerController::PlayPower(float duration, bool onlyUpperBody) {
    const ZBAnimPlayerClips* c = Clips();
    if (!c) return;
    engine::Ref<ZBAnimPlayerController> self(this);
    // The end differs by layer. An upper-body play leaves locomotion running on the base layer, so
    // only the action layer has to be stopped. A full-body play has taken the place of locomotion,
    // which must be started again.
    AnimationCallback then = onlyUpperBody ? AnimationCallback([self] {
        if (ZBAnimPlayerController* w = self.Get()) w->StopActiveLayer();
    })
                                           : ToLocomotion();
    AE::CustomPlayWithDuration(player(), c->powerClip, duration, std::move(then),
                               onlyUpperBody ? ActionLayer : BaseLayer);
}

// The climb steps are not chained: the caller decides when the loop and the end follow, and none
// of them returns to locomotion by itself.
void ZBAnimPlayerController::StartClimb() {
    if (const ZBAnimPlayerClips* c = Clips()) AE::CustomPlay(player(), c->startClimb, -1.0f, 1.0f);
}
void ZBAnimPlayerController::LoopClimb() {
    if (const ZBAnimPlayerClips* c = Clips()) AE::CustomPlay(player(), c->loopClimb, -1.0f, 1.0f);
}
void ZBAnimPlayerController::EndClimb() {
    if (const ZBAnimPlayerClips* c = Clips()) AE::CustomPlay(player(), c->endClimb, -1.0f, 1.0f);
}
// The defend steps are likewise separate calls with no end callback.
void ZBAnimPlayerController::StartDedendTrigger() {
    if (const ZBAnimPlayerClips* c = Clips()) PlayAtOnce(c->_startDefend);
}
void ZBAnimPlayerController::LoopDefendTrigger() {
    if (const ZBAnimPlayerClips* c = Clips()) PlayAtOnce(c->_loopDefend);
}
void ZBAnimPlayerController::EndDefendTrigger() {
    if (const ZBAnimPlayerClips* c = Clips()) PlayAtOnce(c->_endDefend);
}

void ZBAnimPlayerController::AttackTrigger(TypeOfAttackAnimation type, float warmupAndLock) {
    const ZBAnimPlayerClips* c = Clips();
    // Cleared before anything can fail, so that a following EndAttack does not change the speed of
    // an older attack.
    animationToUseInAttack = nullptr;
    if (!c) return;
    // A warm-up of zero or less counts as one second, which keeps the division below valid.
    const float t = warmupAndLock > 0.0f ? warmupAndLock : 1.0f;
    const MixerTransition* mixer = type == TypeOfAttackAnimation::Spear   ? &c->_spearAttack
                                   : type == TypeOfAttackAnimation::Arrow ? &c->_arrowAttack
                                                                          : &c->_stickAttack;
    AnimationState* s = PlayMixerAtOnce(*mixer, ToLocomotion());
    if (!s) return;
    animationToUseInAttack = s;
    currState = s;
    s->SetParameter(amountSide);
    float m = 1.0f;
    // Spear and stick attacks are timed so that AttackMoment falls at the end of the warm-up; an
    // arrow attack fits its whole clip into it. With a 1.5 second clip, the event at 0.4 and a
    // warm-up of 0.3, the speed is 0.4 * 1.5 / 0.3 = 2.
    if (type != TypeOfAttackAnimation::Arrow) m = s->EventTime("AttackMoment");
    const float speed = m * s->length() / t;
    s->speed = std::isfinite(speed) && speed > 0.0f ? speed : 1.0f;
    // The state is reused from attack to attack, so it is rewound for the hit to come at the
    // expected moment.
    s->SetTime(0.0f);
}

void ZBAnimPlayerController::EndAttack(float attackCooldownTime) {
    AnimationState* s = animationToUseInAttack;
    if (!s || !s->isPlaying() || attackCooldownTime <= 0.0f) return;
    const float left = (1.0f - s->normalizedTime()) * s->length();
    if (left > 0.0f) s->speed = left / attackCooldownTime;
}

void ZBAnimPlayerController::BrokeObject() {
    if (const ZBAnimPlayerClips* c = Clips()) AE::CustomPlay(player(), c->BrokeObjectClip, -1.0f, 1.0f);
}
// Slipping plays on the action layer, over whatever the base layer is doing. No end callback is
// given, so the layer is not stopped from here.
void ZBAnimPlayerController::StarSlipped() {
    if (const ZBAnimPlayerClips* c = Clips()) AE::CustomPlay(player(), c->loopSlipped, -1.0f, 1.0f, {}, ActionLayer);
}
void ZBAnimPlayerController::EndSlipped() {
    if (const ZBAnimPlayerClips* c = Clips()) AE::CustomPlay(player(), c->endSlipped, -1.0f, 1.0f, {}, ActionLayer);
}
void ZBAnimPlayerController::ActivePush() {
    if (const ZBAnimPlayerClips* c = Clips()) PlayMixerAtOnce(c->_push);
}
void ZBAnimPlayerController::UpdatePushDirection(float direction) {
    const ZBAnimPlayerClips* c = Clips();
    // Reaches the same state that ActivePush plays, so the direction can be updated during the
    // push without restarting it.
    if (c && player() && c->_push.IsValid())
        if (AnimationState* s = player()->GetOrCreateState(c->_push, BaseLayer)) s->SetParameter(direction);
}

bool ZBAnimPlayerController::HasValidActiveIdle() const {
    const ZBAnimPlayerClips* c = Clips();
    return c && c->_activeIde.IsValid();
}

float ZBAnimPlayerController::PlayActiveIdle() {
    const ZBAnimPlayerClips* c = Clips();
    // This test also covers a missing clip asset, which is why c can be used below without another
    // check.
    if (!HasValidActiveIdle()) {
        engine::Log::Warning("No ActiveIdle animation setted", this);
        return 0.0f;
    }
    AnimationState* s = PlayMixerAtOnce(c->_activeIde, ToLocomotion());
    if (!s) return 0.0f;
    s->SetParameter(static_cast<float>(DrawIndex(c->_activeIde.childCount())));
    return s->length();
}

void ZBAnimPlayerController::StartSpellChooseMe() {
    if (const ZBAnimPlayerClips* c = Clips()) AE::CustomPlay(player(), c->_startChooseMe, -1.0f, 1.0f);
}
void ZBAnimPlayerController::LoopSpellChooseMe() {
    if (const ZBAnimPlayerClips* c = Clips()) AE::CustomPlay(player(), c->_loopChoseMe, -1.0f, 1.0f);
}
void ZBAnimPlayerController::StartIdleSpellCast() {
    if (const ZBAnimPlayerClips* c = Clips()) AE::CustomPlay(player(), c->_idleSpellCast, -1.0f, 1.0f);
}

float ZBAnimPlayerController::CrySpellChooseMe() {
    const ZBAnimPlayerClips* c = Clips();
    const ClipTransition* t = c ? PickRandom(c->_cryChooseMe) : nullptr;
    if (!t) return 0.0f;
    AnimationState* s = AE::CustomPlay(player(), *t, -1.0f, 1.0f);
    return s ? s->remainingDuration() : 0.0f;
}

// With an empty list this returns 0 and onEnd is not run, unlike PlayAtOnce, which runs it at once
// when there is no clip.
float ZBAnimPlayerController::CelebrationSpellChooseMe(AnimationCallback onEnd) {
    const ZBAnimPlayerClips* c = Clips();
    const ClipTransition* t = c ? PickRandom(c->_celebrationChooseMe) : nullptr;
    if (!t) return 0.0f;
    AnimationState* s = AE::CustomPlay(player(), *t, -1.0f, 1.0f, std::move(onEnd));
    return s ? s->remainingDuration() : 0.0f;
}

// Plays on the additive layer, so the expression is added to the current body animation instead of
// replacing it. Returns 0 when nothing plays.
float ZBAnimPlayerController::ActiveDamageFaceExpresion() {
    const ZBAnimPlayerClips* c = Clips();
    if (!c || !c->_damageFaceExpresions.IsValid()) return 0.0f;
    AnimationState* s = PlayMixerAtOnce(c->_damageFaceExpresions, {}, AdditiveLayer);
    if (!s) return 0.0f;
    s->SetParameter(static_cast<float>(DrawIndex(c->_damageFaceExpresions.childCount())));
    return s->length();
}

// A 0.8 second clip returns 1.0. Without a clip the result is still 0.2, so the caller's wait is
// never zero.
float ZBAnimPlayerController::PlayReactionTapByPlayer() {
    const ZBAnimPlayerClips* c = Clips();
    AnimationState* s = c ? PlayAtOnce(c->_tapPawn, {}, AdditiveLayer) : nullptr;
    // The extra time lets the clip end before the brain stops the layer.
    return (s ? s->length() : 0.0f) + 0.2f;
}

// Has its own callback instead of EndRequest because there is no request flag to clear, while the
// idle timer has to start over with a new random wait between the asset's minimum and maximum.
void ZBAnimPlayerController::IdleExpression(ZBAnimController* brain) {
    const ZBAnimPlayerClips* c = Clips();
    engine::Ref<ZBAnimPlayerController> self(this);
    engine::Ref<ZBAnimController> owner(brain);
    AnimationCallback then = [self, owner] {
        if (ZBAnimController* b = owner.Get()) {
            b->currentState = ZBAnimController::AnimationState::None;
            b->idleTimer = 0.0f;
            if (ZBAnimPlayerController* w = self.Get())
                if (const ZBAnimPlayerClips* cl = w->Clips())
                    b->idleTimerMax =
                        AE::AnimRandom().Range(cl->idleExpressionMinInterval, cl->idleExpressionMaxInterval);
        }
        if (ZBAnimPlayerController* w = self.Get()) w->ActiveLocomotion();
    };
    const ClipTransition* t = c ? PickRandom(c->_idleExpressions) : nullptr;
    // Nothing was played, so locomotion is still in place and only the brain's state needs to be
    // released. The timer and its limit are left as they were.
    if (!t) {
        if (brain) brain->currentState = ZBAnimController::AnimationState::None;
        return;
    }
    PlayAtOnce(*t, std::move(then));
}

bool ZBAnimPlayerController::HasIdleExpressions() const {
    const ZBAnimPlayerClips* c = Clips();
    return c && !c->_idleExpressions.empty();
}

void ZBAnimPlayerController::PlaySpecialAnimation() {
    const ZBAnimPlayerClips* c = Clips();
    if (const ClipTransition* t = c ? PickRandom(c->_SpecialAnimation) : nullptr) PlayAtOnce(*t, ToLocomotion());
}

void ZBAnimPlayerController::PlayZoneSpecialAnimation() {
    const ZBAnimPlayerClips* c = Clips();
    if (!c) return;
    // The loop follows the opening clip, or starts immediately when the look has no valid opening
    // clip.
    PlayAtOnce(c->_shieldZoneSpecialAnim, ThenAtOnce(c->_shieldZoneSpecialLoop));
}

float ZBAnimPlayerController::Dance(bool onEndPlayLocomotion) {
    const ZBAnimPlayerClips* c = Clips();
    if (!c) return 0.0f;
    AnimationState* s =
        AE::CustomPlay(player(), c->DanceClip, 1.0f, 1.0f, onEndPlayLocomotion ? ToLocomotion() : AnimationCallback{});
    return s ? s->remainingDuration() : 0.0f;
}

void ZBAnimPlayerController::PlayReactionSpikes() {
    const ZBAnimPlayerClips* c = Clips();
    if (!c) return;
    AE::CustomPlay(player(), c->startReactionSpikes, 0.0f, 1.0f, ThenFromStart(c->loopReactionSpikes));
}

void ZBAnimPlayerController::ReceiveBigGuyAttackTrigger() {
    if (const ZBAnimPlayerClips* c = Clips()) AE::CustomPlay(player(), c->receiveBigAttack, -1.0f, 1.0f);
}

// Uses only the asset passed in, so the answer does not depend on this pawn's player or states.
bool ZBAnimPlayerController::HasValidCrush(const ZBAnimPlayerClips* c) {
    return c && c->crush.IsValid();
}

float ZBAnimPlayerController::PlayCrush() {
    const ZBAnimPlayerClips* c = Clips();
    AnimationState* s = c ? AE::CustomPlay(player(), c->crush, 0.0f, 1.0f) : nullptr;
    return s ? s->remainingDuration() : 0.0f;
}

void ZBAnimPlayerController::InitiateGetUpAnimation(bool isFacingUp) {
    if (const ZBAnimPlayerClips* c = Clips())
        AE::CustomPlay(player(), isFacingUp ? c->GetUpFaceUp : c->GetUpFaceDown, -1.0f, 1.0f, ToLocomotion());
}

void ZBAnimPlayerController::SetRagdollPose() {
    const ZBAnimPlayerClips* c = Clips();
    if (!c || !player()) return;
    // The pose is applied within this call, not at the next update, and only if the clip could be
    // played.
    if (AE::CustomPlayClip(player(), c->ragdollPose, 0.0f, 1.0f)) player()->SampleNow();
}

void ZBAnimPlayerController::PlayLevelUp() {
    const ZBAnimPlayerClips* c = Clips();
    if (!c) return;
    if (c->levelUpClip.IsValid())
        AE::CustomPlay(player(), c->levelUpClip, 0.0f, 1.0f, ToLocomotion());
    else
        CelebrationSpellChooseMe();
}

// Falls back step by step: the reveal clip, then the level-up clip, then a random choose-me
// celebration.
void ZBAnimPlayerController::PlayReveal() {
    const ZBAnimPlayerClips* c = Clips();
    if (!c) return;
    if (c->revealClip.IsValid())
        AE::CustomPlay(player(), c->revealClip, 0.0f, 1.0f, ToLocomotion());
    else
        PlayLevelUp();
}

void ZBAnimPlayerController::ActiveTargetSide() {
    if (const ZBAnimPlayerClips* c = Clips())
        AE::CustomPlay(player(), c->TargetSideBlendTree, -1.0f, 1.0f, {}, ActionLayer);
}

// Asks whether the player as a whole has stopped, not whether the jump clip has ended, so any
// other running animation also makes this false. With no player the jump counts as over, so that
// code waiting for it can go on.
bool ZBAnimPlayerController::isJumpPoolEnd() const {
    const engine::AnimationPlayer* p = player();
    return !p || !p->IsPlaying();
}

float ZBAnimPlayerController::delayStartFlatten() const { return Clips() ? Clips()->delayStartFlatten : 0.0f; }
float ZBAnimPlayerController::AnimDelayStartJumpToPool(const ZBAnimPlayerClips* c) {
    return c ? c->animDelayStartJumpToPool : 0.0f;
}
float ZBAnimPlayerController::AnimDelayStartAscendGoal(const ZBAnimPlayerClips* c) {
    return c ? c->animDelayStartAscendGoal : 0.0f;
}
