#include "player/ZBSpells.h"

#include "core/ZBUtils.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_ASSET(ZBSpells);
ZB_REGISTER_ASSET(ZBSpellOptions);

ZBSpellOptions* ZBSpellOptions::Get() {
    static engine::Ref<ZBSpellOptions> cache;
    return ZBUtils::GetAsset(cache, kResourceName);
}

ZBSpells* ZBSpellOptions::At(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= spells.size()) return nullptr;
    return spells[static_cast<size_t>(index)].Get();
}
