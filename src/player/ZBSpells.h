#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/loc/LocalizedString.h"
#include "engine/math/Color.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "pawns/ZBPawnType.h"
#include "pawns/ZBStatValueConection.h"
#include "pawns/ZBTypeSpells.h"

enum class SpellType : int32_t { spawnSpecialPawn = 0, changeStats = 1, NONE = 2 };

// A spell definition. So far only what the inventory and the upgrade cards read of it.
class ZBSpells : public engine::DataAsset {
    ZB_TYPE(ZBSpells, engine::DataAsset)

public:
    ZBTypeSpells typeSpell = ZBTypeSpells::Bomber;
    std::string shortName;
    int32_t idx = -1;  // position in "Spells"; saved games store it
    SpellType Type = SpellType::spawnSpecialPawn;
    engine::loc::LocalizedString locName;
    engine::loc::LocalizedString locDescription;
    std::string imageSpell;  // texture resource names
    std::string bgSpell;
    engine::Color colorSpell = engine::Color::white;
    ZBPawnType pawnType = ZBPawnType::Invalid;  // read through PawnTypeOrBasic
    ZBStatValueConection spellActionReward;  // the score a special action of this spell earns

    // The reward's base value; the player's spell upgrades do not raise it yet.
    int GetSpellActionRewardValue() const { return static_cast<int>(spellActionReward.floatValue); }

    // Data leaves the pawn kind of spells that make none at 0: they stand for the basic pawn.
    ZBPawnType PawnTypeOrBasic() const { return pawnType == ZBPawnType::Invalid ? ZBPawnType::PawnBasic : pawnType; }

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, typeSpell);
        ZB_FIELD(v, shortName);
        ZB_FIELD(v, idx);
        ZB_FIELD(v, Type);
        ZB_FIELD(v, locName);
        ZB_FIELD(v, locDescription);
        ZB_FIELD(v, imageSpell);
        ZB_FIELD(v, bgSpell);
        ZB_FIELD(v, colorSpell);
        ZB_FIELD(v, pawnType);
        ZB_FIELD(v, spellActionReward);
    }
};

// The ordered spell list, loaded once from the resource "Spells". A spell's position is the
// index saved games keep, so the order never changes once players have saves.
class ZBSpellOptions : public engine::DataAsset {
    ZB_TYPE(ZBSpellOptions, engine::DataAsset)

public:
    static constexpr std::string_view kResourceName = "Spells";

    std::vector<engine::Ref<ZBSpells>> spells;
    std::vector<std::string> errors;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, spells); }

    static ZBSpellOptions* Get();

    // The spell at that saved index; null when the index is outside the list or the entry is empty.
    ZBSpells* At(int32_t index) const;
};
