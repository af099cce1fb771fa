#include "pawns/ZBPawnTemplatesData.h"

#include <memory>
#include <string>
#include <vector>

#include "core/ZBPawnType.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/SceneLoader.h"
#include "pawns/ZBPawnAnimation.h"
#include "pawns/ZBPawn.h"

ZB_REGISTER_ASSET(ZBPawnTemplatesData);

PawnTemplateData ZBPawnTemplatesData::GetTemplateDataForPawn(ZBPawnType type) const {
    for (const PawnTemplateData& entry : pawnTemplates)
        if (entry.pawnType == type) return entry;
    engine::Log::Error("No template defined for pawn of type " + PawnTypeName(type), this);
    return {};
}

ZBPawn* ZBPawnTemplatesData::GetTemplateForPawn(ZBPawnType type) {
    if (!loadedPawnTemplates) loadedPawnTemplates = std::make_unique<std::map<ZBPawnType, engine::Ref<ZBPawn>>>();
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
    ZBPawn* full = GetTemplateForPawn(type);
    if (!full) return nullptr;
    TemplateWithoutLook& entry = withoutLook_[type];
    if (ZBPawn* made = entry.made.Get(); made && entry.from.Get() == full) return made;
    std::vector<std::string> errors;
    std::unique_ptr<engine::GameObject> copy = engine::ObjectTreeReader::Copy(*full->gameObject(), errors);
    for (const std::string& e : errors) engine::Log::Error(e, this);
    ZBPawn* pawn = copy ? copy->GetComponent<ZBPawn>() : nullptr;
    if (ZBPawnAnimation* anim = pawn ? pawn->animController.Get() : nullptr) anim->LeaveOutLook();
    if (copy) engine::SceneManager::TemplateStore().AddRoot(std::move(copy));
    entry.from = full;
    entry.made = pawn;
    return pawn;
}
