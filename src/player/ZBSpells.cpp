/*
 * Works out spell values with the current player's upgrades and checks the spell data. The getters
 * for a stat change, the effect radius and the action reward pass their base value through
 * SpellUpgradedValue, which leaves the stored data as it is. Validating a spell links its stat
 * entries back to it, and GetUpgradedValue needs that link to find the upgrades. Validating the
 * list numbers the spells by position, the same index that At looks up.
 */
#include "profile/ZBSpells.h"

#include <unistd.h>

#include <string>

#include "pawns/ZBPresetAttackMelee.h"
#include "presentation/audio/ZBAudioDefinition.h"
#include "presentation/effects/ZBPowerUpParticlesData.h"
#include "profile/ZBUpgradableStat.h"
#include "core/ZBUtils.h"
#include "engine/assets/Resources.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"
#include "pawns/ZBPawnTemplatesData.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBUpgradeData.h"

ZB_REGISTER_ASSET(ZBSpells);
ZB_REGISTER_ASSET(ZBSpellOptions);

namespace {

// The base value raised by each of the current player's upgrades of this spell and stat, in
// the profile's order; an upgrade held below level 0 leaves it as it is.
float SpellUpgradedValue(const ZBSpells* spell, const ZBStatsId* stat, float value) {
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!profile || !spell || !stat) return value;
    std::vector<const ZBUpgradeData*> found;
    if (!profile->GetSpellUpgradableParamValueForStatId(spell, stat, found)) return value;
    for (const ZBUpgradeData* card : found) {
        const ZBUpgradeProgress* progress = profile->GetUpgradeProgress(card);
        if (!progress || progress->currentLevel < 0) continue;
        // Only the first matching stat of a card counts; the break keeps a card that lists the
        // same spell and stat twice from raising the value twice.
        for (const ZBUpgradableStat& upgradable : card->upgradableStats)
            if (upgradable.upgradeType == UpgradableStatType::spell && upgradable.ownerSpell.Get() == spell &&
                upgradable.connectedStat.Get() == stat) {
                // Each card starts from the result of the one before, so upgrades build on each
                // other and their order can matter.
                value = upgradable.GetUpgradedValue(value, progress->currentLevel);
                break;
            }
    }
    return value;
}

// Only the game's own template list is checked, and only when the data holds one: test data
// sets that carry no pawns have nothing to check against.
const ZBPawnTemplatesData* GamePawnTemplates() {
    std::string path;
    const std::string file = "resources/" + std::string(ZBSpellOptions::kPawnTemplatesName) + ".asset.json";
    // Asked of the file system, not by opening it: the list itself is read once, by the cache.
    if (!engine::Resources::ResolveDataPath(file, path) || ::access(path.c_str(), R_OK) != 0) return nullptr;
    return engine::Resources::Load<ZBPawnTemplatesData>(ZBSpellOptions::kPawnTemplatesName);
}

}  // namespace

// Depends on ownerSpell, which ZBSpells::Validate sets; with a null owner or no stat the result is
// the plain value.
float ZBSpellStats::GetUpgradedValue() const { return SpellUpgradedValue(ownerSpell, id.Get(), value); }

// Folds the values list into the single value and operation. Only the first entry survives: a list
// of 5 and 7 leaves value 5. The list is then cleared, so a second call returns at once and keeps
// what the first one stored.
void ZBSpellStats::Validate() {
    if (values.empty()) return;
    value = values.front().value;
    operation = values.front().operation;
    values.clear();
}

float ZBSpells::GetEffectRadius() const {
    return SpellUpgradedValue(this, effectRadiusStat.conectedStat.Get(), effectRadiusStat.floatValue);
}

int ZBSpells::GetSpellActionRewardValue() const {
    // The cast comes after the upgrades and drops the fraction: 12.9 gives 12.
    return static_cast<int>(
        SpellUpgradedValue(this, spellActionReward.conectedStat.Get(), spellActionReward.floatValue));
}

