/*
 * Fetches the creation options through one shared static reference, and shows the loadout object
 * that Awake hid.
 */
#include "level/ZBLevelAssets.h"

#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"

#include "core/ZBUtils.h"
#include "level/ZBGameManager.h"

ZB_REGISTER_ASSET(ZBCreationOptions);
ZB_REGISTER_COMPONENT(ZBLoadoutCreation);
ZB_REGISTER_COMPONENT(ZBQualityCheck);

ZBCreationOptions* ZBCreationOptions::Get() { return ZBUtils::GetAsset(uiCreationOptions, uiConfigurationPath); }

void ZBLoadoutCreation::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, gameManager);
    ZB_FIELD(v, isPrepareCamera);
}

void ZBLoadoutCreation::PrepareLevel() {
    // Set before activation, so code run by SetActive already finds the flag true.
    isPrepareCamera = true;
    gameObject()->SetActive(true);
}
