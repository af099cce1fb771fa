/*
 * Restarts the plank tweens whenever the bridge is enabled and averages the planks' positions on
 * request. Both loops skip handles that read null.
 */
#include "board/ZBBridgeFullTile.h"

#include "board/ZBTileGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/serialize/Register.h"
#include "engine/tween/TweenComponent.h"

ZB_REGISTER_COMPONENT(ZBBridgeFullTile);
ZB_REGISTER_COMPONENT(ZBBuildableZone);

void ZBBridgeFullTile::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, animations);
    ZB_FIELD(v, groundOnWasBuilded);
}

void ZBBridgeFullTile::Restart() {
    for (const auto& ref : animations)
        if (engine::tween::TweenComponent* tween = ref.Get()) tween->Restart();
}

bool ZBBridgeFullTile::GetCenter(engine::Vector3& center) const {
    engine::Vector3 sum{};
    int count = 0;
    for (const auto& ref : animations)
        if (const engine::tween::TweenComponent* tween = ref.Get()) {
            sum = sum + tween->transform()->position();
            ++count;
        }
    // The mean is over living planks: with three handles, one of them null, and planks at x = 2
    // and 6, it is 4. On false, center is left untouched.
    if (count == 0) return false;
    center = sum / static_cast<float>(count);
    return true;
}
