/*
 * Raises the level count to at least 1 before validating each unit's spawn times against it.
 */
#include "pawns/ZBPresetSpawner.h"

#include "engine/serialize/Register.h"

#include <algorithm>

ZB_REGISTER_ASSET(ZBPresetSpawner);

void ZBPresetSpawner::OnValidate() {
    numLevels = std::max(numLevels, 1);
    for (SpawnerDataPerUnitType& unit : perUnitData) unit.spawningTimePerLevel.Validate(numLevels);
}
