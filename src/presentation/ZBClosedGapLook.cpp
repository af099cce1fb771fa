/*
 * Shows or hides a renderer to match the state of a tile group's gap block. Awake fills in unset
 * references and hides the look until LateUpdate first decides.
 */
#include "presentation/ZBClosedGapLook.h"

#include "board/ZBTileGroup.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBClosedGapLook);

void ZBClosedGapLook::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, gap);
    ZB_FIELD(v, look);
    ZB_FIELD(v, whileOpen);
}

void ZBClosedGapLook::Awake() {
    if (!gap) gap = engine::Ref<ZBTileGroup>(gameObject()->GetComponentInParent<ZBTileGroup>());
    if (!look) look = engine::Ref<engine::Renderer>(gameObject()->GetComponent<engine::Renderer>());
    if (engine::Renderer* r = look.Get()) r->SetEnabled(false);
}

void ZBClosedGapLook::LateUpdate() {
    engine::Renderer* r = look.Get();
    if (!r) return;
    const ZBTileGroup* g = gap.Get();
    // With whileOpen false the look shows while the block is solid, with true while it is not;
    // without a gap it stays hidden.
    const bool shown = g && g->GapBlockSolid() != whileOpen;
    if (r->enabled() != shown) r->SetEnabled(shown);
}
