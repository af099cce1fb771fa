// A map cinematic asked for by kind and id finds its item over all islands, passes over a match
// whose target is unset (naming it), and plays nothing when no item answers.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "profile/ScriptableActiveLevels.h"
#include "profile/catalogue/ZBMapBuildingData.h"
#include "support/EngineFixture.h"
#include "world_map/ZBCameraMenuTriggers.h"
#include "world_map/ZBMap3DBiome.h"
#include "world_map/ZBMap3DBonusIsland.h"
#include "world_map/ZBMap3DController.h"
#include "world_map/ZBMap3DItem.h"

namespace zbtest {
namespace map3_d_cinematic_target_test {

template <class T>
T* Make(const char* name, engine::Transform* parent = nullptr) {
    return engine::GameObject::Create(name, parent)->AddComponent<T>();
}

engine::Transform* Target(const char* name, engine::Transform* parent) {
    return engine::GameObject::Create(name, parent)->transform();
}

class MapCinematicTarget : public EngineFixture {
protected:
    MapCinematicTarget() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/levels") {}

    void SetUp() override {
        EngineFixture::SetUp();
        map = Make<ZBMap3DController>("Map");
        statueData.statueId = "totem";
        chestData.Id = "crate";
        bonusData.bonusIslandId = "reef";
        // Two islands; the second holds a second match of each id, so the first match must win.
        for (int i = 0; i < 2; ++i) {
            ZBMap3DBiome* island = Make<ZBMap3DBiome>("Island", map->transform());
            map->instantiatedBiomes.emplace_back(island);
            islands[i] = island;
            ZBMap3DLevel* button = Make<ZBMap3DLevel>("L0", island->transform());
            button->levelData = ScriptableActiveLevels::Get()->GetLevelData("L0");
            island->mainLevels3DBtns.emplace_back(button);
            ZB3DMapStatue* statue = Make<ZB3DMapStatue>("Statue", island->transform());
            statue->statueData = &statueData;
            island->statues.emplace_back(statue);
            island->bonusesInMap.emplace_back(Make<ZB3DMapBonus>("Bridge", island->transform()));
            ZBMap3DChest* chest = Make<ZBMap3DChest>("Chest", island->transform());
            chest->chestData = &chestData;
            island->chest3DBtns.emplace_back(chest);
            ZBMap3DBonus_Island* bonus = Make<ZBMap3DBonus_Island>("Bonus", island->transform());
            bonus->bonusIslandData = &bonusData;
            island->bonusIslands.emplace_back(bonus);
        }
    }

    ZBMap3DController* map = nullptr;
    ZBMap3DBiome* islands[2] = {};
    ScriptableStatueData statueData;
    ZBChestInMapDefinition chestData;
    ScriptableMap3DBonusIsland bonusData;
};

TEST_F(MapCinematicTarget, EachKindFindsItsItemAndAnUnsetTargetIsNamedAndPassedOver) {
    // Only the second island's level, chest and bonus island have a target set.
    engine::Transform* levelShot = Target("LevelShot", islands[1]->transform());
    engine::Transform* chestShot = Target("ChestShot", islands[1]->transform());
    engine::Transform* islandShot = Target("IslandShot", islands[1]->transform());
    islands[1]->mainLevels3DBtns[0]->cinematicCameraTargetTransform = levelShot;
    islands[1]->chest3DBtns[0]->cinematicCameraTargetTransform = chestShot;
    islands[1]->bonusIslands[0]->cinematicCameraTargetTransform = islandShot;

    const struct {
        CinematicMenuTo kind;
        std::string id;
        engine::Transform* expected;
        const char* named;  // the warning for the first island's unset target, if any
    } cases[] = {
        {CinematicMenuTo::level, "L0", levelShot, "null in level id L0"},
        {CinematicMenuTo::chest, "crate", chestShot, "null in chest id crate"},
        {CinematicMenuTo::bonusIsland, "reef", islandShot, "null in island id reef"},
        // A statue is aimed at itself, the first one with the id.
        {CinematicMenuTo::statue, "totem", islands[0]->statues[0]->transform(), nullptr},
        // The last bridge of all, whatever the id.
        {CinematicMenuTo::bonusInMap, "ignored", islands[1]->bonusesInMap[0]->transform(), nullptr},
        {CinematicMenuTo::level, "nowhere", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(map->FindCinematicTarget(c.kind, c.id), c.expected) << c.id;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.named ? 1 : 0) << c.id;
        if (c.named) {
            EXPECT_TRUE(log.Contains(c.named)) << c.id;
        }
    }
}

TEST_F(MapCinematicTarget, WithoutATargetNothingPlays) {
    ZBCameraCinematicInMenuTrigger* trigger = Make<ZBCameraCinematicInMenuTrigger>("Shot", map->transform());
    trigger->gameObject()->SetActive(false);
    map->cinematicCameraTrigger = trigger;
    engine::LogCapture log;
    map->TriggerCinematicCamera(ZBTweensConfig{}, CinematicMenuTo::statue, "missing");
    EXPECT_TRUE(log.Contains("Target not found with id missing"));
    EXPECT_FALSE(trigger->gameObject()->activeSelf());
}

}  // namespace
}  // namespace zbtest
