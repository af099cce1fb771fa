/*
 * Drives one floating score text through its life: TakeFromPool fetches it, Init sets points,
 * scale and timers and switches it on, AddScore raises it while it runs, and Tick counts the show
 * and hide times and then recycles it. Init must follow TakeFromPool, since a reused text still
 * holds its last run's values. The pools pointer set by TakeFromPool is what Recycle uses to find
 * the pool again.
 */
#include "level_ui/ZBUIAddScoreWorld.h"

#include <string>

#include "core/ZBGeneralPoolManager.h"
#include "core/ZBTransformsPool.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"

ZB_REGISTER_COMPONENT(ZBUIAddScoreWorld);

void ZBUIAddScoreWorld::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, typeSpell);
    ZB_FIELD(v, timeShow);
    ZB_FIELD(v, timeHide);
    ZB_FIELD(v, anim);
    ZB_FIELD(v, text);
    ZB_FIELD(v, scoreConfigs);
}

void ZBUIAddScoreWorld::Init(ZBTypeSpells typeSpells, int score) {
    points = score;
    ShowPoints();
    currShow = currHide = 0.0f;
    typeSpell = typeSpells;

    float scale = 1.0f;
    if (scoreConfigs.empty()) {
        logger.Error("scoreConfigs is empty; the text is drawn at scale 1", this);
    } else {
        // Out of every range (a negative score included): the last class.
        scale = scoreConfigs.back().scale;
        // Both bounds are inclusive and the first match wins: with ranges 0 to 50 and 50 to 100, a
        // score of 50 takes the first.
        for (const ZBUIAddScoreConfig& config : scoreConfigs)
            if (config.min <= score && score <= config.max) {
                scale = config.scale;
                break;
            }
    }
    transform()->SetLocalScale(engine::Vector3::one * scale);

    gameObject()->SetActive(true);
    isActive = true;
    // Tick leaves Hide set when a run ends, so a reused text has to clear it.
    if (engine::Animator* animator = anim.Get()) animator->SetBool("Hide", false);
}

// The scale stays that of the first score. currHide is not reset: with timeHide 2 and 1.5 already
// counted, about 0.5 s remain once timeShow has passed again.
void ZBUIAddScoreWorld::AddScore(int score) {
    points += score;
    ShowPoints();
    currShow = 0.0f;
}

void ZBUIAddScoreWorld::Recycle() {
    ZBTransformsPool* pool = pools ? pools->GetPool(kPoolName) : nullptr;
    if (pool) {
        pool->Recycle(transform());
    } else {
        gameObject()->SetActive(false);
    }
}

void ZBUIAddScoreWorld::Tick(float deltaTime) {
    if (isActive) {
        currShow += deltaTime;
        // Both limits are strict, and the tick that passes timeShow already counts towards hiding:
        // with 2 and 2 seconds and ticks of 0.5, hiding starts at 2.5 s and the text is recycled
        // at 4.5 s.
        if (currShow > timeShow) {
            if (engine::Animator* animator = anim.Get()) animator->SetBool("Hide", true);
            currHide += deltaTime;
            if (currHide > timeHide) {
                isActive = false;
                Recycle();
            }
        }
    }
    FaceMainCamera();
}

void ZBUIAddScoreWorld::Update() { Tick(engine::Time::DeltaTime()); }

void ZBUIAddScoreWorld::ShowPoints() {
    if (engine::ui::Text* label = text.Get()) label->SetText("+" + std::to_string(points));
}

void ZBUIAddScoreWorld::FaceMainCamera() {
    engine::ui::Text* label = text.Get();
    const engine::Camera* camera = engine::Camera::main();
    if (label && camera) label->transform()->LookAt(camera->transform()->position());
}

ZBUIAddScoreWorld* ZBUIAddScoreWorld::TakeFromPool(ZBGeneralPoolManager* pools) {
    if (!pools) return nullptr;
    ZBTransformsPool& pool = pools->GetOrCreate(kPoolName);
    if (!pool.poolTemplate) {
        engine::GameObject* made = engine::Resources::LoadTemplate(kDefaultTemplate);
        if (!made) {
            logger.Error("the pool \"ScoreSpell\" has no object and the template " + std::string(kDefaultTemplate) +
                         " did not load");
            return nullptr;
        }
        pool.poolTemplate = made->transform();
    }
    engine::Transform* item = pool.GetFreeInstance();
    if (!item) return nullptr;
    ZBUIAddScoreWorld* score = item->gameObject()->GetComponent<ZBUIAddScoreWorld>();
    if (!score) {
        logger.Error("the pool \"ScoreSpell\" holds an object without ZBUIAddScoreWorld");
        // Handed back so that the failed call does not keep the instance out of the pool.
        pool.Recycle(item);
        return nullptr;
    }
    score->pools = pools;
    return score;
}
