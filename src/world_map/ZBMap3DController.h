#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "profile/ProfileFwd.h"
#include "world_map/ZBDragCamera.h"
#include "world_map/ZBMap3DBiome.h"
#include "world_map/ZBMap3DItem.h"

enum class Map3DStates : int32_t { Inactive = 0, SelectingBiome = 1, SelectingLevel = 2, OnLoadout = 3 };

// The world map's controller. A stand-in (docs/STAND-INS.md): it holds the islands it is given,
// searches their items, and keeps the states and locks the menu and the scripted steps write;
// it builds no island and moves nothing.
class ZBMap3DController : public engine::Script {
    ZB_TYPE(ZBMap3DController, engine::Script)
public:
    Map3DStates state = Map3DStates::Inactive;
    bool isFullyOpen = false;
    bool isBiomeNavigationLocked = false;
    bool isLevelsSelectionLocked = false;
    bool openFromMap = false;
    std::vector<engine::Ref<ZBMap3DBiome>> instantiatedBiomes;
    engine::Ref<ZBDragCamera> dragCamera;
    int32_t currBiomeInstanceIndex = 0;
    int inits = 0;       // stand-in: how often the map was rebuilt
    int panelShows = 0;  // stand-in: how often its panel was shown

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, instantiatedBiomes);
        ZB_FIELD(v, dragCamera);
        ZB_FIELD(v, showPurpleStarWithPerfect);
    }

    // Clamped to the last island with a warning; null without islands.
    ZBMap3DBiome* GetCurrentBiome();
    // Over all islands (levels also among the bonus islands' levels); null when none holds it.
    ZBMap3DLevel* GetLevelButtonInAllBiome(const ScriptableLevelData* level) const;
    ZBMap3DLevel* GetLevelButtonInAllBiomeById(int32_t idx) const;
    // The button of the level after this one in its chain: on the current island, or for a
    // main level on the next island (sameIsland false; that island is marked for its unlock
    // show when the level is open already). Null, with a warning, past the last level.
    ZBMap3DLevel* TryGetNextLevelBtnFromLevel(const ScriptableLevelData& level, bool& sameIsland);
    // Index of the current island's last main button whose level is open; 0 when none is.
    int32_t GetLastLevelButtonUnlock() const;
    // The current island's last main level is won.
    bool CompletedCurrBiomeMainGoals();
    ZBMap3DChest* GetChestBtnInAllBiome(const ZBChestInMapDefinition* chest) const;
    ZB3DMapStatue* GetStatueBtnInAllBiome(const ScriptableStatueData* statue) const;
    ZB3DMapBonus* GetBonusBtnInAllBiome(const ScriptableBonus3DMapData* bonus) const;
    ZBMap3DBarrier* GetBarrierBtnInAllBiome(const ScriptableBarrierData* barrier) const;

    bool showPurpleStarWithPerfect = false;

    // Rebuilds every island's level buttons from the profile and makes the island of the
    // reference level (the last played one, else the last open one) current. The camera is
    // the drag camera's to move.
    void Init(bool needToMoveCamera);
    void OpenChest(ZBMap3DChest* chest);
    // The current island opened, every other one closed.
    void OpenCurrBiomeMainLevels();
    void PanelShow();
    // Locks island navigation and, on the current island, blocks the unlocked main levels'
    // selection except those whose level index is listed.
    void SetNavigationLock(bool isLocked, bool lockLevelsNavitation,
                           const std::vector<int32_t>& activeLevelIndexExceptions);
};
