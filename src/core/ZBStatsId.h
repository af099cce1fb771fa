#pragma once

#include <string>

#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// The data side of a stat key. Designers reference it by identity from presets,
// upgrade cards, spells, overrides and shrines; pawn attributes are matched by `id`.
class ZBStatsId : public engine::DataAsset {
    ZB_TYPE(ZBStatsId, engine::DataAsset)

public:
    std::string id;          // the attribute label; must equal a ZBStatsList key
    std::string staticName;  // stable display name; the asset's name when left empty
    // A spell stat whose id has a parent changes the parent's attribute.
    engine::Ref<ZBStatsId> parent;

    void Fields(engine::FieldVisitor& v) override;

    // Editor validation.
    void OnValidate() {
        if (staticName.empty()) staticName = name;
    }
};
