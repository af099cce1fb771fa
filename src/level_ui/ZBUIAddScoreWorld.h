#pragma once

#include <string_view>
#include <vector>

#include "core/ZBDebug.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/Text.h"

class ZBGeneralPoolManager;
#include "core/ZBTypeSpells.h"

// A size class of floating score texts: a first score in [min, max] draws at scale.
struct ZBUIAddScoreConfig {
    int min = 0;
    int max = 0;
    float scale = 1.0f;

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, min);
        ZB_FIELD(v, max);
        ZB_FIELD(v, scale);
    }
};

// A "+N" that pops up in the world where score was earned, faces the camera, and after
// timeShow without new score hides for timeHide and goes back to the pool "ScoreSpell".
// The rise and the fade are the animator's; nothing here moves it.
class ZBUIAddScoreWorld : public engine::Script {
    ZB_TYPE(ZBUIAddScoreWorld, engine::Script)
public:
    static inline ZBDebug logger = ZBDebug::New("ZBUIAddScoreWorld");
    static constexpr std::string_view kPoolName = "ScoreSpell";
    // The pool's object when the level's pool manager has none of its own.
    static constexpr std::string_view kDefaultTemplate = "UI/ScoreSpell";

    bool isActive = false;  // running; the pawn manager drops texts that are not
    ZBTypeSpells typeSpell = ZBTypeSpells::None;
    float timeShow = 2.0f;               // seconds fully shown after the last score
    float timeHide = 2.0f;               // seconds of the hide phase
    engine::Ref<engine::Animator> anim;  // boolean "Hide"
    engine::Ref<engine::ui::Text> text;
    std::vector<ZBUIAddScoreConfig> scoreConfigs;
    int points = 0;
    float currShow = 0.0f;
    float currHide = 0.0f;
    ZBGeneralPoolManager* pools = nullptr;  // the pool manager it came from, which holds it; null: none

    void Fields(engine::FieldVisitor& v) override;

    void Init(ZBTypeSpells typeSpells, int score);
    // Keeps the hide phase where it is: only the show time starts again.
    void AddScore(int score);
    void Recycle();
    void Tick(float deltaTime);

    // A free text of the level's pool "ScoreSpell" (the pool and its object made on first
    // use), not yet initialised; null, logged, when there is no pool manager or template.
    static ZBUIAddScoreWorld* TakeFromPool(ZBGeneralPoolManager* pools);

protected:
    void Update() override;

private:
    void ShowPoints();
    void FaceMainCamera();
};
