#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

class ZBCameraController;
class ZBSimpleInputManager;

// The level's player-command controller. For now it only lets a release end the level
// intro; camera drag, taps that send pawns and the ghost tile groups come with the commands.
class ZBPlayerManager : public engine::Script {
    ZB_TYPE(ZBPlayerManager, engine::Script)
public:
    bool canSendNormalPawnAnywhere = false;
    bool canSendSpecialPawnAnywhere = false;
    bool snapSendAnywhereToTileCenter = false;
    bool canChangeSpawnerRunningWhileGameRun = false;
    bool canChangeTileGroupByGhost = false;
    bool blockAllPlayerInputs = false;
    int cumulativeActionsPerPlayer = 0;  // the Actions star condition; other objects add 1 per action
    int tappedInRow = 0;
    engine::Ref<ZBCameraController> cameraController;
    engine::Ref<ZBSimpleInputManager> sInputManager;  // taken by Init

    void Fields(engine::FieldVisitor& v) override;

    void Init();
    void Restart();
    void Tick(float deltaTime);
    void GUIDebug();
};
