/*
 * Shows or hides the planks preview of a builder gap on each fixed step, by looking for one listed
 * build point that is enabled and active in the hierarchy.
 */
#include "level_objects/ZBBuilderPOIs.h"

#include "level_objects/ZBPointOfInterestForPawns.h"
#include "board/ZBTileGroup.h"
#include "core/ZBStep.h"
#include "engine/core/GameObject.h"

void ZBBuilderPOIs::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, buildPOIs);
    ZB_FIELD(v, gapBuilder);
}

void ZBBuilderPOIs::FixedTick(ZBStep& /*step*/) {
    const ZBTileGroup* gap = gapBuilder.Get();
    if (!gap || !gap->isBuilderGapBlock) return;
    bool offered = false;
    for (const auto& ref : buildPOIs)
        if (const ZBPointOfInterestForPawns* poi = ref.Get();
            poi && poi->isEnable && poi->gameObject()->activeInHierarchy()) {
            offered = true;
            break;
        }
    // Written in both cases, so an empty list or a withdrawn offer hides the preview again.
    if (engine::GameObject* preview = gap->planksTransparent.Get()) preview->SetActive(offered);
}
