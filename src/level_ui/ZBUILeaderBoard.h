#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/Widgets.h"
#include "pawns/PawnsFwd.h"

class ZBLeaderBoard;

// One racer's line on the leader board: its progress slider, greyed out once it dies.
class ZBUILeaderPawn : public engine::Script {
    ZB_TYPE(ZBUILeaderPawn, engine::Script)
public:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Image> deathIma;
    engine::Ref<engine::ui::Slider> sliderBoard;
    engine::Ref<ZBPawn> pawn;

    void Fields(engine::FieldVisitor& v) override;

    void Init(ZBPawn* racer) { pawn = racer; }
    void OnClickButton() {}
    void LateTick();

protected:
    void LateUpdate() override { LateTick(); }
};

// A press-and-hold area of the board's display.
class ZBUIBlockCamera : public engine::Script,
                        public engine::ui::IPointerDownHandler,
                        public engine::ui::IPointerUpHandler {
    ZB_TYPE(ZBUIBlockCamera, engine::Script)
public:
    engine::Ref<engine::GameObject> UiShow;
    engine::Ref<engine::ui::Slider> sliderPosition;
    bool canApplyPositon = false;

    void Fields(engine::FieldVisitor& v) override;

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
};

// The leader board's display: one entry per racer and a slider for the leader, eased each
// frame towards the share of the route already covered.
class ZBUILeaderBoard : public engine::Script {
    ZB_TYPE(ZBUILeaderBoard, engine::Script)
public:
    static constexpr float kEaseRate = 5.0f;  // lerp factor per second

    engine::Ref<ZBLeaderBoard> leaderBoard;
    engine::Ref<engine::ui::Slider> sliderLeader;
    engine::Ref<engine::ui::RectTransform> content;
    engine::Ref<ZBUILeaderPawn> leaderUITemplate;
    engine::Ref<ZBUIBlockCamera> blockCamera;
    std::vector<engine::Ref<ZBUILeaderPawn>> pawnUI;

    void Fields(engine::FieldVisitor& v) override;

    void OnAdd(ZBPawn* pawn);
    void OnReset();
    void Tick(float deltaTime);

protected:
    void Start() override;
    void OnDisable() override;
    void Update() override;

private:
    void Unsubscribe();
    engine::ui::UiEvent<>::Id resetListener_ = 0;
    engine::ui::UiEvent<ZBPawn*>::Id addListener_ = 0;
    engine::Ref<ZBLeaderBoard> subscribedTo_;
};
