/*
 * Makes a pawn's puppet for display in the menus, without the pawn around it, and uses it to
 * present a card's spell. Make copies the puppet and its audio cues from the pawn's template and
 * sets it up to drive itself. Start places such a copy on the stage, fills in the texts and plays
 * the reveal; its caller keeps the returned puppet and passes it to End, which destroys it and
 * hides the stage and container.
 */
#include "menus/ZBMenuPuppet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/serialize/Instantiate.h"
#include "engine/ui/Text.h"
#include "menus/ZBUIPawnStage.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnAnimation.h"
#include "pawns/ZBPawnTemplatesData.h"
#include "presentation/animation/ZBAnimPlayerController.h"
#include "presentation/audio/ZBPawnAudio.h"
#include "presentation/pawn_look/ZBPawnPuppet.h"
#include "profile/ZBSpells.h"
#include "profile/ZBUpgradeData.h"

ZBPawnPuppet* ZBMenuPuppet::Make(ZBPawnTemplatesData& templates, ZBPawnType type, engine::Transform* parent) {
    // Invalid falls back to the basic pawn. Any gap in the chain down to the puppet component ends
    // in nullptr before anything is created.
    const ZBPawn* pawn = templates.GetTemplateForPawn(type == ZBPawnType::Invalid ? ZBPawnType::PawnBasic : type);
    const ZBPawnAnimation* anim = pawn ? pawn->animController.Get() : nullptr;
    const engine::GameObject* source = anim ? anim->puppet.Get() : nullptr;
    const ZBPawnPuppet* sourcePuppet = source ? source->GetComponent<ZBPawnPuppet>() : nullptr;
    if (!sourcePuppet) return nullptr;
    ZBPawnPuppet* puppet = engine::Instantiate(*sourcePuppet, parent);
    if (!puppet) return nullptr;
    engine::Transform* t = puppet->transform();
    // A puppet hangs from its pawn's middle: half the pawn's height up, its feet are on the floor.
    t->SetLocalPosition(engine::Vector3(0.0f, pawn->height * 0.5f, 0.0f));
    t->SetLocalRotation(engine::Quaternion::identity);
    // The cues sit beside the puppet in a pawn; the copy takes its own under itself, so a
    // holder finds them and they go with it.
    if (const ZBPawnAudio* cues = pawn->gameObject()->GetComponentInChildren<ZBPawnAudio>(true))
        puppet->_audioController = engine::Instantiate(*cues, t);
    puppet->driveItself = true;
    // Taken after the puppet is placed, so a reset returns it to standing height: a pawn 2 units
    // high gives y = 1.
    puppet->resetPosition = t->localPosition();
    puppet->Init();
    if (ZBAnimPlayerController* clips = Clips(puppet)) {
        clips->Init(false);
        clips->InitLocomotion();
    }
    puppet->ForceLOD0();
    return puppet;
}

ZBAnimPlayerController* ZBMenuPuppet::Clips(const ZBPawnPuppet* puppet) {
    return puppet ? puppet->gameObject()->GetComponent<ZBAnimPlayerController>() : nullptr;
}

// Gives nullptr for an item that is not an upgrade card or has no spell, and when the stage,
// templates or container is missing.
ZBPawnPuppet* ZBPawnReveal::Start(const engine::DataAsset* item) const {
    const auto* card = dynamic_cast<const ZBUpgradeData*>(item);
    const ZBSpells* spell = card ? card->attachedSpell.Get() : nullptr;
    if (!spell || !stage || !templates || !container) return nullptr;
    container->SetActive(true);
    engine::Transform* holder = stage->PawnHolder();
    ZBPawnPuppet* puppet = holder ? ZBMenuPuppet::Make(*templates, spell->PawnTypeOrBasic(), holder) : nullptr;
    // The container was already switched on, so it is hidden again before reporting failure.
    if (!puppet) {
        container->SetActive(false);
        return nullptr;
    }
    stage->Stage()->SetActive(true);
    if (name) name->SetText(spell->locName.GetLocalizedString());
    if (description) description->SetText(spell->locDescription.GetLocalizedString());
    if (ZBAnimPlayerController* clips = ZBMenuPuppet::Clips(puppet)) clips->PlayReveal();
    return puppet;
}

void ZBPawnReveal::End(ZBPawnPuppet* puppet) const {
    if (puppet) engine::Destroy(puppet->gameObject());
    // Accepts a null puppet, and StageIfMade may give null when there is no stage to hide.
    if (stage)
        if (engine::GameObject* go = stage->StageIfMade()) go->SetActive(false);
    if (container) container->SetActive(false);
}
