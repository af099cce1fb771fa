#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "profile/ScriptableLevelData.h"
#include "profile/catalogue/ZBMapBuildingData.h"

// The kind of point of interest the map camera glides to.
enum class NearObjectType : int32_t { None = 0, Level = 1, Chest = 2, Statue = 3, Bonus = 4, Barrier = 5 };

// Every clickable thing on the world map. Stand-ins (docs/STAND-INS.md): each knows only the
// asset it is bound to, which the map's searches and the scripted steps read.
class ZBMap3DItem : public engine::Script {
    ZB_TYPE(ZBMap3DItem, engine::Script)
public:
    virtual NearObjectType Kind() const { return NearObjectType::None; }
};

class ZBMap3DLevel : public ZBMap3DItem {
    ZB_TYPE(ZBMap3DLevel, ZBMap3DItem)
public:
    engine::Ref<ScriptableLevelData> levelData;
    bool isSelected = false;
    // Set by the map's navigation lock: the player may not pick this level.
    bool selectionBlocked = false;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, levelData); }
    NearObjectType Kind() const override { return NearObjectType::Level; }
};

class ZBMap3DChest : public ZBMap3DItem {
    ZB_TYPE(ZBMap3DChest, ZBMap3DItem)
public:
    engine::Ref<ZBChestInMapDefinition> chestData;
    bool pressed = false;
    bool skiped = false;
    bool openingStarted = false;  // the opening sequence was asked for

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, chestData); }
    NearObjectType Kind() const override { return NearObjectType::Chest; }
};

class ZB3DMapStatue : public ZBMap3DItem {
    ZB_TYPE(ZB3DMapStatue, ZBMap3DItem)
public:
    engine::Ref<ScriptableStatueData> statueData;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, statueData); }
    NearObjectType Kind() const override { return NearObjectType::Statue; }
};

class ZB3DMapBonus : public ZBMap3DItem {
    ZB_TYPE(ZB3DMapBonus, ZBMap3DItem)
public:
    engine::Ref<ScriptableBonus3DMapData> bonusData;
    std::vector<engine::Ref<ZBMap3DLevel>> levels3DBtns;  // the bonus island's levels

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, bonusData);
        ZB_FIELD(v, levels3DBtns);
    }
    NearObjectType Kind() const override { return NearObjectType::Bonus; }
};

class ZBMap3DBarrier : public ZBMap3DItem {
    ZB_TYPE(ZBMap3DBarrier, ZBMap3DItem)
public:
    engine::Ref<ScriptableBarrierData> barrierData;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, barrierData); }
    NearObjectType Kind() const override { return NearObjectType::Barrier; }
};
