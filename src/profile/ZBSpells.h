#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ZBGeneralValuesAction.h"
#include "core/AttributeOperation.h"
#include "core/ZBStatsId.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/loc/LocalizedString.h"
#include "engine/math/Color.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "core/ZBPawnType.h"
#include "core/ZBStatValueConection.h"
#include "core/ZBTypeSpells.h"

// The spell's melee presets, looks and sound are data of the floors above; named by handle.
class ZBAudioDefinition;
class ZBPowerUpParticlesData;
class ZBPresetAttackMelee;

enum class SpellType : int32_t { spawnSpecialPawn = 0, changeStats = 1, NONE = 2 };

class ZBSpells;

// One stat change of a changeStats spell, applied to a pawn as an attribute modifier.
struct ZBSpellStats {
    ZBSpells* ownerSpell = nullptr;  // set by the spell's validation, not read from data
    engine::Ref<ZBStatsId> id;
    std::vector<ZBGeneralValuesAction> values;  // older form of value and operation; folded in at load
    AttributeOperation operation = AttributeOperation::Sum;
    float value = 0.0f;

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, id);
        ZB_FIELD(v, values);
        ZB_FIELD(v, operation);
        ZB_FIELD(v, value);
    }

    // value raised by the current player's upgrades of the owner spell and this stat id.
    float GetUpgradedValue() const;
    AttributeOperation GetOperation() const { return operation; }
    // The older values list gives value and operation, then is dropped.
    void Validate();
};

// A spell definition: it turns basic pawns into a special kind, or changes pawn stats.
class ZBSpells : public engine::DataAsset {
    ZB_TYPE(ZBSpells, engine::DataAsset)

public:
    ZBTypeSpells typeSpell = ZBTypeSpells::Bomber;
    std::string shortName;  // analytics and the debug panel
    int32_t idx = -1;       // position in "Spells"; saved games store it
    SpellType Type = SpellType::spawnSpecialPawn;
    bool multiTarget = true;  // every basic pawn in the radius, or only the nearest
    bool HoverMeForInfo = false;
    engine::loc::LocalizedString locName;
    engine::loc::LocalizedString locNameAlt;
    engine::loc::LocalizedString locDescription;
    engine::loc::LocalizedString locDescriptionAlt;
    std::string bgSpell;  // texture resource names
    std::string imageSpell;
    std::string menuIconSpell;
    engine::Color colorSpell = engine::Color::white;
    ZBPawnType pawnType = ZBPawnType::Invalid;  // read through PawnTypeOrBasic
    ZBStatValueConection effectRadiusStat;
    ZBStatValueConection spellActionReward;  // the score a special action of this spell earns
    std::vector<engine::Ref<ZBPresetAttackMelee>> attackMelee;
    std::vector<ZBSpellStats> statsToChange;
    std::vector<engine::Ref<ZBPowerUpParticlesData>> particleInPawn;  // effects put on an affected pawn
    engine::Ref<ZBAudioDefinition> spellAudioActive;                   // activation sound; null: none
    std::string material;                          // skin material an affected pawn takes; empty: none
    engine::Ref<engine::GameObject> particleZone;  // a template left where the spell was cast
    bool useCameraShake = true;
    float shakeDelayTime = 0.0f;  // seconds
    float shakeDuration = 0.3f;   // seconds
    float shakeMagnitude = 0.3f;
    // Both raised by the current player's spell upgrades of the stat they are bound to.
    float GetEffectRadius() const;
    // Truncated towards zero.
    int GetSpellActionRewardValue() const;

    // Data leaves the pawn kind of spells that make none at 0: they stand for the basic pawn.
    ZBPawnType PawnTypeOrBasic() const { return pawnType == ZBPawnType::Invalid ? ZBPawnType::PawnBasic : pawnType; }

    void Fields(engine::FieldVisitor& v) override;
    // Binds the stat changes to this spell; a special-pawn spell must name a pawn kind the
    // game's pawn templates can make.
    void Validate(engine::ValidationContext& ctx) override;
};

// The ordered spell list, loaded once from the resource "Spells". A spell's position is the
// index saved games keep, so the order never changes once players have saves: append only.
class ZBSpellOptions : public engine::DataAsset {
    ZB_TYPE(ZBSpellOptions, engine::DataAsset)

public:
    static constexpr std::string_view kResourceName = "Spells";
    // The game's own pawn templates, which a special-pawn spell's kind must be found in.
    static constexpr std::string_view kPawnTemplatesName = "Pawns/PawnTemplatesData";

    std::vector<engine::Ref<ZBSpells>> spells;
    std::vector<std::string> errors;  // validation messages

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, spells); }
    void Validate(engine::ValidationContext& ctx) override;

    static ZBSpellOptions* Get();

    // Writes each spell's idx from its position and drops the pawn kind of changeStats spells;
    // an empty entry is reported in errors and skipped.
    void ValidateList();

    // The spell at that saved index; null when the index is outside the list or the entry is empty.
    ZBSpells* At(int32_t index) const;
};
