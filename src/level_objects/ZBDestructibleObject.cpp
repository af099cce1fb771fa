#include "level_objects/ZBDestructibleObject.h"

#include <algorithm>
#include <cmath>

#include "board/ZBGround.h"
#include "board/ZBPointOfInterestForPawns.h"
#include "board/ZBTileGroup.h"
#include "board/ZBTilesUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "level/ZBGameManager.h"
#include "level/ZBWorldManager.h"
#include "pawns/ZBLifeController.h"

namespace {

constexpr float kGroundRay = 4.0f;  // from the object or a point down to its tile
constexpr float kChangeRadius = 8.0f;

void SetObjectActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

}  // namespace

void ZBDestructibleObject::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, target);
    ZB_FIELD(v, thisTarget);
    ZB_FIELD(v, targetCollider);
    ZB_FIELD(v, floorCollider);
    ZB_FIELD(v, myOwnWall);
    ZB_FIELD(v, dmagePercentageByHit);
    ZB_FIELD(v, anticipationTimeToDamage);
    ZB_FIELD(v, animationTimeToInterrupt);
    ZB_FIELD(v, vfxGoToDestroy);
    ZB_FIELD(v, vfxOnDestroyed);
    ZB_FIELD(v, vfxOnHit);
    ZB_FIELD(v, pointsOfInterest);
}

void ZBDestructibleObject::Awake() {
    if (!thisTarget) thisTarget = GetComponent<ZBTarget>();
    groundHits_.resize(3);
}

ZBTileGroup* ZBDestructibleObject::GroundBelow(const engine::Vector3& position) {
    return ZBTilesUtils::RayCastHitTile(position, engine::Vector3::down, kGroundRay, groundHits_, true);
}

void ZBDestructibleObject::Init() {
    if (ZBTarget* t = thisTarget.Get())
        if (ZBLifeController* life = t->lifeController.Get()) life->Init(t);
    ShoudActivatePOIs(true);
    currentGround = GroundBelow(transform()->position());
    canReceiveDamage = true;
    deactivated_ = false;
    DeactivateVFXGoToDestroy();
}

void ZBDestructibleObject::Restart() {
    if (ZBTarget* t = thisTarget.Get())
        if (ZBLifeController* life = t->lifeController.Get()) life->Init(t);
    ShowParts(true);
    if (engine::Transform* tf = target.Get()) tf->gameObject()->SetActive(true);
    ShoudActivatePOIs(true);
    SetObjectActive(vfxOnDestroyed.Get(), false);
    SetObjectActive(vfxOnHit.Get(), false);
    canReceiveDamage = true;
    deactivated_ = false;
    // currTime and currentGround carry over on purpose.
}

void ZBDestructibleObject::ShowParts(bool show) {
    if (ZBGround* wall = myOwnWall.Get()) wall->gameObject()->SetActive(show);
    if (engine::Collider* c = targetCollider.Get()) c->gameObject()->SetActive(show);
    if (engine::Collider* c = floorCollider.Get()) c->gameObject()->SetActive(show);
}

void ZBDestructibleObject::FixedTick(float deltaTime) {
    ZBTarget* t = thisTarget.Get();
    if (t) t->FixedTick(deltaTime);
    if (!currentGround) currentGround = GroundBelow(transform()->position());
    if (!canReceiveDamage) {
        currTime += deltaTime;
        if (currTime >= animationTimeToInterrupt) {
            canReceiveDamage = true;
            currTime = 0.0f;
        }
    }
    const ZBLifeController* life = t ? t->lifeController.Get() : nullptr;
    if (life && life->IsDead() && !deactivated_) OnDeadDeactivate();
}

void ZBDestructibleObject::ShoudActivatePOIs(bool activate) {
    for (const auto& ref : pointsOfInterest) {
        ZBPointOfInterestForPawns* poi = ref.Get();
        if (!poi) continue;
        const bool show = activate && GroundBelow(poi->transform()->position()) != nullptr;
        poi->gameObject()->SetActive(show);
    }
}

int ZBDestructibleObject::GetAmountOfDamage() const {
    const ZBTarget* t = thisTarget.Get();
    const ZBLifeController* life = t ? t->lifeController.Get() : nullptr;
    if (!life) return 1;
    const int amount = static_cast<int>(std::floor(dmagePercentageByHit * static_cast<float>(life->initialLifeMax)));
    return std::min(std::max(amount, 1), life->currentLife);
}

void ZBDestructibleObject::OnGetDamage() {
    DeactivateVFXGoToDestroy();
    canReceiveDamage = false;
    const ZBTarget* t = thisTarget.Get();
    const ZBLifeController* life = t ? t->lifeController.Get() : nullptr;
    const bool dead = life && life->IsDead();
    if (dead && !deactivated_) OnDeadDeactivate();
    // The strike's pieces and camera shake wait for the breakable visual.
    SetObjectActive((dead ? vfxOnDestroyed : vfxOnHit).Get(), true);
}

void ZBDestructibleObject::OnDeadDeactivate() {
    deactivated_ = true;
    ShowParts(false);
    for (const auto& ref : pointsOfInterest)
        if (ZBPointOfInterestForPawns* poi = ref.Get()) poi->gameObject()->SetActive(false);
    ZBWorldManager::LevelChanged(transform()->position(), kChangeRadius);
    if (ZBGameManager* gm = ZBGameManager::Instance()) gm->RefreshSpawnToGoalPath();
}

void ZBDestructibleObject::ActivateVFXGoToDestroy() { SetObjectActive(vfxGoToDestroy.Get(), true); }
void ZBDestructibleObject::DeactivateVFXGoToDestroy() { SetObjectActive(vfxGoToDestroy.Get(), false); }
