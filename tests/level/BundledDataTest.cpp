#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/serialize/SceneLoader.h"
#include "level/ZBGameManager.h"
#include "level_ui/ZBUISpellsCreation.h"
#include "menus/ZBDebugPanel.h"
#include "player/ZBSpellManager.h"
#include "profile/ZBSpells.h"
#include "presentation/camera/ZBCameraController.h"
#include "profile/ScriptableActiveLevels.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBPlayerDefaults.h"
#include "support/EngineFixture.h"

namespace zbtest {
namespace {

namespace fs = std::filesystem;

// The files under data/<folder> whose names end with the suffix, as paths relative to
// data/<folder> without the suffix, sorted so that a failure reads the same every run.
std::vector<std::string> Named(const std::string& folder, const std::string& suffix) {
    const fs::path root = fs::path(ZB_DATA_DIR) / folder;
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string rel = fs::relative(entry.path(), root).generic_string();
        if (entry.is_regular_file() && rel.size() > suffix.size() &&
            rel.compare(rel.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(rel.substr(0, rel.size() - suffix.size()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

class BundledData : public EngineFixture {
protected:
    BundledData() : EngineFixture(ZB_DATA_DIR) {}

    // Calls check(level, scene path, scene, root) for each shipped level with a scene, built
    // from its file and not live; returns how many it checked.
    template <class Check>
    int ForEachLevelScene(const Check& check) {
        int checked = 0;
        for (const std::string& name : Named("resources/Levels", ".asset.json")) {
            const auto* level =
                dynamic_cast<const ScriptableLevelData*>(engine::Resources::LoadAsset("Levels/" + name));
            if (!level || !level->sceneRef.IsSet()) continue;
            const std::string& path = level->sceneRef.scenePath;
            std::vector<std::string> errors;
            std::unique_ptr<engine::Scene> scene = engine::BuildSceneFromFile(path, errors);
            EXPECT_TRUE(scene) << path << "\n" << Lines(errors);
            const ZBGameManager* root = scene ? scene->FindObjectOfType<ZBGameManager>(true) : nullptr;
            EXPECT_NE(root, nullptr) << path;
            if (!root) continue;
            ++checked;
            check(*level, path, *scene, *root);
        }
        return checked;
    }
};

// Every scene, template and asset the game ships reads without a single error: a fault in
// bundled data would otherwise only show as a line in the log of whoever loads it first.
TEST_F(BundledData, EverySceneTemplateAndAssetLoadsWithoutAnError) {
    const std::vector<std::string> scenes = Named("scenes", ".scene.json");
    const std::vector<std::string> templates = Named("resources", ".template.json");
    const std::vector<std::string> assets = Named("resources", ".asset.json");
    ASSERT_GE(scenes.size(), 3u);
    ASSERT_FALSE(templates.empty());
    ASSERT_FALSE(assets.empty());

    engine::LogCapture log;
    std::vector<std::string> errors;
    for (const std::string& scene : scenes) {
        std::vector<std::string> sceneErrors;
        EXPECT_TRUE(engine::BuildSceneFromFile("scenes/" + scene, sceneErrors)) << scene;
        errors.insert(errors.end(), sceneErrors.begin(), sceneErrors.end());
    }
    for (const std::string& name : templates) {
        // A player's build has not the types of the developer menus.
        if (!ZB_DEBUG_TOOLS && std::ranges::find(ZBDebugPanel::kDeveloperTemplates, name) !=
                                       std::end(ZBDebugPanel::kDeveloperTemplates))
            continue;
        EXPECT_TRUE(engine::Resources::LoadTemplate(name)) << name;
    }
    for (const std::string& name : assets) EXPECT_TRUE(engine::Resources::LoadAsset(name)) << name;
    const std::vector<std::string>& resourceErrors = engine::Resources::LoadErrors();
    errors.insert(errors.end(), resourceErrors.begin(), resourceErrors.end());

    EXPECT_TRUE(errors.empty()) << Lines(errors);
    std::vector<std::string> told;
    for (const engine::LogEntry& e : log.Entries())
        if (e.level != engine::LogLevel::Info) told.push_back(e.message);
    EXPECT_TRUE(told.empty()) << Lines(told);
}

// A copy (a pawn made during the round, an effect) is made straight from its original, with no
// JSON between: every shipped template, and every object of every level's scene, copies to the
// tree that writing it out and reading it back makes.
TEST_F(BundledData, EveryTemplateAndSceneObjectCopiesAsItsJsonRoundTripDoes) {
    engine::LogCapture log;
    int compared = 0;
    auto compare = [&](const engine::GameObject& original, const std::string& where) {
        std::vector<std::string> jsonErrors, errors;
        engine::ObjectTreeReader reader("copy", jsonErrors);
        reader.collectResourceErrors = false;
        const std::unique_ptr<engine::GameObject> viaJson = reader.ReadObject(engine::WriteObjectTree(original), "");
        reader.Finish();
        const std::unique_ptr<engine::GameObject> copy = engine::ObjectTreeReader::Copy(original, errors);
        ASSERT_TRUE(viaJson && copy) << where;
        EXPECT_EQ(errors.size(), jsonErrors.size()) << where << "\n" << Lines(errors) << Lines(jsonErrors);
        EXPECT_EQ(engine::WriteObjectTree(*copy), engine::WriteObjectTree(*viaJson)) << where;
        ++compared;
    };
    for (const std::string& name : Named("resources", ".template.json"))
        if (const engine::GameObject* t = engine::Resources::LoadTemplate(name)) compare(*t, name);
    const int templates = compared;
    EXPECT_GT(ForEachLevelScene([&](const ScriptableLevelData&, const std::string& path, const engine::Scene& scene,
                                    const ZBGameManager&) {
                  for (const auto& root : scene.roots()) compare(*root, path + ": " + root->name);
              }),
              10);
    EXPECT_GT(templates, 100);
    EXPECT_GT(compared, templates);
}

// A level's scene names that level as its own: the root reads its time limit, spells, deaths
// allowed and progress record from it, so a scene copied from another level and left pointing
// there plays and saves as that other level. Its spell manager has an aim ring to show a person
// where a cast will land.
TEST_F(BundledData, EveryLevelsSceneNamesThatLevelAsItsOwnAndShowsWhereACastLands) {
    std::vector<std::string> wrong;
    const int checked = ForEachLevelScene([&](const ScriptableLevelData& level, const std::string& path,
                                              const engine::Scene& scene, const ZBGameManager& root) {
        if (const ZBSpellManager* spells = scene.FindObjectOfType<ZBSpellManager>(true); spells && !spells->refSpellSize)
            wrong.push_back(path + " has no aim ring");
        if (root.currentLevelData.Get() != &level)
            wrong.push_back(path + " names " +
                            (root.currentLevelData ? root.currentLevelData->levelId : std::string("no level")) +
                            ", not " + level.levelId);
    });
    EXPECT_GE(checked, 28);
    EXPECT_TRUE(wrong.empty()) << Lines(wrong);
}

// A level's required spells narrow the bar to them: one a new player does not own leaves the bar
// with no spell at all, so every spell a level requires is one a fresh profile starts with.
TEST_F(BundledData, EverySpellALevelRequiresIsOneANewPlayerOwns) {
    const ZBPlayerDefaults* defaults = ZBPlayerDefaults::Get();
    const ScriptableActiveLevels* active = ScriptableActiveLevels::Get();
    ASSERT_NE(defaults, nullptr);
    ASSERT_NE(active, nullptr);
    ZBSpellOptions::Get();  // gives the spells their indices
    std::vector<const ZBSpells*> owned;
    for (const engine::Ref<ZBSpells>& spell : defaults->defaultSpells)
        if (spell) owned.push_back(spell.Get());
    ASSERT_FALSE(owned.empty());

    std::vector<std::string> wrong;
    int requiring = 0;
    for (const engine::Ref<ScriptableLevelData>& ref : active->levels) {
        const ScriptableLevelData* level = ref.Get();
        if (!level) continue;
        if (level->spellRequired.empty()) continue;  // every owned spell
        ++requiring;
        const size_t offered = ZBUISpellsCreation::UsableSpells(owned, level).size();
        if (offered != level->spellRequired.size())
            wrong.push_back(level->levelId + " requires " + std::to_string(level->spellRequired.size()) +
                            " spells and offers a new player " + std::to_string(offered));
    }
    EXPECT_GE(requiring, 3);  // the spell puzzles
    EXPECT_TRUE(wrong.empty()) << Lines(wrong);
}

// A level is seen through the camera under the rig its root names, the one main camera of its
// scene: the window draws the main camera and the taps go through the rig's, so a rig without
// one leaves the level black, and a second camera could take the window from it.
TEST_F(BundledData, EveryLevelIsSeenThroughTheMainCameraUnderItsRig) {
    std::vector<std::string> wrong;
    const int checked = ForEachLevelScene([&](const ScriptableLevelData&, const std::string& path,
                                              const engine::Scene& scene, const ZBGameManager& root) {
        const ZBCameraController* rig = root.gameCamera.Get();
        // The scene is not live yet: activity is read from the objects' own flags.
        const engine::Camera* eye = rig ? rig->GetComponentInChildren<engine::Camera>(true) : nullptr;
        std::vector<engine::Camera*> cameras;
        scene.FindObjectsOfType(cameras, true);
        if (!eye) {
            wrong.push_back(path + (rig ? " has no camera under its rig" : " has no camera rig"));
        } else if (!eye->enabled() || !eye->gameObject()->activeInTree() ||
                   !eye->gameObject()->CompareTag("MainCamera")) {
            wrong.push_back(path + ": the rig's camera is not an enabled main camera");
        } else if (cameras.size() != 1) {
            wrong.push_back(path + " has " + std::to_string(cameras.size()) + " cameras");
        }
    });
    EXPECT_GE(checked, 28);
    EXPECT_TRUE(wrong.empty()) << Lines(wrong);
}

}  // namespace
}  // namespace zbtest
