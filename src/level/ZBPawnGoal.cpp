/*
 * Switches a goal's fill graphics on and off as the efficiency crosses their thresholds.
 */
#include "level/ZBPawnGoal.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBPawnGoal);

void ZBPawnGoal::Init() {
    numFillLevels = static_cast<int>(fillLevels.size());
    for (const auto& ref : fillLevels)
        if (engine::GameObject* go = ref.Get()) go->SetActive(false);
}

void ZBPawnGoal::OnEfficiencyChanged(float lastEfficiency, float newEfficiency) {
    for (int i = 1; i <= numFillLevels && i <= static_cast<int>(fillLevels.size()); ++i) {
        engine::GameObject* level = fillLevels[static_cast<size_t>(i - 1)].Get();
        if (!level) continue;
        // With four levels the second has threshold 0.5: a rise from 0.4 to 0.5 lights it, and a
        // fall back to 0.4 darkens it.
        const float threshold = static_cast<float>(i) / static_cast<float>(numFillLevels);
        if (lastEfficiency < threshold && threshold <= newEfficiency)
            level->SetActive(true);
        else if (newEfficiency < threshold && threshold <= lastEfficiency)
            level->SetActive(false);
    }
}
