#include "world_map/ZB3DWorldMenuController.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZB3DWorldMenuController);

void ZB3DWorldMenuController::Show3DWorld() {
    if (world3DRoot) world3DRoot->SetActive(true);
    if (ZBMap3DController* map = map3DController.Get()) {
        map->openFromMap = false;
        map->PanelShow();
    }
}