void ZBSpells::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, typeSpell);
    ZB_FIELD(v, shortName);
    ZB_FIELD(v, idx);
    ZB_FIELD(v, Type);
    ZB_FIELD(v, multiTarget);
    ZB_FIELD(v, HoverMeForInfo);
    ZB_FIELD(v, locName);
    ZB_FIELD(v, locNameAlt);
    ZB_FIELD(v, locDescription);
    ZB_FIELD(v, locDescriptionAlt);
    ZB_FIELD(v, bgSpell);
    ZB_FIELD(v, imageSpell);
    ZB_FIELD(v, menuIconSpell);
    ZB_FIELD(v, colorSpell);
    ZB_FIELD(v, pawnType);
    ZB_FIELD(v, effectRadiusStat);
    ZB_FIELD(v, spellActionReward);
    ZB_FIELD(v, attackMelee);
    ZB_FIELD(v, statsToChange);
    ZB_FIELD(v, particleInPawn);
    ZB_FIELD(v, spellAudioActive);
    ZB_FIELD(v, material);
    ZB_FIELD(v, particleZone);
    ZB_FIELD(v, useCameraShake);
    ZB_FIELD(v, shakeDelayTime);
    ZB_FIELD(v, shakeDuration);
    ZB_FIELD(v, shakeMagnitude);
}

void ZBSpells::Validate(engine::ValidationContext& ctx) {
    for (ZBSpellStats& stats : statsToChange) {
        // Set on every entry before anything asks for its upgraded value; the entry cannot find
        // its spell otherwise.
        stats.ownerSpell = this;
        stats.Validate();
    }
    for (size_t i = 0; i < statsToChange.size(); ++i)
        if (!statsToChange[i].id)
            ctx.Reject("statsToChange[" + std::to_string(i) + "].id", "names no stat, so the change does nothing");
    for (size_t i = 0; i < particleInPawn.size(); ++i)
        if (!particleInPawn[i])
            ctx.Reject("particleInPawn[" + std::to_string(i) + "]", "names no power-up effect, so it shows nothing");
    // Only spells that spawn a special pawn need a template. One whose pawn kind is Invalid passes
    // here without a complaint.
    if (Type != SpellType::spawnSpecialPawn || pawnType == ZBPawnType::Invalid) return;
    const ZBPawnTemplatesData* templates = GamePawnTemplates();
    if (!templates) return;
    // One entry with the right kind and a path is enough; an entry with an empty path does not
    // count, but a later one may still match.
    for (const PawnTemplateData& entry : templates->pawnTemplates)
        if (entry.pawnType == pawnType && !entry.templatePath.empty()) return;
    ctx.Reject("pawnType",
               PawnTypeName(pawnType) + " has no pawn template in " + std::string(ZBSpellOptions::kPawnTemplatesName));
}

void ZBSpellOptions::Validate(engine::ValidationContext& ctx) {
    // Runs first so that the spells are numbered even when an entry is then rejected. A null entry
    // ends up both in errors and in the context.
    ValidateList();
    for (size_t i = 0; i < spells.size(); ++i)
        if (!spells[i]) ctx.Reject("spells[" + std::to_string(i) + "]", "spell " + std::to_string(i) + " is null");
}

void ZBSpellOptions::ValidateList() {
    // Cleared first, so running the check again does not repeat old messages.
    errors.clear();
    for (size_t i = 0; i < spells.size(); ++i) {
        ZBSpells* spell = spells[i].Get();
        if (!spell) {
            errors.push_back("spell " + std::to_string(i) + " is null");
            continue;
        }
        // The position overwrites whatever idx the data held. A null entry still takes up its
        // place: A, null, C gives A index 0 and C index 2.
        spell->idx = static_cast<int32_t>(i);
        if (spell->Type == SpellType::changeStats) spell->pawnType = ZBPawnType::Invalid;
    }
}

// The static handle is shared by all callers and kept between calls.
ZBSpellOptions* ZBSpellOptions::Get() {
    static engine::Ref<ZBSpellOptions> cache;
    return ZBUtils::GetAsset(cache, kResourceName);
}

ZBSpells* ZBSpellOptions::At(int32_t index) const {
    // An idx of -1, the default of a spell not yet numbered, gives null; in a list of 3, index 2
    // is the last valid one.
    if (index < 0 || static_cast<size_t>(index) >= spells.size()) return nullptr;
    return spells[static_cast<size_t>(index)].Get();
}
