/*
 * Moves a star across the map in three steps: appear, move and collect. ActiveMovement shows it
 * and starts a delayed routine. From there each step either plays its clip or runs a tween, and
 * the end of either calls the same next method, so clips and tweens can be mixed freely. Desactive
 * ends the chain by hiding the object.
 */
#include "world_map/ZBUiStarMoveInMap.h"

#include "engine/core/GameObject.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"

ZB_REGISTER_COMPONENT(ZBUiStarMoveInMap);

namespace {
// Unscoped, so the values convert to the int step that Tween takes.
enum Step { kAppear, kMove, kCollect };
}  // namespace

void ZBUiStarMoveInMap::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, animPlayer);
    ZB_FIELD(v, appearStar);
    ZB_FIELD(v, collectStar);
    ZB_FIELD(v, movementsStar);
    ZB_FIELD(v, starTransform);
    ZB_FIELD(v, starSprite);
    ZB_FIELD(v, normalStarSkin);
    ZB_FIELD(v, expertStarSkin);
    ZB_FIELD(v, appearTime);
    ZB_FIELD(v, movementTime);
    ZB_FIELD(v, collectTime);
}

void ZBUiStarMoveInMap::ActiveMovement(engine::Vector2 starPosition, std::optional<engine::Vector2> endPosition,
                                       int index, bool isExpertStar) {
    if (!endPosition) return;
    gameObject()->SetActive(true);
    SetStarScale(0.0f);
    isMoving = true;
    StartRoutine(MoveRoutine(starPosition, *endPosition, index));
    if (engine::ui::Image* sprite = starSprite.Get()) {
        const std::string& image = isExpertStar ? expertStarSkin.starImage : normalStarSkin.starImage;
        // An empty skin name keeps the current image, and an unchanged name avoids a needless
        // reload.
        if (!image.empty() && sprite->spriteName != image) {
            sprite->spriteName = image;
            sprite->sprite = {};  // loaded again from the new name when next drawn
        }
    }
}

// The positions are taken by value because the coroutine keeps its own copies across the wait,
// when the caller's may be gone.
engine::Routine ZBUiStarMoveInMap::MoveRoutine(engine::Vector2 start, engine::Vector2 end, int index) {
    // Index 0 waits 0 seconds and index 3 waits 1.5.
    co_await engine::WaitForSeconds{static_cast<float>(index) * 0.5f};
    finalPosition = end;
    SetPosition(start);
    if (!PlayClip(appearStar, &ZBUiStarMoveInMap::StartMovement)) StartRoutine(Tween(kAppear, start));
}

void ZBUiStarMoveInMap::StartMovement() {
    if (!PlayClip(movementsStar, &ZBUiStarMoveInMap::EndMovement)) StartRoutine(Tween(kMove, Position()));
}

void ZBUiStarMoveInMap::EndMovement() {
    // The move tween stops before t reaches 1, so the star is put exactly on its end point here.
    SetPosition(finalPosition);
    ++collected;
    if (!PlayClip(collectStar, &ZBUiStarMoveInMap::Desactive)) StartRoutine(Tween(kCollect, finalPosition));
}

void ZBUiStarMoveInMap::Desactive() {
    isMoving = false;
    gameObject()->SetActive(false);
}

// On false nothing has been scheduled and next will not be called, so the caller has to start the
// tween to keep the chain going.
bool ZBUiStarMoveInMap::PlayClip(const engine::ClipTransition& clip, void (ZBUiStarMoveInMap::*next)()) {
    engine::AnimationPlayer* player = animPlayer.Get();
    if (!player || !clip.IsValid()) return false;
    // Each end replaces the end of the state just played.
    engine::Ref<ZBUiStarMoveInMap> self = this;
    player->Play(clip, engine::AnimationGraph::kBaseLayer, [self, next] {
        if (ZBUiStarMoveInMap* star = self.Get()) (star->*next)();
    });
    return true;
}

engine::Routine ZBUiStarMoveInMap::Tween(int step, engine::Vector2 from) {
    const float duration = step == kAppear ? appearTime : step == kMove ? movementTime : collectTime;
    // A duration of 0 skips the loop and goes straight to the step's end. Inside it t stays below
    // 1: with 0.25 s frames, a 0.6 s move draws t at 0, 0.42 and 0.83.
    for (float elapsed = 0.0f; elapsed < duration;) {
        const float t = elapsed / duration;
        // OutBack rises above 1 before it settles, so the star briefly grows past full size; the
        // exact 1 is set after the loop.
        if (step == kAppear) SetStarScale(engine::tween::Evaluate(engine::tween::Ease::OutBack, t));
        if (step == kMove)
            SetPosition(from + (finalPosition - from) * engine::tween::Evaluate(engine::tween::Ease::InOutQuad, t));
        if (step == kCollect) SetStarScale(1.0f - t);
        co_await engine::NextFrame{};
        elapsed += engine::Time::DeltaTime();
    }
    if (step == kAppear) {
        SetStarScale(1.0f);
        StartMovement();
    } else if (step == kMove) {
        EndMovement();
    } else {
        // No final scale of 0 is written, because deactivating the object hides what is left of
        // the star.
        Desactive();
    }
}

void ZBUiStarMoveInMap::SetPosition(engine::Vector2 at) {
    if (auto* rect = GetComponent<engine::ui::RectTransform>()) rect->anchoredPosition = at;
}

engine::Vector2 ZBUiStarMoveInMap::Position() const {
    const auto* rect = GetComponent<engine::ui::RectTransform>();
    return rect ? rect->anchoredPosition : engine::Vector2();
}

void ZBUiStarMoveInMap::SetStarScale(float s) {
    if (engine::Transform* star = starTransform.Get()) star->SetLocalScale(engine::Vector3(s, s, s));
}
