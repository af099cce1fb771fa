/*
 * Shows a race as sliders that ease towards the share of the route covered. Start subscribes to
 * the ZBLeaderBoard instance, whose AddPawn event creates an entry and whose LeaderReset event
 * destroys them all. Tick then reads the board's scores each frame and matches them to entries by
 * pawn. Data also flows back: while ZBUIBlockCamera is held, its slider position is sent to the
 * board.
 */
#include "level_ui/ZBUILeaderBoard.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/math/Mathf.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/time/Time.h"
#include "level_ui/ZBLeaderBoard.h"
#include "pawns/ZBPawn.h"

ZB_REGISTER_COMPONENT(ZBUILeaderPawn);
ZB_REGISTER_COMPONENT(ZBUIBlockCamera);
ZB_REGISTER_COMPONENT(ZBUILeaderBoard);
ZB_REGISTER_METHOD(ZBUILeaderPawn, OnClickButton);

void ZBUILeaderPawn::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, button);
    ZB_FIELD(v, deathIma);
    ZB_FIELD(v, sliderBoard);
}

// Death is polled each frame, not signalled by an event. Nothing in this class re-enables the
// button or hides the image, so a reset relies on destroying the entry.
void ZBUILeaderPawn::LateTick() {
    const ZBPawn* racer = pawn.Get();
    if (!racer || !racer->IsDead()) return;
    if (engine::ui::Button* b = button.Get()) b->interactable = false;
    if (engine::ui::Image* image = deathIma.Get()) image->gameObject()->SetActive(true);
}

void ZBUIBlockCamera::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, UiShow);
    ZB_FIELD(v, sliderPosition);
}

void ZBUIBlockCamera::OnPointerDown(engine::ui::PointerEventData& /*e*/) {
    canApplyPositon = true;
    if (engine::GameObject* shown = UiShow.Get()) shown->SetActive(true);
}

void ZBUIBlockCamera::OnPointerUp(engine::ui::PointerEventData& /*e*/) {
    canApplyPositon = false;
    if (engine::GameObject* shown = UiShow.Get()) shown->SetActive(false);
}

void ZBUILeaderBoard::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, sliderLeader);
    ZB_FIELD(v, content);
    ZB_FIELD(v, leaderUITemplate);
    ZB_FIELD(v, blockCamera);
}

void ZBUILeaderBoard::Start() {
    leaderBoard = ZBLeaderBoard::instance;
    if (engine::ui::Slider* leader = sliderLeader.Get()) leader->SetValueWithoutNotify(0.0f);
    ZBLeaderBoard* board = leaderBoard.Get();
    if (!board) return;
    resetListener_ = board->LeaderReset.AddListener([this] { OnReset(); });
    addListener_ = board->AddPawn.AddListener([this](ZBPawn* pawn) { OnAdd(pawn); });
    // The listener ids belong to this board alone, so it is remembered apart from the public
    // leaderBoard, which could be pointed elsewhere before Unsubscribe runs.
    subscribedTo_ = board;
}

void ZBUILeaderBoard::OnDisable() { Unsubscribe(); }

void ZBUILeaderBoard::Unsubscribe() {
    if (ZBLeaderBoard* board = subscribedTo_.Get()) {
        board->LeaderReset.RemoveListener(resetListener_);
        board->AddPawn.RemoveListener(addListener_);
    }
    // With the reference cleared, a second call removes nothing.
    subscribedTo_.Reset();
    resetListener_ = addListener_ = 0;
}

void ZBUILeaderBoard::OnAdd(ZBPawn* pawn) {
    const ZBUILeaderPawn* prototype = leaderUITemplate.Get();
    if (!prototype) return;
    ZBUILeaderPawn* entry = engine::Instantiate(*prototype, content ? content->transform() : transform());
    if (!entry) return;
    entry->gameObject()->SetActive(true);
    entry->Init(pawn);
    if (engine::ui::Slider* slider = entry->sliderBoard.Get()) slider->SetValueWithoutNotify(0.0f);
    pawnUI.emplace_back(entry);
}

void ZBUILeaderBoard::OnReset() {
    for (auto it = pawnUI.rbegin(); it != pawnUI.rend(); ++it)
        if (ZBUILeaderPawn* entry = it->Get()) engine::Destroy(entry->gameObject());
    pawnUI.clear();
}

void ZBUILeaderBoard::Tick(float deltaTime) {
    const ZBLeaderBoard* board = leaderBoard.Get();
    if (board && !board->pawnScores.empty()) {
        // At 0.02 s a frame the factor is 0.1, so a slider at 0.25 heading for 0.75 moves to 0.30.
        // The cap at 1 keeps a frame longer than 0.2 s from overshooting.
        const float ease = std::min(deltaTime * kEaseRate, 1.0f);
        const float total = board->distanceToGoal;
        // The distanceWalked passed in below is treated as the distance left: with a total of 200
        // and 50 left, the result is 1 - 50 / 200 = 0.75. A total of zero gives 0 instead of a
        // division by zero.
        auto covered = [total](float remaining) { return total != 0.0f ? 1.0f - remaining / total : 0.0f; };
        for (const auto& ref : pawnUI) {
            ZBUILeaderPawn* entry = ref.Get();
            engine::ui::Slider* slider = entry ? entry->sliderBoard.Get() : nullptr;
            if (!slider) continue;
            for (const PawnScore& racer : board->pawnScores)
                if (racer.pawn.Get() == entry->pawn.Get()) {
                    slider->SetValueWithoutNotify(
                        engine::Mathf::Lerp(slider->value, covered(racer.distanceWalked), ease));
                    break;
                }
        }
        // The first score is taken as the leader's, so this slider depends on the order of
        // pawnScores.
        if (engine::ui::Slider* leader = sliderLeader.Get())
            leader->SetValueWithoutNotify(
                engine::Mathf::Lerp(leader->value, covered(board->pawnScores.front().distanceWalked), ease));
    }
    const ZBUIBlockCamera* block = blockCamera.Get();
    if (block && block->canApplyPositon && board) {
        if (const engine::ui::Slider* position = block->sliderPosition.Get())
            leaderBoard->SetSliderPosition(position->value);
    }
}

void ZBUILeaderBoard::Update() { Tick(engine::Time::DeltaTime()); }
