#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "presentation/camera/ZBCameraController.h"
#include "presentation/camera/ZBCameraTweenConfigs.h"
#include "world_map/ZBMap3DItem.h"

// The world map's camera. A stand-in (docs/STAND-INS.md): it keeps the locks the scripted
// steps write and the point of interest it was sent to, and travels nowhere: a tween leaves it
// where it is, a shot arrives at once and a stop is back at once.
class ZBDragCamera : public engine::Script {
    ZB_TYPE(ZBDragCamera, engine::Script)
public:
    ZBCameraStates cameraState = ZBCameraStates::Normal;
    bool canDrag = true;
    // The map's move-to-next-level sequence turns dragging back on only when this is set.
    bool canDragByTutorial = true;
    // While set, glides to a point of interest that no step asked for are ignored.
    bool stopByAction = false;
    bool isDragging = false;
    bool isShowingPanelInfo = false;
    float timeToShowInfoPanel = 0.5f;  // seconds; the default delay of an info panel

    // Where the last glide went and when its info panel opens.
    NearObjectType pointOfInterestType = NearObjectType::None;
    engine::Ref<ZBMap3DItem> pointOfInterest;
    float infoPanelDelay = 0.0f;
    ZBInGameCamTweenConfig lastTween;
    ZBTweensConfig lastCinematic;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, canDrag);
        ZB_FIELD(v, canDragByTutorial);
        ZB_FIELD(v, timeToShowInfoPanel);
    }

    void StartCameraTween(const ZBInGameCamTweenConfig& config) { lastTween = config; }
    void StartCinematicCamera(const ZBTweensConfig& config) {
        lastCinematic = config;
        cameraState = ZBCameraStates::OnCinematic;
    }
    void ForceCinematicCameraStop() {
        if (cameraState == ZBCameraStates::TravelToCinematic || cameraState == ZBCameraStates::OnCinematic)
            cameraState = ZBCameraStates::Normal;
    }
    // Unless asked by a step (isInAction), ignored while stopByAction is set, while the player
    // drags, or (canSkip) while dragging is off. A delay of 0 means timeToShowInfoPanel.
    void MoveToSpecificSpaceWithLerp(NearObjectType type, ZBMap3DItem* component, bool isInAction, float delayToShow,
                                     bool canSkip);
};
