#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "profile/ScriptableLevelData.h"

// The levels of the game, loaded once from the resource "ScriptableActiveLevels".
class ScriptableActiveLevels : public engine::DataAsset {
    ZB_TYPE(ScriptableActiveLevels, engine::DataAsset)
public:
    static constexpr std::string_view kResourceName = "ScriptableActiveLevels";

    std::vector<engine::Ref<ScriptableLevelData>> levels;
    engine::Ref<ScriptableLevelData> testLevelData;  // the editor's level under test; not in `levels`

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, levels);
        ZB_FIELD(v, testLevelData);
    }

    // Null, with an error, when the resource is missing.
    static ScriptableActiveLevels* Get();

    // The first of `levels` with that id, or null.
    ScriptableLevelData* GetLevelData(std::string_view levelId) const;
    // The first of `levels` whose scene reference is set and at that path, or null.
    ScriptableLevelData* GetLevelDataByScenePath(std::string_view path) const;
    // The listed level a player chooses by its id or by its scene's path, or null.
    ScriptableLevelData* FindLevel(std::string_view levelIdOrScenePath) const;
    // The scene a listed level is played in, from its definition's scene reference; `otherwise`
    // when the list (which may be missing: no error) does not hold it.
    static std::string LevelScene(std::string_view levelIdOrScenePath, std::string otherwise);
};
