#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/random/Random.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// Stored as their numbers in data.
enum class ZBThoughtType : int32_t { Any = 0, Death = 1, Run = 2, Time = 3, Friend = 4, Love = 5, Food = 6, Chest = 7 };

struct ZBThoughtData {
    ZBThoughtType type = ZBThoughtType::Any;
    std::string sprite;  // texture resource of the icon; empty: none

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, type);
        ZB_FIELD(v, sprite);
    }
};

// Icons of the thought kinds; a kind may have several entries, one per icon variant.
class ZBThoughtsDefinition : public engine::DataAsset {
    ZB_TYPE(ZBThoughtsDefinition, engine::DataAsset)
public:
    std::vector<ZBThoughtData> thoughtsData;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, thoughtsData); }

    // An entry of the kind, searched round from a random start so that variants alternate;
    // null when the kind has none.
    const ZBThoughtData* GetThoughtDataFor(ZBThoughtType type) const;
    // The first entry of the kind from `start` to the end, then from the front.
    const ZBThoughtData* FindFrom(ZBThoughtType type, int start) const;

    // The draws of every thought. Not the engine's shared generator: physical variety of play
    // draws from that one, and a bubble over an idle pawn must not shift it.
    static engine::RandomStream& Random();
};
