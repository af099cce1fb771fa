/*
 * Raises the level count to at least 1 before the seven tables are validated against it, so 0
 * reaches them as 1.
 */
#include "pawns/ZBPresetAttackRanged.h"

#include <algorithm>

#include "engine/serialize/Register.h"

ZB_REGISTER_ASSET(ZBPresetAttackRanged);

void ZBPresetAttackRanged::OnValidate() {
    numLevels = std::max(numLevels, 1);
    for (ZBScalingFloat* table : {&damageLevels, &rangeLevels, &warmupLevels, &cooldownLevels, &accuracy, &stun})
        table->Validate(numLevels);
    knockback.Validate(numLevels);
}
