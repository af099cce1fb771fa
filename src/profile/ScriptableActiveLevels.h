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

    engine::Ref<ScriptableLevelData> testLevelData;  // the level root's level when its scene names none
    std::vector<engine::Ref<ScriptableLevelData>> levels;  // position = the level's idx
    std::vector<std::string> firstLevelWithXSpell;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, testLevelData);
        ZB_FIELD(v, levels);
        ZB_FIELD(v, firstLevelWithXSpell);
    }

    // Null, with an error, when the resource is missing.
    static ScriptableActiveLevels* Get();

    // The first of `levels` with that id, or null.
    ScriptableLevelData* GetLevelData(std::string_view levelId) const;
    // The first of `levels` whose scene reference is set and at that path, or null.
    ScriptableLevelData* GetLevelDataByScenePath(std::string_view path) const;
    // The same on the list asset; null when the list is missing. The challenge is not used.
    static ScriptableLevelData* GetLevelDataByScenePath(std::string_view levelScenePath, int challengeIndex);
    // The entry right after an entry of that id, when its isMainLevel equals the flag; later
    // entries of the same id are tried too. Null when none qualifies.
    ScriptableLevelData* GetNextLevelFrom(std::string_view levelId, bool isMainLevel) const;
    // The listed level a player chooses by its id or by its scene's path, or null.
    ScriptableLevelData* FindLevel(std::string_view levelIdOrScenePath) const;
    // The scene a listed level is played in, from its definition's scene reference; `otherwise`
    // when the list (which may be missing: no error) does not hold it.
    static std::string LevelScene(std::string_view levelIdOrScenePath, std::string otherwise);

    // Editor-time check: warns about a level listed twice and writes each level's position
    // into its idx.
    void ValidateLevels();
};
