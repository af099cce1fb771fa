#include <algorithm>

#include "core/ZBStepLooks.h"
#include "core/ZBStepSounds.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/serialize/Instantiate.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnAnimation.h"
#include "profile/ZBSpells.h"
#include "presentation/effects/ZBPowerUpParticlesData.h"
#include "presentation/pawn_look/ZBPawnPuppet.h"
#include "presentation/pawn_look/ZBPuppetLinks.h"

// The pawn's spell side: what an applied spell changes on the pawn and how it is taken off.

bool ZBPawn::HasSpellTypeApplied(ZBTypeSpells type) const {
    return std::any_of(spellsApplied.begin(), spellsApplied.end(),
                       [type](const ZBSpells* spell) { return spell && spell->typeSpell == type; });
}

iZBPuppetBodyFX* ZBPawn::PuppetBodyFX() const {
    const ZBPawnAnimation* anim = animController.Get();
    const engine::GameObject* look = anim ? anim->puppet.Get() : nullptr;
    const ZBPawnPuppet* body = look ? look->GetComponent<ZBPawnPuppet>() : nullptr;
    return body ? body->GetVisualFX() : nullptr;
}

void ZBPawn::ChangePawnStats(const std::vector<engine::Ref<ZBAudioDefinition>>& audiosBurst,
                             const std::vector<engine::Ref<ZBPowerUpParticlesData>>& particlesInPawn,
                             const std::vector<ZBSpellStats>& statsToChange,
                             const std::vector<engine::Ref<ZBPresetAttackMelee>>& /*attackMelee*/) {
    // A puppet shows the looks with its body effects; a bare model carries copies of its own.
    if (iZBPuppetBodyFX* fx = PuppetBodyFX())
        fx->AddPowerUpParticles(particlesInPawn, *this);
    else if (const ZBPawnAnimation* anim = animController.Get(); !anim || !anim->lookLeftOut)
        AddOwnPowerUpEffects(particlesInPawn);
    for (const ZBSpellStats& entry : statsToChange) RegisterSpellStatsModifier(entry.id.Get(), entry);
    // Nothing to swap in: the look keeps the sounds it has.
    if (!audiosBurst.empty()) ZBStepSounds::Play(StepLevel(), ZBStepSound::SpellBurstOf(this, audiosBurst));
}

void ZBPawn::AddOwnPowerUpEffects(const std::vector<engine::Ref<ZBPowerUpParticlesData>>& particlesInPawn) {
    for (const auto& ref : particlesInPawn) {
        const ZBPowerUpParticlesData* data = ref.Get();
        const engine::GameObject* source = data ? data->particleTemplate.Get() : nullptr;
        if (!source) continue;
        // The same spell cast again on the pawn keeps the one effect it already shows.
        if (std::any_of(powerUpEffects.begin(), powerUpEffects.end(),
                        [data](const PowerUpEffect& e) { return e.data == data && e.effect; }))
            continue;
        engine::GameObject* effect = engine::Instantiate(*source, transform());
        if (!effect) continue;
        effect->transform()->SetLocalScale(engine::Vector3::one * data->scaleInPawn);
        powerUpEffects.push_back(PowerUpEffect{data, effect});
    }
}

void ZBPawn::ClearPowerUpEffects(const ZBSpells* of) {
    if (iZBPuppetBodyFX* fx = PuppetBodyFX()) {
        // The body effects take every look off at once; those of the spells still on come back.
        fx->ClearPowerUpParticles();
        if (of)
            for (const ZBSpells* spell : spellsApplied)
                if (spell) fx->AddPowerUpParticles(spell->particleInPawn, *this);
    }
    auto owned = [of](const PowerUpEffect& e) {
        if (!of) return true;
        return std::any_of(of->particleInPawn.begin(), of->particleInPawn.end(),
                           [&e](const auto& ref) { return ref.Get() == e.data; });
    };
    for (PowerUpEffect& e : powerUpEffects)
        if (owned(e))
            if (engine::GameObject* go = e.effect.Get()) engine::Destroy(go);
    std::erase_if(powerUpEffects, owned);
}

void ZBPawn::RegisterSpellStatsModifier(ZBStatsId* id, const ZBSpellStats& stats) {
    // The stats live in their spell asset, which outlives every pawn of the level.
    const ZBSpellStats* source = &stats;
    RegisterSpellStatsModifier(id, stats.GetOperation(), [source] { return source->GetUpgradedValue(); });
    if (const ZBSpells* owner = stats.ownerSpell) spellIdRgister.back().ownerSpellType = owner->typeSpell;
}

void ZBPawn::RemoveSpellApplied(ZBTypeSpells type) {
    const auto spell = std::find_if(spellsApplied.begin(), spellsApplied.end(),
                                    [type](const ZBSpells* s) { return s && s->typeSpell == type; });
    if (spell != spellsApplied.end()) {
        const ZBSpells* removed = *spell;
        spellsApplied.erase(spell);
        // A spell cast twice keeps its look until its last cast is taken off.
        if (std::find(spellsApplied.begin(), spellsApplied.end(), removed) == spellsApplied.end())
            ClearPowerUpEffects(removed);
    }
    const auto entry = std::find_if(spellIdRgister.begin(), spellIdRgister.end(),
                                    [type](const SpellModfierRegister& r) { return r.ownerSpellType == type; });
    if (entry != spellIdRgister.end()) {
        entry->CleanAttributesModifiers();
        spellIdRgister.erase(entry);
    }
    ZBStepLooks::Play(StepLevel(), ZBStepLook::SpellTakenOffOf(gameObject()));
}
