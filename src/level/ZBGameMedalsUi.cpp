/*
 * Runs the life of one medal popup: Show places it, sets its text and starts a routine that waits
 * for lifeTime and then calls Recycle. The pool manager is remembered from Show, because the
 * routine needs it after the wait.
 */
#include "level/ZBGameMedalsUi.h"

#include "core/ZBGeneralPoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "pawns/ZBGameMedal.h"

ZB_REGISTER_COMPONENT(ZBGameMedalsUi);

void ZBGameMedalsUi::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, assignedMedal);
    ZB_FIELD(v, descriptionLocalize);
    ZB_FIELD(v, lifeTime);
}

void ZBGameMedalsUi::Show(ZBGameMedal& medal, const engine::Vector3& position, ZBGeneralPoolManager& pools) {
    pools_ = &pools;
    gameObject()->SetActive(true);
    transform()->SetPosition(position);
    assignedMedal = &medal;
    if (engine::loc::LocalizeStringEvent* text = descriptionLocalize.Get())
        text->SetStringReference(medal.medalDescriptionLocalize);
    StartRoutine(ShowRoutine());
}

engine::Routine ZBGameMedalsUi::ShowRoutine() {
    co_await engine::WaitForSeconds{lifeTime};
    Recycle();
}

void ZBGameMedalsUi::Recycle() {
    // The manager reference and the pool are both checked at this point, since either may be
    // missing once the wait is over.
    ZBGeneralPoolManager* pools = pools_.Get();
    ZBTransformsPool* pool = pools ? pools->GetPool(poolId) : nullptr;
    if (pool)
        pool->Recycle(transform());
    else
        gameObject()->SetActive(false);
}
