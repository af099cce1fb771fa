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
    }

    // Clamped to the last island with a warning; null without islands.
    ZBMap3DBiome* GetCurrentBiome();
    // Over all islands (levels also among the bonus islands' levels); null when none holds it.
    ZBMap3DLevel* GetLevelButtonInAllBiome(const ScriptableLevelData* level) const;
    ZBMap3DChest* GetChestBtnInAllBiome(const ZBChestInMapDefinition* chest) const;
    ZB3DMapStatue* GetStatueBtnInAllBiome(const ScriptableStatueData* statue) const;
    ZB3DMapBonus* GetBonusBtnInAllBiome(const ScriptableBonus3DMapData* bonus) const;
    ZBMap3DBarrier* GetBarrierBtnInAllBiome(const ScriptableBarrierData* barrier) const;

    // Rebuilds the map and selects an island; the stand-in counts it and leaves the selection.
    void Init(bool needToMoveCamera);
    void OpenChest(ZBMap3DChest* chest);
    void OpenCurrBiomeMainLevels() { state = Map3DStates::SelectingLevel; }
    void PanelShow();
    // Locks island navigation and, on the current island, blocks the unlocked main levels'
    // selection except those whose level index is listed.
    void SetNavigationLock(bool isLocked, bool lockLevelsNavitation,
                           const std::vector<int32_t>& activeLevelIndexExceptions);
};
