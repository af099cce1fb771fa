#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

// One group of tally strokes in a row; a full group's last stroke crosses the others.
class ZBUITallyMarkGroup : public engine::Behaviour {
    ZB_TYPE(ZBUITallyMarkGroup, engine::Behaviour)
public:
    engine::Ref<engine::ui::HorizontalLayoutGroup> parentHorizontalTallies;
    engine::Ref<engine::ui::Image> tallyMarkUnitTemplate;
    // Texture resource names; a stroke takes one at random so rows do not look stamped.
    std::vector<std::string> tallyMarkUnitSprites;
    std::vector<std::string> tallyMarkCrossUnitSprites;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, parentHorizontalTallies);
        ZB_FIELD(v, tallyMarkUnitTemplate);
        ZB_FIELD(v, tallyMarkUnitSprites);
        ZB_FIELD(v, tallyMarkCrossUnitSprites);
    }

    void SetTallyGroup(int count, int maxPerGroup);
};

// A count drawn as groups of tally marks in a grid.
class ZBUITallyMarksCount : public engine::Behaviour {
    ZB_TYPE(ZBUITallyMarksCount, engine::Behaviour)
public:
    engine::Ref<engine::ui::GridLayoutGroup> parentTallyGroups;
    engine::Ref<ZBUITallyMarkGroup> tallyMarkGroupTemplate;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, parentTallyGroups);
        ZB_FIELD(v, tallyMarkGroupTemplate);
    }

    void SetTallyMarks(int count, int maxPerGroup);
    void Reset();
};
