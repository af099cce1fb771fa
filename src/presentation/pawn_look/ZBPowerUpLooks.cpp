/*
 * Puts power-up effects on a pawn and takes them off by one of two routes. If BodyFX finds body
 * effects on the pawn's puppet, On hands the list to them; otherwise it instantiates copies under
 * the pawn and records each in pawn.powerUpEffects. Off clears both places, using those records to
 * find the copies to destroy.
 */
#include "presentation/pawn_look/ZBPowerUpLooks.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/serialize/Instantiate.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnAnimation.h"
#include "presentation/effects/ZBPowerUpParticlesData.h"
#include "presentation/pawn_look/ZBPawnPuppet.h"
#include "presentation/pawn_look/ZBPuppetLinks.h"

namespace ZBPowerUpLooks {

iZBPuppetBodyFX* BodyFX(const ZBPawn& pawn) {
    const ZBPawnAnimation* anim = pawn.animController.Get();
    const engine::GameObject* look = anim ? anim->puppet.Get() : nullptr;
    const ZBPawnPuppet* body = look ? look->GetComponent<ZBPawnPuppet>() : nullptr;
    return body ? body->GetVisualFX() : nullptr;
}

namespace {

void AddOwn(ZBPawn& pawn, const std::vector<engine::Ref<ZBPowerUpParticlesData>>& effects) {
    for (const auto& ref : effects) {
        const ZBPowerUpParticlesData* data = ref.Get();
        const engine::GameObject* source = data ? data->particleTemplate.Get() : nullptr;
        if (!source) continue;
        // The same spell cast again on the pawn keeps the one effect it already shows.
        if (std::any_of(pawn.powerUpEffects.begin(), pawn.powerUpEffects.end(),
                        [data](const ZBPawn::PowerUpEffect& e) { return e.data == data && e.effect; }))
            continue;
        engine::GameObject* effect = engine::Instantiate(*source, pawn.transform());
        if (!effect) continue;
        effect->transform()->SetLocalScale(engine::Vector3::one * data->scaleInPawn);
        // The data pointer is the key: AddOwn compares it to avoid a second copy, and Off to find
        // the entry again. An entry whose effect is gone does not block a new copy.
        pawn.powerUpEffects.push_back(ZBPawn::PowerUpEffect{data, effect});
    }
}

}  // namespace

void On(ZBPawn& pawn, const std::vector<engine::Ref<ZBPowerUpParticlesData>>& effects) {
    // A pawn with no animation controller still gets its own copies; one whose controller has
    // lookLeftOut set and no body effects gets none.
    if (iZBPuppetBodyFX* fx = BodyFX(pawn))
        fx->AddPowerUpParticles(effects, pawn);
    else if (const ZBPawnAnimation* anim = pawn.animController.Get(); !anim || !anim->lookLeftOut)
        AddOwn(pawn, effects);
}

void Off(ZBPawn& pawn, const ZBStepLook& look) {
    if (iZBPuppetBodyFX* fx = BodyFX(pawn)) {
        // The body effects take every look off at once; those of the spells still on come back.
        fx->ClearPowerUpParticles();
        if (!look.all && !look.kept.empty()) fx->AddPowerUpParticles(look.kept, pawn);
    }
    // Used twice, first to destroy and then to erase, so the entries have to stay in the list
    // until their objects are destroyed.
    auto owned = [&look](const ZBPawn::PowerUpEffect& e) {
        if (look.all) return true;
        return std::any_of(look.powerUps.begin(), look.powerUps.end(),
                           [&e](const auto& ref) { return ref.Get() == e.data; });
    };
    for (ZBPawn::PowerUpEffect& e : pawn.powerUpEffects)
        if (owned(e))
            if (engine::GameObject* go = e.effect.Get()) engine::Destroy(go);
    std::erase_if(pawn.powerUpEffects, owned);
}

}  // namespace ZBPowerUpLooks
