#include "menus/ZBDemigotBehaviour.h"

#include "engine/random/Random.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "menus/ZBUiMenuController.h"
#include "presentation/audio/ZBAudioController.h"

ZB_REGISTER_COMPONENT(ZBDemigotBehaviour);

void ZBDemigotBehaviour::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, menuController);
    ZB_FIELD(v, animPlayer);
    ZB_FIELD(v, Idle);
    ZB_FIELD(v, Idle2);
    ZB_FIELD(v, ActiveIdles);
    ZB_FIELD(v, storeAvailableClip);
    ZB_FIELD(v, audioController);
    ZB_FIELD(v, appearDemigodaudioController);
    ZB_FIELD(v, timeToActiveIdle);
}

void ZBDemigotBehaviour::Init() {
    if (!menuController) menuController = ZBUiMenuController::Instance.Get();
    PlaySecuencyIdle();
}

void ZBDemigotBehaviour::PlaySecuencyIdle() {
    PlayIdle(0);
    // Looks only: the engine's shared generator, never the gameplay one.
    time = engine::Random::Range(timeToActiveIdle - kSpread, timeToActiveIdle + kSpread);
    inActiveIdle = false;
}

void ZBDemigotBehaviour::Update() { Tick(engine::Time::DeltaTime()); }

bool ZBDemigotBehaviour::BuildingsBusy() const {
    for (const iZBUpgradeBuildingState* b : {townHallStore, faithShrineStore, devotionShrineStore})
        if (b && b->AvailableAnimIsPlaying()) return true;
    return townHallStore && !townHallStore->IsStoreAvailable();
}

void ZBDemigotBehaviour::Tick(float deltaTime) {
    if (inActiveIdle) {
        time = 0.0f;
        return;
    }
    if (BuildingsBusy() || time <= 0.0f) return;
    time -= deltaTime;
    if (time <= 0.0f) PlayActiveIdle();
}

void ZBDemigotBehaviour::PlayActiveIdle() {
    engine::AnimationPlayer* player = animPlayer.Get();
    if (player) {
        const engine::AnimationState* available = player->FindState(storeAvailableClip.clip);
        if (available && available->isPlaying()) return;
        if (!ActiveIdles.empty()) {
            const int pick = engine::Random::Range(0, static_cast<int>(ActiveIdles.size()));
            engine::Ref<ZBDemigotBehaviour> self = this;
            player->Play(ActiveIdles[static_cast<size_t>(pick)], engine::AnimationPlayer::kBaseLayer, [self] {
                if (ZBDemigotBehaviour* figure = self.Get()) figure->PlaySecuencyIdle();
            });
        }
    }
    inActiveIdle = true;
    if (ZBAudioController* audio = audioController.Get()) audio->PlayRandomSound();
}

void ZBDemigotBehaviour::PlayIdle(int idleNumber) {
    if (engine::AnimationPlayer* player = animPlayer.Get()) player->Play(idleNumber == 1 ? Idle2 : Idle);
}

engine::AnimationState* ZBDemigotBehaviour::PlayStoreAvailableAnim() {
    engine::AnimationPlayer* player = animPlayer.Get();
    return player ? player->Play(storeAvailableClip) : nullptr;
}

void ZBDemigotBehaviour::TriggerAppearSound() {
    if (ZBAudioController* audio = appearDemigodaudioController.Get()) {
        audio->SettingSound();
        audio->Play();
    }
}
