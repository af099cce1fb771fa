#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/CoreFwd.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/loc/LocalizedString.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

enum class ZBGameMedalsType : int32_t { NearMiss = 0, Whoops = 1, Perfect = 2 };
enum class InGameCoinTypes : int32_t { normal = 0, lvl2 = 1 };

// A small in-round feat. The assets are shared by every pawn that lists them, and each pawn
// restarts them when it restarts, so a medal's counters start afresh with every round.
// Medals only watch play: they never write gameplay state. Defined in src/level/ZBGameMedal.cpp.
class ZBGameMedal : public engine::DataAsset {
    ZB_TYPE(ZBGameMedal, engine::DataAsset)
public:
    std::string medalId;
    ZBGameMedalsType medalType = ZBGameMedalsType::NearMiss;
    engine::loc::LocalizedString medalDescriptionLocalize;
    float coinsAmount = 0.0f;
    InGameCoinTypes coinType = InGameCoinTypes::normal;

    // Feats counted since the last restart; not saved.
    int earnedCount = 0;

    void Fields(engine::FieldVisitor& v) override;

    // pawns: the manager of the pawn restarting; null for a pawn that joined none.
    virtual void Restart(ZBPawnManager* /*pawns*/) {}
    virtual void FixedTickPerFrame(ZBStep& /*step*/) {}
    virtual void FixedTickPerPawn(ZBPawn& /*pawn*/, ZBStep& /*step*/) {}

    // One step of every medal the pawns in play list, after the pawns' own step: each medal
    // once per step, then once for each pawn listing it, in pawn order.
    static void TickStep(ZBPawnManager& pawns, ZBStep& step);

    // The frame side of the step's medals: each popup from the level's "MedalUi" pool, where
    // the medal was earned; nothing without the pool.
    static void ShowEarned(const ZBStepEvents& events, ZBGeneralPoolManager* pools);

protected:
    // Counts the feat; its popup is the frame's (ShowEarned).
    void Earn(ZBStepEvents& events, const engine::Vector3& where);
};

// A live pawn that was within distToCount of its nearest hazard last step and is not now.
class ZBGameMedalNearMiss : public ZBGameMedal {
    ZB_TYPE(ZBGameMedalNearMiss, ZBGameMedal)
public:
    float distToCount = 0.4f;
    float cooldown = 1.0f;  // seconds after a near miss before the next counts
    float timer = 0.0f;     // seconds of cooldown left

    void Fields(engine::FieldVisitor& v) override;
    // What the editor does on an edit: the kind names itself. Loading does the same.
    void Validate();
    void OnLoaded() override { Validate(); }

    void Restart(ZBPawnManager* pawns) override;
    void FixedTickPerFrame(ZBStep& step) override;
    void FixedTickPerPawn(ZBPawn& pawn, ZBStep& step) override;
};

// More than neededPawns of team 0's deaths within a window of `time` seconds.
class ZBGameMedalWhoops : public ZBGameMedal {
    ZB_TYPE(ZBGameMedalWhoops, ZBGameMedal)
public:
    float time = 1.0f;  // seconds of the window opened by the first death
    float neededPawns = 2.0f;
    float cooldown = 1.0f;  // seconds after the feat in which deaths are not counted
    bool isActive = false;  // a window is open
    bool onCoolDown = false;
    float currPawns = 0.0f;
    float lastFrameDeadPawns = 0.0f;
    float timer = 0.0f;
    engine::Ref<ZBPawnManager> pawnsManager;

    void Fields(engine::FieldVisitor& v) override;
    void Validate();
    void OnLoaded() override { Validate(); }

    // Also takes the pawn's manager, and the round's deaths so far from its root.
    void Restart(ZBPawnManager* pawns) override;
    // Reads team 0's dead pawns from the step's team counters.
    void FixedTickPerFrame(ZBStep& step) override;
    // The step itself, given the team's death count so far this round.
    void CountDeaths(int deadPawns, float deltaTime, const engine::Vector3& where, ZBStepEvents& events);
};

class ZBGameMedalsList : public engine::DataAsset {
    ZB_TYPE(ZBGameMedalsList, engine::DataAsset)
public:
    // The asset "GameMedalsList", loaded once; a list set here in code wins.
    static inline engine::Ref<ZBGameMedalsList> instance;

    std::vector<engine::Ref<ZBGameMedal>> medals;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, medals); }

    static ZBGameMedalsList* Get();

    // The first medal that is a T, or null.
    template <class T>
    T* GetMedalOfType() const {
        for (const auto& ref : medals)
            if (T* medal = dynamic_cast<T*>(ref.Get())) return medal;
        return nullptr;
    }
};
