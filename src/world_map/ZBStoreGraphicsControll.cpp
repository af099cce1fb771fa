/*
 * Drives how an upgrade building looks on the map, and the marker over it. ChangeStoreStatus
 * applies a state by switching graphics, colliders and footprint; two of the states also play a
 * sequence whose end callback completes the change. isAnimationPlaying covers that time and holds
 * back a new appear sequence. UpdateGraphics shows the fill objects and sets the target that Tick
 * moves the particles towards. Apart from that, RefreshUi reads the timed upgrade from the profile
 * and shows a timer, a finished sign or nothing.
 */
#include "world_map/ZBStoreGraphicsControll.h"

#include <algorithm>
#include <cmath>

#include "core/ZBTime.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/serialize/Register.h"
#include "profile/ZBBuildingUpgrades.h"
#include "profile/ZBPlayerProfile.h"
#include "world_map/ZBProfileUpgradesStore.h"

ZB_REGISTER_COMPONENT(ZBStoreGraphicsControll);
ZB_REGISTER_COMPONENT(ZBUpgradeBuilding3DUIController);

void ZBProfileUpgradeStoreState::ActiveObjects(bool active) const {
    for (const auto& object : objectsToShow)
        if (engine::GameObject* o = object.Get(); o && o->activeSelf() != active) o->SetActive(active);
}

void ZBStoreGraphicsControll::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, showFootPrint);
    ZB_FIELD(v, activeShootFootprintInteraction);
    ZB_FIELD(v, OnStoreBecameAvailableAnimMachine);
    ZB_FIELD(v, OnStoreAppearAnimMachine);
    ZB_FIELD(v, storeNotAvailableIdle);
    ZB_FIELD(v, storeAvailableIdle);
    ZB_FIELD(v, storeStatesAnims);
    ZB_FIELD(v, mainGraphicParent);
    ZB_FIELD(v, storeCollider);
    ZB_FIELD(v, footprintCollider);
    ZB_FIELD(v, levelUpSecuenceAnimPlayerComp);
    ZB_FIELD(v, levelUpSecuenceAnim);
    ZB_FIELD(v, footprint);
    ZB_FIELD(v, combineStoreObjects);
    ZB_FIELD(v, graphicsStatesCurrencyInStore);
    ZB_FIELD(v, combinePlayerObjects);
    ZB_FIELD(v, graphicsStatesCurrencyInPlayer);
    ZB_FIELD(v, particleCollectStore);
    ZB_FIELD(v, particlesProgress);
    ZB_FIELD(v, currentStorePercent);
    ZB_FIELD(v, storePercent);
}

void ZBStoreGraphicsControll::Init() {
    if (FootprintController* f = footprint.Get()) f->Init();
}

void ZBStoreGraphicsControll::ShowGraphics(bool on) {
    if (engine::GameObject* g = mainGraphicParent.Get(); g && g->activeSelf() != on) g->SetActive(on);
}

void ZBStoreGraphicsControll::EnableCollider(const engine::Ref<engine::Collider>& collider, bool on) {
    if (engine::Collider* c = collider.Get()) c->SetEnabled(on);
}

void ZBStoreGraphicsControll::PlayIdle(const engine::ClipTransition& clip) {
    engine::AnimationPlayer* player = storeStatesAnims.Get();
    // A missing player, an invalid clip or a hidden object simply plays nothing, so callers need
    // no tests of their own.
    if (player && clip.IsValid() && player->gameObject()->activeInHierarchy()) player->Play(clip);
}

