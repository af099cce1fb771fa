/*
 * Looks up boons in the option list and numbers them by their place when the list loads. The place
 * decides both idx and type, so reordering the list changes which kind each boon is.
 */
#include "profile/ZBBoon.h"

#include <string>

#include "core/ZBDebug.h"
#include "core/ZBUtils.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_ASSET(ZBBoon);
ZB_REGISTER_ASSET(ZBBoonOptions);

ZBBoonOptions* ZBBoonOptions::Get() {
    static engine::Ref<ZBBoonOptions> cache;
    return ZBUtils::GetAsset(cache, kResourceName);
}

// A missing option list ends in the same logged null as an unknown id.
ZBBoon* ZBBoon::GetById(std::string_view id) {
    if (const ZBBoonOptions* options = ZBBoonOptions::Get())
        for (const engine::Ref<ZBBoon>& entry : options->boons)
            if (ZBBoon* boon = entry.Get(); boon && boon->id == id) return boon;
    ZBDebug::New("ZBBoon").Error("Unable to get boon with name:" + std::string(id));
    return nullptr;
}

std::vector<ZBBoon*> ZBBoonOptions::GetActiveBoons() const {
    std::vector<ZBBoon*> offered;
    for (const engine::Ref<ZBBoon>& entry : boons)
        if (ZBBoon* boon = entry.Get(); boon && boon->isActive) offered.push_back(boon);
    return offered;
}

void ZBBoonOptions::OnLoaded() {
    // Empty entries still use up a position: with entry 1 empty, entry 2 gets idx 2. The type read
    // from the boon's own data is overwritten here.
    for (size_t i = 0; i < boons.size(); ++i)
        if (ZBBoon* boon = boons[i].Get()) {
            boon->idx = static_cast<int32_t>(i);
            boon->type = static_cast<BoonsType>(i);
        }
}

// Compares the stored idx instead of indexing the list, so a number past the end finds nothing
// rather than reading out of bounds.
ZBBoon* ZBBoonOptions::GetSpellByIdx(int32_t idx) const {
    for (const engine::Ref<ZBBoon>& entry : boons)
        if (ZBBoon* boon = entry.Get(); boon && boon->idx == idx) return boon;
    ZBDebug::New("ZBBoonOptions").Error("unable to get spell with index:" + std::to_string(idx));
    return nullptr;
}
