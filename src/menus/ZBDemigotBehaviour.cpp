/*
 * Alternates a figure between a base idle and randomly timed active idles. PlaySecuencyIdle starts
 * the base clip and draws a wait, Tick counts it down, PlayActiveIdle plays a random clip, and
 * that clip's callback leads back to PlaySecuencyIdle. Tick binds the map's buildings first,
 * because their state decides whether the wait may run. The fields time and inActiveIdle carry the
 * cycle from frame to frame.
 */
#include "menus/ZBDemigotBehaviour.h"

#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "menus/ZBUiMenuController.h"
#include "presentation/audio/ZBAudioController.h"
#include "presentation/pawn_look/ZBPawnPuppet.h"
#include "world_map/ZBMap3DBiome.h"
#include "world_map/ZBMap3DController.h"
#include "world_map/ZBProfileUpgradesStore.h"

ZB_REGISTER_COMPONENT(ZBDemigotBehaviour);

void ZBDemigotBehaviour::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, menuController);
    ZB_FIELD(v, map);
    ZB_FIELD(v, animPlayer);
    ZB_FIELD(v, Idle);
    ZB_FIELD(v, Idle2);
    ZB_FIELD(v, ActiveIdles);
    ZB_FIELD(v, storeAvailableClip);
    ZB_FIELD(v, audioController);
    ZB_FIELD(v, appearDemigodaudioController);
    ZB_FIELD(v, timeToActiveIdle);
}

bool ZBFigureBuilding::AvailableAnimIsPlaying() const {
    const ZBProfileUpgradesStore* s = store.Get();
    return s && s->storeStatus == StoreStatus::doingAppearAnim;
}

bool ZBFigureBuilding::IsStoreAvailable() const {
    const ZBProfileUpgradesStore* s = store.Get();
    // A missing store counts as available, so an unbound building never holds the figure back.
    return !s || s->IsStoreActive();
}

void ZBDemigotBehaviour::FindBuildings() {
    const ZBMap3DController* m = map.Get();
    // Bound already, unless to a building the map has since rebuilt.
    const bool bound = townHallStore && (townHallStore != &mapBuildings_[0] || mapBuildings_[0].store.Get());
    // The town hall alone decides whether binding is done. When the store behind the figure's own
    // slot 0 is gone, the search runs again on the next Tick.
    if (!m || bound) return;
    for (const engine::Ref<ZBMap3DBiome>& island : m->instantiatedBiomes) {
        const ZBMap3DBiome* biome = island.Get();
        // Islands without upgrade stores are passed over; the first one that has some is used and
        // ends the search.
        if (!biome || biome->upgradeStores.empty()) continue;
        const iZBUpgradeBuildingState** slots[] = {&townHallStore, &faithShrineStore, &devotionShrineStore};
        for (size_t i = 0; i < 3 && i < biome->upgradeStores.size(); ++i) {
            mapBuildings_[i].store = biome->upgradeStores[i];
            // Only an empty pointer, or one already aimed at the figure's own slot, is set here,
            // so a building supplied from outside stays. With two stores on the island the third
            // pointer is left as it was.
            if (!*slots[i] || *slots[i] == &mapBuildings_[i]) *slots[i] = &mapBuildings_[i];
        }
        return;
    }
}

void ZBDemigotBehaviour::Init() {
    if (!menuController) menuController = ZBUiMenuController::Instance.Get();
    // Seen from the map's camera it is past the far-mesh distance, yet it stands out alone.
    if (ZBPawnPuppet* body = GetComponent<ZBPawnPuppet>()) body->ForceLOD0();
    PlaySecuencyIdle();
}

void ZBDemigotBehaviour::PlaySecuencyIdle() {
    PlayIdle(0);
    // With timeToActiveIdle 8 and kSpread 2, the wait falls between 6 and 10 seconds.
    time = looks.Range(timeToActiveIdle - kSpread, timeToActiveIdle + kSpread);
    inActiveIdle = false;
}

void ZBDemigotBehaviour::Update() { Tick(engine::Time::DeltaTime()); }

bool ZBDemigotBehaviour::BuildingsBusy() const {
    for (const iZBUpgradeBuildingState* b : {townHallStore, faithShrineStore, devotionShrineStore})
        if (b && b->AvailableAnimIsPlaying()) return true;
    // An appear animation on any of the three holds the figure, but availability is asked of the
    // town hall only.
    return townHallStore && !townHallStore->IsStoreAvailable();
}

void ZBDemigotBehaviour::Tick(float deltaTime) {
    FindBuildings();
    if (inActiveIdle) {
        time = 0.0f;
        return;
    }
    // A busy building pauses the wait without resetting it: with 3 seconds left, 3 are still left
    // once the map is quiet.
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
            const int pick = looks.Range(0, static_cast<int>(ActiveIdles.size()));
            // The callback may run after the figure is gone, so it holds a Ref and tests it
            // instead of capturing this.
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
    // Any number other than 1 plays Idle.
    if (engine::AnimationPlayer* player = animPlayer.Get()) player->Play(idleNumber == 1 ? Idle2 : Idle);
}

engine::AnimationState* ZBDemigotBehaviour::PlayStoreAvailableAnim() {
    engine::AnimationPlayer* player = animPlayer.Get();
    // Null without a player, so the caller has to test the state before using it.
    return player ? player->Play(storeAvailableClip) : nullptr;
}

void ZBDemigotBehaviour::TriggerAppearSound() {
    if (ZBAudioController* audio = appearDemigodaudioController.Get()) {
        audio->SettingSound();
        audio->Play();
    }
}