void ZBStoreGraphicsControll::ChangeStoreStatus(StoreStatus status) {
    // Recorded before the switch, so it holds the last state asked for even when the appear case
    // leaves early.
    shownStatus = status;
    FootprintController* print = footprint.Get();
    switch (status) {
    case StoreStatus::active:
        ShowGraphics(true);
        EnableCollider(storeCollider, true);
        EnableCollider(footprintCollider, false);
        if (print) print->gameObject()->SetActive(false);
        // Comes after the graphics are shown, because PlayIdle drops a clip whose player is not
        // active in the hierarchy.
        PlayIdle(storeAvailableIdle);
        break;
    case StoreStatus::desactive:
        ShowGraphics(false);
        if (print) print->gameObject()->SetActive(false);
        PlayIdle(storeNotAvailableIdle);
        EnableCollider(storeCollider, false);
        EnableCollider(footprintCollider, false);
        break;
    case StoreStatus::footPrint:
        ShowGraphics(true);
        // The footprint stays hidden during the sequence; EndBecameAvailable brings it up.
        if (print) print->gameObject()->SetActive(false);
        // The footprint takes a tap from the start, so a building not yet there says why.
        EnableCollider(footprintCollider, true);
        // Raised before the branch because EndBecameAvailable lowers it again, on the immediate
        // path as well.
        isAnimationPlaying = true;
        ++availableSequences;
        // With no steps, or on a hidden object, the end is run directly; waiting for a callback
        // could leave isAnimationPlaying set and block the appear sequence.
        if (OnStoreBecameAvailableAnimMachine.steps.empty() || !gameObject()->activeInHierarchy()) {
            EndBecameAvailable();
        } else {
            OnStoreBecameAvailableAnimMachine.Reset();
            // Set before the sequence starts, so the callback is in place however soon the end
            // comes.
            OnStoreBecameAvailableAnimMachine.OnSecuenceIsOver = [this] { EndBecameAvailable(); };
            OnStoreBecameAvailableAnimMachine.PlaySecuence();
        }
        break;
    case StoreStatus::waitingByAppearStore:
        EnableCollider(footprintCollider, true);
        break;
    case StoreStatus::storeIsVisible:
        // Hands taps over from the footprint to the building.
        EnableCollider(footprintCollider, false);
        EnableCollider(storeCollider, true);
        break;
    case StoreStatus::doingAppearAnim:
        // The request is dropped, not queued: the caller has to ask again once the running
        // sequence has ended.
        if (isAnimationPlaying) break;
        ShowGraphics(true);
        isAnimationPlaying = true;
        ++appearSequences;
        // Clips only play on a shown island; a hidden one is built at once.
        if (OnStoreAppearAnimMachine.steps.empty() || !gameObject()->activeInHierarchy()) {
            EndAppear();
        } else {
            OnStoreAppearAnimMachine.Reset();
            OnStoreAppearAnimMachine.OnSecuenceIsOver = [this] { EndAppear(); };
            OnStoreAppearAnimMachine.PlaySecuence();
            // Runs beside the building's sequence; EndAppear then switches the footprint object
            // off.
            if (print && print->gameObject()->activeInHierarchy()) print->DesactiveFootPrint();
        }
        break;
    }
}

void ZBStoreGraphicsControll::EndBecameAvailable() {
    if (FootprintController* print = footprint.Get()) {
        // The object is switched on first, since the footprint's own animation is started only
        // when it is active in the hierarchy. Under a hidden parent it is just left on.
        print->gameObject()->SetActive(true);
        if (print->gameObject()->activeInHierarchy()) print->ActiveFootPrint();
    }
    isAnimationPlaying = false;
}

void ZBStoreGraphicsControll::EndAppear() {
    // Lowered before the actions run, so an action may itself request a new state without being
    // held back.
    isAnimationPlaying = false;
    if (FootprintController* print = footprint.Get()) print->gameObject()->SetActive(false);
    // A copy: an action may add another.
    const std::vector<std::function<void()>> actions = appearAnimEndedAction;
    // The list is not emptied: its actions run again after each later appear, and one added during
    // this loop waits for the next.
    for (const auto& action : actions)
        if (action) action();
}

void ZBStoreGraphicsControll::InformAvailableAnimEnded() {
    engine::Log::Info("Ended available anim");
    // Only lowers the flag; unlike EndBecameAvailable it does not show the footprint.
    isAnimationPlaying = false;
}

void ZBStoreGraphicsControll::PlayLevelUpSecuence() {
    engine::AnimationPlayer* player = levelUpSecuenceAnimPlayerComp.Get();
    if (!player) return;
    // Counted before the clip checks, so a level-up on a hidden building counts although nothing
    // plays.
    ++levelUps;
    if (!levelUpSecuenceAnim.IsValid() || !player->gameObject()->activeInHierarchy()) return;
    // Stops a clip still running, so a quick second level-up replaces the first.
    player->Stop();
    player->Play(levelUpSecuenceAnim);
}

