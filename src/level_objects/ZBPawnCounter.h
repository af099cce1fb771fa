#pragma once

#include <string>
#include <vector>

#include "core/CoreFwd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"
#include "pawns/ZBFaction.h"
#include "pawns/ZBTargetVolume.h"

class ZBGameManager;  // the root whose rules it counts by, by handle

// The pool of a goal: takes basic pawns in for good, counts them and their score, and fills
// its progress display. Complete once it holds the pawns the level needs to win; on draining
// levels an incomplete pool loses pawns over time. Defined in src/level/ZBPawnCounter.cpp.
class ZBPawnCounter : public engine::Script, public ZBIVolumeCallbacks {
    ZB_TYPE(ZBPawnCounter, engine::Script)
public:
    static constexpr int kProgressSteps = 3;  // only the first three progress graphics light

    engine::Ref<ZBTargetVolume> volume;
    float pawnCount = 0.0f;  // a float: draining lowers it over time
    int pawnScoreSum = 0;
    std::vector<engine::Ref<ZBPawn>> pawnsEntered;
    ZBFaction filter = ZBFaction::Friendly;
    bool changePoolCenter = false;
    engine::Vector3 poolCenter{};
    engine::Ref<engine::GameObject> infoTextCount;
    std::string textInfoPawnsInGoal;  // "counted/needed", e.g. "3/10"
    bool isIncremental = false;
    engine::Ref<engine::GameObject> portalVfxFinish;
    engine::Ref<engine::GameObject> portalFbxFinish;
    float delayToEnableFbx = 0.5f;  // seconds
    std::vector<engine::Ref<engine::GameObject>> vfxProgress;
    bool goalIsWin = false;  // set once the pool holds the pawns needed to win; the drain never clears it
    int pawnsToWin = 0;
    bool enableGoal = true;  // cleared once the finish effect has played
    float delayToDrain = 1.0f;  // seconds between two drains
    float currDelayToDrain = 0.0f;
    // The pool surface's fill shader parameter, 0 to 1; no renderer takes it (a stand-in).
    float fillPercentage = 0.0f;
    // The level root whose rules the pool counts by, handed in by Init; null counts unique
    // pawns and never drains.
    engine::Ref<ZBGameManager> root;

    void Fields(engine::FieldVisitor& v) override;
    // Fills the volume when empty and keeps the pool centre here unless it may move.
    void Validate();

    void OnVolumePawnEnter(ZBPawn& pawn) override;
    void OnVolumePawnExit(ZBPawn& /*pawn*/) override {}
    void Init(ZBGameManager* level);
    void FixedTick(ZBStep& step);
    void UpdatePawnsToWinInfo();
    void ResetCenterOfPool();

private:
    // pawnsToWin shared out over the progress graphics, in whole pawns; 0 without graphics.
    int ProgressStep() const;
    void SetFill(float value) { fillPercentage = value; }
    float FillOfCount() const;
    engine::Routine ShowFinishAfterDelay();
};
