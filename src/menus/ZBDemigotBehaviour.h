#pragma once

#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/ClipTransition.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

class ZBAudioController;
class ZBUiMenuController;

// What the menu's figure asks of an upgrade building of the map.
class iZBUpgradeBuildingState {
public:
    virtual ~iZBUpgradeBuildingState() = default;
    virtual bool AvailableAnimIsPlaying() const = 0;
    virtual bool IsStoreAvailable() const = 0;
};

// The main menu's demigod figure: it idles, and every timeToActiveIdle +- 2 seconds of game time
// plays one of its active idles with a sound, but never while a building of the map shows that
// its store became available, nor while the town hall's store is not available.
class ZBDemigotBehaviour : public engine::Script {
    ZB_TYPE(ZBDemigotBehaviour, engine::Script)
public:
    engine::Ref<ZBUiMenuController> menuController;
    // Set by whoever places the buildings; none: the map is quiet and the town hall open.
    const iZBUpgradeBuildingState* townHallStore = nullptr;
    const iZBUpgradeBuildingState* faithShrineStore = nullptr;
    const iZBUpgradeBuildingState* devotionShrineStore = nullptr;
    engine::Ref<engine::AnimationPlayer> animPlayer;
    engine::ClipTransition Idle;
    engine::ClipTransition Idle2;
    std::vector<engine::ClipTransition> ActiveIdles;
    engine::ClipTransition storeAvailableClip;
    engine::Ref<ZBAudioController> audioController;
    engine::Ref<ZBAudioController> appearDemigodaudioController;
    float timeToActiveIdle = 8.0f;  // seconds, give or take kSpread
    float time = 0.0f;              // to the next active idle
    bool inActiveIdle = false;

    static constexpr float kSpread = 2.0f;

    void Fields(engine::FieldVisitor& v) override;

    void Init();
    void PlaySecuencyIdle();
    void Tick(float deltaTime);
    void PlayActiveIdle();
    void PlayIdle(int idleNumber);
    engine::AnimationState* PlayStoreAvailableAnim();
    void TriggerAppearSound();

protected:
    void Start() override { Init(); }
    void Update() override;

private:
    bool BuildingsBusy() const;
};
