// The spell manager's side of the hint points: a bought hint steers the aim of its spell and is
// used up by the cast.
#include "level/ZBGameManager.h"
#include "player/ZBBoonsManager.h"
#include "player/ZBSpellManager.h"

namespace {

ZBBoonsManager* Boons(const ZBGameManager* gm) {
    return gm ? gm->boonManager.Get() : nullptr;
}

}  // namespace

engine::Vector3 ZBSpellManager::HintedAimPoint(const engine::Vector3& rayHit) const {
    const ZBBoonsManager* boons = Boons(root_.Get());
    if (!boons || !spellBeignCasted || !boons->ExistHintWithSpell(spellBeignCasted)) return rayHit;
    return boons->GetHintPosition(spellBeignCasted);
}

void ZBSpellManager::UseHintOfCast(const ZBSpells* spell) {
    if (ZBBoonsManager* boons = Boons(root_.Get())) boons->UseHint(spell);
}
