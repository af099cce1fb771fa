/*
 * Hands out the pawn component of the template for a pawn kind, either complete or without its
 * look. Both ways find the path in the asset's list, load the template, check its parts and store
 * the result by type. The two caches are separate, so a kind can be loaded in one form and not yet
 * in the other.
 */
#include "pawns/ZBPawnTemplatesData.h"

#include <memory>
#include <string>
#include <vector>

#include "core/ZBPawnType.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/serialize/Register.h"
#include "pawns/ZBPawnAnimation.h"
#include "pawns/ZBPawn.h"

ZB_REGISTER_ASSET(ZBPawnTemplatesData);

// The first match wins and is returned as a copy. The empty path of an unknown kind is what tells
// the callers to load nothing.
PawnTemplateData ZBPawnTemplatesData::GetTemplateDataForPawn(ZBPawnType type) const {
    for (const PawnTemplateData& entry : pawnTemplates)
        if (entry.pawnType == type) return entry;
    engine::Log::Error("No template defined for pawn of type " + PawnTypeName(type), this);
    return {};
}

ZBPawn* ZBPawnTemplatesData::GetTemplateForPawn(ZBPawnType type) {
    if (!loadedPawnTemplates) loadedPawnTemplates = std::make_unique<std::map<ZBPawnType, engine::Ref<ZBPawn>>>();
    // Tests for the key and not the pointer, so a stored null is returned without another load.
    if (auto it = loadedPawnTemplates->find(type); it != loadedPawnTemplates->end()) return it->second.Get();
    const PawnTemplateData data = GetTemplateDataForPawn(type);
    ZBPawn* pawn = nullptr;
    if (!data.templatePath.empty())
        if (engine::GameObject* source = engine::Resources::LoadTemplate(data.templatePath))
            pawn = source->GetComponent<ZBPawn>();
    // Checked once here: every pawn of the kind is a copy of this one. A template that lacks a
    // part gives no pawns rather than pawns that fail later.
    if (pawn && !pawn->CheckRequiredParts()) pawn = nullptr;
    (*loadedPawnTemplates)[type] = pawn;
    return pawn;
}

ZBPawn* ZBPawnTemplatesData::GetTemplateWithoutLook(ZBPawnType type) {
    if (auto it = withoutLook_.find(type); it != withoutLook_.end()) return it->second.Get();
    const PawnTemplateData data = GetTemplateDataForPawn(type);
    ZBPawn* pawn = nullptr;
    if (!data.templatePath.empty())
        if (engine::GameObject* source = engine::Resources::LoadTemplateWithoutLooks(data.templatePath))
            pawn = source->GetComponent<ZBPawn>();
    if (pawn && !pawn->CheckRequiredParts()) pawn = nullptr;
    // Done after the parts check, on the template itself and before it is stored, so later calls
    // get it already prepared.
    if (ZBPawnAnimation* anim = pawn ? pawn->animController.Get() : nullptr) anim->LeaveOutLook();
    withoutLook_[type] = pawn;
    return pawn;
}
