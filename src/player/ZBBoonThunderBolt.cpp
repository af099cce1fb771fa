/*
 * Runs a strike through its phases, split between fixed steps and frames. ActiveThunder stores the
 * target and Aim notes its position and restarts the count; FixedTick then moves the phase on and
 * carries out the kill. Update only reads the phase, position and aim count the steps left and
 * switches the effects to match.
 */
#include "player/ZBBoonThunderBolt.h"

#include <cmath>

#include "core/ZBStep.h"
#include "engine/serialize/Register.h"
#include "pawns/ZBLifeController.h"
#include "player/ZBBoonsManager.h"

ZB_REGISTER_COMPONENT(ZBBoonThunderBolt);

namespace {

void Show(engine::GameObject* object, bool show, const engine::Vector3* at = nullptr) {
    if (!object) return;
    // Moved before it is switched on, so the effect does not appear at its previous place first.
    if (at) object->transform()->SetPosition(*at);
    object->SetActive(show);
}

}  // namespace

int ZBBoonThunderBolt::StepsPerWait(float stepSeconds) {
    // Written as a negation so that NaN lands here too, along with zero and negative lengths.
    if (!(stepSeconds > 0.0f)) return 1;
    // Steps of 0.02 s give 25; a step of 2 s rounds to 0 and is raised to 1.
    return std::max(1, static_cast<int>(std::lround(kStepSeconds / stepSeconds)));
}

void ZBBoonThunderBolt::ActiveThunder(ZBBoonsManager* manager, ZBLifeController* life) {
    boonsManager = manager;
    lifeTarget = life;
    Aim();
}

void ZBBoonThunderBolt::ActiveThunder(ZBBoonsManager* manager, engine::Transform* obj) {
    boonsManager = manager;
    hazard = obj;
    Aim();
}

// A later aim in the same tap starts the wait over on the same object.
void ZBBoonThunderBolt::Aim() {
    if (boonsManager) boonsManager->EndBoon(BoonsType::thunderbolt);
    if (const engine::Transform* obj = hazard.Get())
        at_ = obj->position();
    else if (const ZBLifeController* life = lifeTarget.Get())
        at_ = life->transform()->position();
    else if (const engine::GameObject* bolt = vfxThunder.Get())
        at_ = bolt->transform()->position();
    else
        at_ = transform()->position();
    phase_ = Phase::Bolt;
    steps_ = 0;
    // Lets Update notice a new aim when the phase was Bolt already.
    aims_ += 1;
}

void ZBBoonThunderBolt::FixedTick(const ZBStep& step) {
    if (phase_ == Phase::Idle) return;
    steps_ += 1;
    const int wait = StepsPerWait(step.deltaTime);
    // The count runs on from the aim through all phases: with a wait of 25, Blast comes at step
    // 25, Fading at 50 and Idle at 75.
    if (phase_ == Phase::Bolt && steps_ >= wait) {
        phase_ = Phase::Blast;
        // Each ActiveThunder sets only its own reference, so a strike aimed at both a life and an
        // object deals with both here.
        if (ZBLifeController* life = lifeTarget.Get())
            life->KillEntity(ZBDamageFrom::Undefined, nullptr, false, ZBDamageType::Normal, false);
        if (engine::Transform* obj = hazard.Get()) obj->gameObject()->SetActive(false);
    } else if (phase_ == Phase::Blast && steps_ >= 2 * wait) {
        phase_ = Phase::Fading;
        if (boonsManager) boonsManager->waitToEndBoon = false;
        lifeTarget = nullptr;
        hazard = nullptr;
    } else if (phase_ == Phase::Fading && steps_ >= 3 * wait) {
        phase_ = Phase::Idle;
    }
}

void ZBBoonThunderBolt::Restart() {
    // The new round's targets are not the old one's: the kill is dropped and the taps let go.
    if ((phase_ == Phase::Bolt || phase_ == Phase::Blast) && boonsManager) boonsManager->waitToEndBoon = false;
    phase_ = Phase::Idle;
    steps_ = 0;
    lifeTarget = nullptr;
    hazard = nullptr;
}

void ZBBoonThunderBolt::Update() {
    if (phase_ == shown_ && aims_ == shownAims_) return;
    // Kept for the refresh below, which must also happen when a restart goes from Bolt straight to
    // Idle.
    const Phase was = shown_;
    shown_ = phase_;
    shownAims_ = aims_;
    switch (phase_) {
        case Phase::Bolt:
            Show(vfxThunder.Get(), true, &at_);
            Show(vfxExplotion.Get(), false);
            break;
        case Phase::Blast:
            Show(vfxThunder.Get(), true, &at_);
            Show(vfxExplotion.Get(), true, &at_);
            break;
        case Phase::Fading:
            Show(vfxThunder.Get(), false);
            Show(vfxExplotion.Get(), true, &at_);
            break;
        case Phase::Idle:
            Show(vfxThunder.Get(), false);
            Show(vfxExplotion.Get(), false);
            break;
    }
    // The panel's counts, once the strike has let the taps go.
    const bool wasHolding = was == Phase::Bolt || was == Phase::Blast;
    if (boonsManager && wasHolding && (phase_ == Phase::Fading || phase_ == Phase::Idle)) boonsManager->RefreshPanel();
}
