/*
 * Turns the object's heading into shader flags and hands them to the detection area's markers,
 * which must already be in its list when Init runs.
 */
#include "presentation/effects/ZBManagePropertysBlocks.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Register.h"
#include "level_objects/ZBDetectionArea.h"

ZB_REGISTER_COMPONENT(ZBManagePropertysBlocks);

void ZBManagePropertysBlocks::Init() {
    trx = transform();
    // Starts empty, so a repeated Init keeps no flag from an earlier heading.
    mpbTileDanger = engine::MaterialPropertyBlock{};
    rotateAxisY = trx->localEulerAngles().y;
    // Only the exact quarter turns the art knows; any other heading keeps the authored look.
    if (rotateAxisY == 90.0f || rotateAxisY == 270.0f) mpbTileDanger.properties.SetInt("_Rotate", 1);
    // 90 sets only "_Rotate", 180 only "_RotateFloat", 270 both.
    if (rotateAxisY == 180.0f || rotateAxisY == 270.0f) mpbTileDanger.properties.SetFloat("_RotateFloat", 1.0f);
    const ZBDetectionArea* area = detectionArea.Get();
    if (!area) return;
    for (const engine::Ref<ZBDetectionAreaVfx>& ref : area->templatesInstantiatedOnTopOfTiles)
        if (const ZBDetectionAreaVfx* marker = ref.Get())
            if (engine::Renderer* r = marker->gameObject()->GetComponentInChildren<engine::Renderer>(true))
                r->SetPropertyBlock(mpbTileDanger);
}
