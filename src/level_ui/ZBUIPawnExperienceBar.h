#pragma once

#include <vector>

#include "core/ZBDebug.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/ClipTransition.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "pawns/PawnsFwd.h"
#include "presentation/PresentationFwd.h"
#include "profile/ProfileFwd.h"
#include "presentation/audio/ZBAudioController.h"

class ZBGameManager;
class ZBUIBarWithNumber;
class ZBPlayerProfile;
struct ZBUpgradeProgress;

// One stat line of the level-up reveal: what the stat grew by.
struct LevelUpStats {
    engine::Ref<engine::ui::Image> icon;
    float prevLevlValue = 0.0f;
    engine::Ref<engine::ui::Text> txtPrevLevel;  // its parent object is the whole line
    float nextLevelValue = 0.0f;
    bool mustShow = false;

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, icon);
        ZB_FIELD(v, txtPrevLevel);
    }
};

// The selected special pawn type's upgrade progress on the HUD. When the shards held reach the
// cost during play the bar levels the upgrade up at once, applies it to the pawn and reveals
// how much each shown stat grew. The HUD initialises it once per level scene and ticks it.
class ZBUIPawnExperienceBar : public engine::Script {
    ZB_TYPE(ZBUIPawnExperienceBar, engine::Script)
public:
    static inline ZBDebug logger = ZBDebug::New("ZBUIPawnExperienceBar");
    static constexpr int kMaxStatLines = 5;

    engine::Ref<ZBUIBarWithNumber> bar;
    engine::Ref<engine::AnimationPlayer> animPlayer;
    engine::ClipTransition normalLevelUpAnim;  // played at Init
    engine::ClipTransition maxLevelUpAnim;     // played at every level-up
    std::vector<LevelUpStats> levelUpStatsObjs;
    float timeToShowStats = 2.0f;   // seconds
    float timeBetweenStats = 0.2f;  // seconds
    engine::Ref<ZBAudioController> confettiSFX;
    ZBPlayerProfile* player = nullptr;
    ZBUpgradeProgress* upgradeProgress = nullptr;
    engine::Ref<ZBPawnManager> pawnManager;
    engine::Ref<ZBUpgradeData> upgradeData;
    engine::Ref<ZBPawn> pawn;
    int nextLevelShards = 0;  // the shard cost of the current level
    // The reveal started since the last Init; kept after it ends, so one reveal per Init.
    engine::RoutineHandle rutineActive;

private:
    engine::Ref<ZBGameManager> root_;
    engine::Ref<ZBPawn> lastMissing_;  // the pawn whose missing progress was last logged

public:
    void Fields(engine::FieldVisitor& v) override;

    // root: the level root whose pawns and spells the bar follows.
    void Init(ZBGameManager* root);
    void Tick();
    void SetPawn(ZBPawn* selected);
    void LevelUp();
    void ShowStats(int numStats);
    void PlayConfettiSFX();

private:
    engine::Routine ShowStatsRoutine(int numStats);
    void RefreshProgress();
    static void SetLineVisible(const LevelUpStats& line, bool visible);
};
