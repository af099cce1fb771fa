#pragma once

#include <vector>

#include "board/BoardFwd.h"
#include "level_objects/LevelObjectsFwd.h"
#include "core/CoreFwd.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// The build points of one builder gap: the gap's transparent plank preview shows while one
// of them is offered to a selected builder.
class ZBBuilderPOIs : public engine::Script {
    ZB_TYPE(ZBBuilderPOIs, engine::Script)
public:
    std::vector<engine::Ref<ZBPointOfInterestForPawns>> buildPOIs;
    engine::Ref<ZBTileGroup> gapBuilder;

    void Fields(engine::FieldVisitor& v) override;

    void FixedTick(ZBStep& step);
};
