#include <algorithm>

#include "core/ZBStepLooks.h"
#include "core/ZBStepSounds.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnAnimation.h"
#include "profile/ZBSpells.h"

// The pawn's spell side: what an applied spell changes on the pawn and how it is taken off.

bool ZBPawn::HasSpellTypeApplied(ZBTypeSpells type) const {
    return std::any_of(spellsApplied.begin(), spellsApplied.end(),
                       [type](const ZBSpells* spell) { return spell && spell->typeSpell == type; });
}

void ZBPawn::ChangePawnStats(const std::vector<engine::Ref<ZBAudioDefinition>>& audiosBurst,
                             const std::vector<engine::Ref<ZBPowerUpParticlesData>>& particlesInPawn,
                             const std::vector<ZBSpellStats>& statsToChange,
                             const std::vector<engine::Ref<ZBPresetAttackMelee>>& /*attackMelee*/) {
    // The power-up effects are the pawn's looks: a puppet shows them with its body effects, a
    // bare model carries copies of its own.
    if (!particlesInPawn.empty()) ZBStepLooks::Play(StepLevel(), ZBStepLook::PowerUpsOnOf(gameObject(), particlesInPawn));
    for (const ZBSpellStats& entry : statsToChange) RegisterSpellStatsModifier(entry.id.Get(), entry);
    // Nothing to swap in: the look keeps the sounds it has.
    if (!audiosBurst.empty()) ZBStepSounds::Play(StepLevel(), ZBStepSound::SpellBurstOf(this, audiosBurst));
}

void ZBPawn::ClearPowerUpEffects(const ZBSpells* of) {
    ZBStepLook look;
    look.kind = ZBStepLook::Kind::PowerUpsOff;
    look.object = gameObject();
    look.all = of == nullptr;
    if (of) {
        look.powerUps = of->particleInPawn;
        for (const ZBSpells* spell : spellsApplied)
            if (spell) look.kept.insert(look.kept.end(), spell->particleInPawn.begin(), spell->particleInPawn.end());
    }
    ZBStepLooks::Play(StepLevel(), look);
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
