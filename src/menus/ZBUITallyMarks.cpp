/*
 * Draws a number as tally strokes by cloning template objects under layout parents. SetTallyMarks
 * cuts the count into groups, clones one group object per cut and hands each its share;
 * SetTallyGroup then clones the strokes and turns the last one of a full group into the crossing
 * stroke. Both only add children, so a caller that redraws a new count needs Reset first, or the
 * new marks land after the old ones.
 */
#include "menus/ZBUITallyMarks.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/random/Random.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"

#include "core/ZBUtils.h"

ZB_REGISTER_COMPONENT(ZBUITallyMarkGroup);
ZB_REGISTER_COMPONENT(ZBUITallyMarksCount);

namespace {

// Presentation only: the engine's shared generator, never the gameplay one.
const std::string& PickSprite(const std::vector<std::string>& sprites) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    if (sprites.empty()) return none;
    return sprites[engine::Random::Range(0, static_cast<int>(sprites.size()))];
}

}  // namespace

void ZBUITallyMarkGroup::SetTallyGroup(int count, int maxPerGroup) {
    const engine::ui::Image* prototype = tallyMarkUnitTemplate.Get();
    engine::ui::HorizontalLayoutGroup* row = parentHorizontalTallies.Get();
    if (!prototype || !row) return;
    for (int a = 0; a < count; ++a) {
        engine::ui::Image* mark = engine::Instantiate(*prototype, row->transform());
        if (!mark) continue;
        engine::GameObject* go = mark->gameObject();
        // With maxPerGroup 5, a count of 5 makes a = 4 the cross, while a count of 3 never gets
        // there and stays plain.
        if (a + 1 == maxPerGroup) {
            mark->spriteName = PickSprite(tallyMarkCrossUnitSprites);
            auto* element = go->GetComponent<engine::ui::LayoutElement>();
            if (!element) element = go->AddComponent<engine::ui::LayoutElement>();
            // The row must not give the cross a slot of its own: it is stretched over the whole
            // parent by the anchors below and turned about its centre.
            element->ignoreLayout = true;
            if (engine::ui::RectTransform* rect = mark->rectTransform()) {
                rect->pivot = {0.5f, 0.5f};
                rect->anchorMin = {0.0f, 0.0f};
                rect->anchorMax = {1.0f, 1.0f};
                // The tilt falls between -22.5 and 67.5 degrees, and about half of the crosses are
                // also turned half round, so the same texture shows either end up.
                float angle = engine::Random::Range(-22.5f, 67.5f);
                if (engine::Random::Range(-1.0f, 1.0f) < 0.0f) angle += 180.0f;
                mark->transform()->SetLocalEulerAngles({0.0f, 0.0f, angle});
            }
            go->name = "UnitCross_" + std::to_string(a);
        } else {
            mark->spriteName = PickSprite(tallyMarkUnitSprites);
            go->name = "Unit_" + std::to_string(a);
        }
    }
}

void ZBUITallyMarksCount::SetTallyMarks(int count, int maxPerGroup) {
    const ZBUITallyMarkGroup* prototype = tallyMarkGroupTemplate.Get();
    engine::ui::GridLayoutGroup* grid = parentTallyGroups.Get();
    // A group size of zero or less would never step forward.
    if (!prototype || !grid || maxPerGroup <= 0) return;
    // A count of 12 in groups of 5 starts at 0, 5 and 10 and gives groups of 5, 5 and 2. A count
    // of zero or less adds nothing.
    for (int start = 0; start < count; start += maxPerGroup) {
        ZBUITallyMarkGroup* group = engine::Instantiate(*prototype, grid->transform());
        if (!group) continue;
        group->gameObject()->name = "TallyGroupCount_" + std::to_string(start);
        group->SetTallyGroup(std::min(count, start + maxPerGroup) - start, maxPerGroup);
    }
}

void ZBUITallyMarksCount::Reset() {
    if (engine::ui::GridLayoutGroup* grid = parentTallyGroups.Get()) ZBUtils::RemoveChildren(grid->transform());
}
