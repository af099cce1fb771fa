#include "pawns/ZBLifeController.h"

#include "pawns/ZBTarget.h"

ZB_REGISTER_COMPONENT(ZBLifeController);

void ZBLifeController::Init(ZBTarget* owner) {
    ownerTarget = owner;
    lastDamageReceivedFromObject = nullptr;
    lastReceivedDamagedFromType = ZBDamageFrom::Undefined;
    lastDamageTypeReceived = ZBDamageType::Normal;
    diyingTimer = 0.0f;
    dead = JustDied = postDieTimeEnded = waitOneFrame = false;
}

void ZBLifeController::KillEntity(ZBDamageFrom senderClass, ZBTarget* sender, bool /*ignoreShields*/,
                                  ZBDamageType damageType) {
    // Shields come with life and damage; until then nothing can refuse a kill.
    if (dead) return;
    lastReceivedDamagedFromType = senderClass;
    lastDamageTypeReceived = damageType;
    lastDamageReceivedFromObject = sender;
    dead = true;
    JustDied = true;
    waitOneFrame = true;
}

void ZBLifeController::FixedTick(float deltaTime) {
    if (waitOneFrame) {
        waitOneFrame = false;
        return;
    }
    if (postDieTimeEnded) {
        postDieTimeEnded = false;
    } else if (dead) {
        if (diyingTimer < diyingTime) diyingTimer += deltaTime;
        if (diyingTimer >= diyingTime) {
            postDieTimeEnded = true;
            waitOneFrame = true;
        }
    }
    JustDied = false;
}
