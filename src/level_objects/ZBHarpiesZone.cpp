/*
 * Breeds a flock of harpies from a template and hands the targets touching the zone to free
 * harpies. Init builds the flock and ends in Restart, which empties the target lists and lines the
 * harpies up again. FixedTick refreshes frameTargets, assigns harpies, then ticks the flock.
 * targetedTargets marks the targets already assigned; harpies take entries out through
 * RemoveTargeted and consult frameTargets through IsTargetInsideZone.
 */
#include "level_objects/ZBHarpiesZone.h"

#include <algorithm>
#include <string>

#include "core/ZBStep.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"
#include "level_objects/ZBHarpieHazzard.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetsCollisionsController.h"

ZB_REGISTER_COMPONENT(ZBHarpiesZone);

namespace {
constexpr int32_t kMaxHarpies = 64;
}

void ZBHarpiesZone::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, targetComp);
    ZB_FIELD(v, collisions);
    ZB_FIELD(v, frameTargets);
    ZB_FIELD(v, targetedTargets);
    ZB_FIELD(v, harpieTemplate);
    ZB_FIELD(v, harpiesAmount);
    ZB_FIELD(v, harpiesSpawnPoint);
    ZB_FIELD(v, harpiesSpacing);
    ZB_FIELD(v, allHarpies);
}

void ZBHarpiesZone::Validate(engine::ValidationContext& ctx) {
    if (harpiesAmount < 0 || harpiesAmount > kMaxHarpies) {
        ctx.Reject("harpiesAmount",
                   "must be 0 to " + std::to_string(kMaxHarpies) + ", got " + std::to_string(harpiesAmount));
        ctx.Restore("harpiesAmount", harpiesAmount);
    }
}

void ZBHarpiesZone::Init() {
    // A finder that is already set takes precedence over the target's own.
    if (!collisions)
        if (ZBTarget* t = targetComp.Get()) collisions = t->collisionsController;
    // Level load comes once; a second Init must not breed a second flock.
    if (allHarpies.empty() && harpiesAmount > 0) {
        const ZBHarpieHazzard* original = harpieTemplate.Get();
        if (!original)
            engine::Log::Error("ZBHarpiesZone: harpiesAmount is " + std::to_string(harpiesAmount) +
                                   " but no harpieTemplate is set, so the zone has no harpies",
                               this);
        else if (!harpiesSpawnPoint)
            engine::Log::Error("ZBHarpiesZone: no harpiesSpawnPoint, so the zone has no harpies", this);
        else
            for (int32_t i = 0; i < harpiesAmount; ++i)
                if (ZBHarpieHazzard* copy = engine::Instantiate(*original, transform())) {
                    // Lets the template itself stay inactive in the scene while its copies hunt.
                    copy->gameObject()->SetActive(true);
                    allHarpies.emplace_back(copy);
                }
    }
    Restart();
}

void ZBHarpiesZone::Restart() {
    // A target listed when the last round ended would never be hunted again: the restarted
    // round would not replay the first.
    targetedTargets.clear();
    frameTargets.clear();
    const engine::Transform* spawn = harpiesSpawnPoint.Get();
    for (size_t i = 0; i < allHarpies.size(); ++i) {
        ZBHarpieHazzard* harpy = allHarpies[i].Get();
        if (!harpy) continue;
        if (spawn) {
            // Placed before Init, which derives the hover point from this position. With a spacing
            // of (2, 0, 0) the fourth harpy, i = 3, stands 6 units along x from the spawn point.
            harpy->transform()->SetPosition(spawn->position() + harpiesSpacing * static_cast<float>(i));
            harpy->transform()->SetRotation(spawn->rotation());
        }
        harpy->Init(this);
    }
}

void ZBHarpiesZone::FixedTick(ZBStep& step) {
    if (ZBTarget* self = targetComp.Get()) self->FixedTick(step);
    // Stays empty when there is no finder or it reports no contacts; a swooping harpy then finds
    // its victim outside the zone and heads for the drop point.
    frameTargets.clear();
    if (const ZBTargetsCollisionsController* c = collisions.Get(); c && c->GetOnStayCollisions(touching_))
        for (ZBTarget* t : touching_) frameTargets.emplace_back(t);
    for (const engine::Ref<ZBTarget>& ref : frameTargets) {
        ZBTarget* target = ref.Get();
        if (!target) continue;
        const bool hunted = std::any_of(targetedTargets.begin(), targetedTargets.end(),
                                        [&](const engine::Ref<ZBTarget>& r) { return r.Get() == target; });
        if (hunted) continue;
        // With no harpy free the target waits for one in a later step.
        ZBHarpieHazzard* harpy = GetFreeHarpie();
        // No later target could get a harpy either, so the search stops for this step.
        if (!harpy) break;
        // SetTarget clears isFree, so the next search in this loop passes over this harpy.
        harpy->SetTarget(target);
        targetedTargets.emplace_back(target);
    }
    // Ticked after the assignments, so a harpy starts on its new target in the same step and
    // checks it against this step's contacts.
    for (const engine::Ref<ZBHarpieHazzard>& ref : allHarpies)
        if (ZBHarpieHazzard* harpy = ref.Get()) harpy->FixedTick(step);
}

ZBHarpieHazzard* ZBHarpiesZone::GetFreeHarpie() const {
    // The first match in flock order wins. Death needs its own test because a dead harpy is put
    // back to Waiting, which marks it free.
    for (const engine::Ref<ZBHarpieHazzard>& ref : allHarpies)
        if (ZBHarpieHazzard* harpy = ref.Get(); harpy && harpy->isFree && !harpy->IsDead()) return harpy;
    return nullptr;
}

bool ZBHarpiesZone::IsTargetInsideZone(const ZBTarget* target) const {
    return target && std::any_of(frameTargets.begin(), frameTargets.end(),
                                 [&](const engine::Ref<ZBTarget>& r) { return r.Get() == target; });
}

// Makes the target open to assignment again. Harpies call this while the flock is ticked, after
// the assignments, so the next step is the earliest it can be given out.
void ZBHarpiesZone::RemoveTargeted(const ZBTarget* target) {
    targetedTargets.erase(std::remove_if(targetedTargets.begin(), targetedTargets.end(),
                                         [&](const engine::Ref<ZBTarget>& r) { return r.Get() == target; }),
                          targetedTargets.end());
}
