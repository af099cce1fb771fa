/*
 * Shows or hides a hint for one spell and turns its info towards the camera. Init must come first:
 * it supplies the camera Tick needs, finds the upgrade card and leaves the hint hidden until
 * ActiveHint(true).
 */
#include "player/ZBHintPoint.h"

#include "engine/serialize/Register.h"
#include "profile/ZBSpells.h"
#include "profile/ZBUpgradeData.h"

ZB_REGISTER_COMPONENT(ZBHintPoint);

void ZBHintPoint::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, minLevel);
    ZB_FIELD(v, spellToUse);
    ZB_FIELD(v, particleZone);
    ZB_FIELD(v, active);
    ZB_FIELD(v, hintObject);
    ZB_FIELD(v, infoHint);
}

const ZBSpells* ZBHintPoint::spellUsed() const { return spellToUse.Get(); }

void ZBHintPoint::Init(engine::Transform* camera, ZBPlayerProfile* profile, const ZBUpgradeDatasList* dataList) {
    mainCamera = camera;
    player = profile;
    // Cleared first so that a repeated Init without a match does not keep the old card. The first
    // card with the same spell wins.
    spellUpgrade = nullptr;
    if (dataList && spellToUse.Get())
        for (const engine::Ref<ZBUpgradeData>& ref : dataList->upgradeDatas)
            if (ZBUpgradeData* card = ref.Get(); card && card->attachedSpell.Get() == spellToUse.Get()) {
                spellUpgrade = card;
                break;
            }
    ActiveHint(false);
}

// Keeps the flag and the object's active state in step; setting one alone would break Tick's
// check.
void ZBHintPoint::ActiveHint(bool inActive) {
    active = inActive;
    gameObject()->SetActive(inActive);
}

void ZBHintPoint::Tick(float /*deltaTime*/) {
    if (!active || !mainCamera) return;
    // Copies the camera's rotation instead of aiming at its position, so the info stays parallel
    // to the view.
    if (engine::Transform* info = infoHint.Get()) info->SetRotation(mainCamera->rotation());
}

void ZBHintPoint::ShowZone(bool show) {
    if (engine::GameObject* zone = particleZone.Get()) zone->SetActive(show);
}
