#include "player/ZBBoonThunderBolt.h"

#include "engine/serialize/Register.h"
#include "pawns/ZBLifeController.h"
#include "player/ZBBoonsManager.h"

ZB_REGISTER_COMPONENT(ZBBoonThunderBolt);

namespace {

void Show(engine::GameObject* object, bool show, const engine::Vector3* at = nullptr) {
    if (!object) return;
    if (at) object->transform()->SetPosition(*at);
    object->SetActive(show);
}

}  // namespace

void ZBBoonThunderBolt::ActiveThunder(ZBBoonsManager* manager, ZBLifeController* life) {
    boonsManager = manager;
    lifeTarget = life;
    Start();
}

void ZBBoonThunderBolt::ActiveThunder(ZBBoonsManager* manager, engine::Transform* obj) {
    boonsManager = manager;
    hazard = obj;
    Start();
}

void ZBBoonThunderBolt::Start() {
    // A later aim in the same tap restarts the strike on the same object.
    if (routine_.IsRunning()) StopRoutine(routine_);
    routine_ = StartRoutine(RutineVFXThunder());
}

engine::Vector3 ZBBoonThunderBolt::TargetPosition() const {
    if (const engine::Transform* at = hazard.Get()) return at->position();
    if (const ZBLifeController* life = lifeTarget.Get()) return life->transform()->position();
    if (const engine::GameObject* bolt = vfxThunder.Get()) return bolt->transform()->position();
    return transform()->position();
}

engine::Routine ZBBoonThunderBolt::RutineVFXThunder() {
    if (boonsManager) boonsManager->DesactiveBoon(BoonsType::thunderbolt);
    const engine::Vector3 at = TargetPosition();
    Show(vfxThunder.Get(), true, &at);
    co_await engine::WaitForSeconds{kStepSeconds};

    Show(vfxExplotion.Get(), true, &at);
    if (ZBLifeController* life = lifeTarget.Get())
        life->KillEntity(ZBDamageFrom::Undefined, nullptr, false, ZBDamageType::Normal, false);
    if (engine::Transform* obj = hazard.Get()) obj->gameObject()->SetActive(false);
    co_await engine::WaitForSeconds{kStepSeconds};

    if (boonsManager) boonsManager->waitToEndBoon = false;
    co_await engine::WaitForEndOfFrame{};

    lifeTarget = nullptr;
    hazard = nullptr;
    Show(vfxThunder.Get(), false);
    if (boonsManager) boonsManager->RefreshPanel();
    co_await engine::WaitForSeconds{kStepSeconds};

    Show(vfxExplotion.Get(), false);
}
