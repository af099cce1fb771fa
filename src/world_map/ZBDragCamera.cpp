#include "world_map/ZBDragCamera.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBDragCamera);

void ZBDragCamera::MoveToSpecificSpaceWithLerp(NearObjectType type, ZBMap3DItem* component, bool isInAction,
                                               float delayToShow, bool canSkip) {
    if (!isInAction && (stopByAction || isDragging || (canSkip && !canDrag))) return;
    pointOfInterestType = type;
    pointOfInterest = component;
    infoPanelDelay = delayToShow == 0.0f ? timeToShowInfoPanel : delayToShow;
}
