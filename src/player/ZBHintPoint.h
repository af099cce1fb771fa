#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "player/PlayerFwd.h"
#include "profile/ProfileFwd.h"

class ZBPlayerProfile;
class ZBUpgradeDatasList;

// A place the level designer marks for a spell; a hint boon reveals the next one. The boons
// manager owns the hint points under its object and drives them.
class ZBHintPoint : public engine::Script {
    ZB_TYPE(ZBHintPoint, engine::Script)
public:
    int32_t minLevel = 1;  // upgrade level of the spell the hint is meant for
    engine::Ref<ZBSpells> spellToUse;
    engine::Ref<engine::GameObject> particleZone;  // the zone effect; hidden once the hint is used
    bool active = true;                            // revealed
    engine::Ref<engine::GameObject> hintObject;
    engine::Ref<engine::Transform> infoHint;  // turned towards the camera while revealed
    engine::Transform* mainCamera = nullptr;
    ZBPlayerProfile* player = nullptr;
    ZBUpgradeData* spellUpgrade = nullptr;  // the card whose spell is spellToUse

    void Fields(engine::FieldVisitor& v) override;

    const ZBSpells* spellUsed() const;
    // Where the spell's aim snaps while this hint shows.
    engine::Vector3 position() const { return transform()->position(); }

    void Init(engine::Transform* camera, ZBPlayerProfile* profile, const ZBUpgradeDatasList* dataList);
    void ActiveHint(bool inActive);
    void Restart() { ShowZone(true); }
    void Tick(float deltaTime);
    void UseHint() { ShowZone(false); }

private:
    void ShowZone(bool show);
};
