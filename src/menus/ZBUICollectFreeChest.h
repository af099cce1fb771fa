#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "menus/ZBUIButton.h"
#include "world_map/ZBFreeGiftsStore.h"

// The collect widget of the free-gift building: a claim button while the gift is ready, a
// progress fill and the time left while it is not. Its owner inits and ticks it.
class ZBUICollectFreeChest : public engine::Script {
    ZB_TYPE(ZBUICollectFreeChest, engine::Script)
public:
    engine::Ref<ZBUIButton> btnClaimReward;
    engine::Ref<ZBUIButton> btnSkipTime;
    engine::Ref<ZBFreeGiftsStore> freeGiftStore;
    engine::Ref<engine::GameObject> markActive;
    engine::Ref<engine::ui::Image> sliderRefrence;
    engine::Ref<engine::ui::Text> timerText;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, btnClaimReward);
        ZB_FIELD(v, btnSkipTime);
        ZB_FIELD(v, freeGiftStore);
        ZB_FIELD(v, markActive);
        ZB_FIELD(v, sliderRefrence);
        ZB_FIELD(v, timerText);
    }

    void Init();
    void ActiveUI(bool active);
    bool isActive() const { return _isActive; }
    void Tick(float deltaTime);
    void ClaimeReward();

private:
    bool _isActive = false;
};