void ZBStoreGraphicsControll::SetStates(const std::vector<ZBProfileUpgradeStoreState>& states, float percent,
                                        bool combine, bool isActive) {
    bool shownOne = false;
    // Walks from the last state to the first, so without combine the last reached one wins; the
    // list should therefore rise by percent. With thresholds 0, 0.5 and 1 and a percent of 0.6,
    // combine shows the first two, otherwise only the 0.5 state. An object listed in several
    // states ends up as the earliest of them leaves it.
    for (size_t k = states.size(); k-- > 0;) {
        const ZBProfileUpgradeStoreState& state = states[k];
        const bool reached = percent >= state.activationPercent();
        bool on = false;
        if (isActive) on = combine ? reached : (reached && !shownOne);
        if (on) shownOne = true;
        state.ActiveObjects(on);
    }
}

void ZBStoreGraphicsControll::UpdateGraphics(float percentInProfile, float percentInStore, bool isActive) {
    // Only the target changes here; Tick moves the shown value towards it.
    storePercent = percentInStore;
    SetStates(graphicsStatesCurrencyInStore, percentInStore, combineStoreObjects, isActive);
    SetStates(graphicsStatesCurrencyInPlayer, percentInProfile, combinePlayerObjects, isActive);
}

void ZBStoreGraphicsControll::CollectStore() {
    if (engine::ParticleSystem* p = particleCollectStore.Get()) p->Play();
}

void ZBStoreGraphicsControll::Tick(float deltaTime) {
    engine::ParticleSystem* p = particlesProgress.Get();
    if (!p || currentStorePercent == storePercent) return;
    const float gap = storePercent - currentStorePercent;
    // Moves by at most deltaTime: from 0.2 towards 0.5 with a step of 0.1 gives 0.3. A gap smaller
    // than the step lands exactly on the target, which stops the value swinging around it and lets
    // the equality test above end the work.
    currentStorePercent = std::abs(gap) < deltaTime ? storePercent : currentStorePercent + std::copysign(deltaTime, gap);
    // Restarts and simulates the whole time again, so the fill can go down as well as up.
    p->Simulate(currentStorePercent, true, true);
}

void ZBUpgradeBuilding3DUIController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, timerRoot);
    ZB_FIELD(v, timerSlider);
    ZB_FIELD(v, finishedRoot);
}

void ZBUpgradeBuilding3DUIController::Show(State state) {
    // Timer and sign are never both switched on, and Hidden turns both off.
    animState = state;
    if (engine::GameObject* t = timerRoot.Get(); t && t->activeSelf() != (state == State::Timer))
        t->SetActive(state == State::Timer);
    if (engine::GameObject* f = finishedRoot.Get(); f && f->activeSelf() != (state == State::Finished))
        f->SetActive(state == State::Finished);
}

void ZBUpgradeBuilding3DUIController::RefreshUi(const ZBProfileUpgradesStore& ownerStore) {
    // Only the running branch raises this again; the other branches leave fill, leftMillis and
    // timerText at their last values.
    isUpdating = false;
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    const ZBUpgradeData* card = ownerStore.Card();
    const ZBBuildingUpgrades::Status s =
        profile && card ? ZBBuildingUpgrades::Read(*profile, *card, ZBTime::NowMillis()) : ZBBuildingUpgrades::Status{};
    // Running is tested before pending, so the timer takes precedence over the finished sign.
    if (s.exists && s.running) {
        isUpdating = true;
        leftMillis = s.leftMillis;
        // With a wait of 60000 and 15000 left the fill is 0.75. A wait of 0 counts as full, which
        // avoids dividing by zero, and the clamp covers a time left longer than the wait.
        fill = s.waitMillis > 0 ? std::clamp(1.0f - static_cast<float>(s.leftMillis) / static_cast<float>(s.waitMillis), 0.0f, 1.0f)
                                : 1.0f;
        timerText = ZBTime::GetTimeSpanAsString(static_cast<double>(s.leftMillis) / 1000.0);
        if (engine::Transform* bar = timerSlider.Get()) {
            engine::Vector3 scale = bar->localScale();
            // The floor keeps the bar's scale from reaching zero, which would make its transform
            // impossible to invert; y and z stay as they are.
            scale.x = std::max(0.001f, fill);
            bar->SetLocalScale(scale);
        }
        Show(State::Timer);
    } else if (s.exists && s.pending) {
        Show(State::Finished);
    } else {
        Show(State::Hidden);
    }
}
