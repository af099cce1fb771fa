#pragma once

#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "level/LevelFwd.h"

// One rule of a game mode: applied once per level visit, it writes its settings into the
// level root's rules record. The concrete rules (ZBGameModeRules.h) derive from it.
class ZBGameModeRuleData : public engine::DataAsset {
    ZB_TYPE(ZBGameModeRuleData, engine::DataAsset)
public:
    // Into the level root's record.
    virtual void ApplyRule(ZBGameManager& root);

protected:
    // This kind's settings.
    virtual void WriteRules(ZBLevelRules& rules) const { (void)rules; }
};

class ZBGameModeData : public engine::DataAsset {
    ZB_TYPE(ZBGameModeData, engine::DataAsset)
public:
    std::vector<engine::Ref<ZBGameModeRuleData>> modeRules;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, modeRules); }

    // Every rule in list order; a later rule of a kind overwrites an earlier one's settings.
    void ApplyRules(ZBGameManager& root) const;

    // The first rule whose exact kind is T (a kind derived from T does not match).
    template <class T> T* GetRuleByType() const {
        for (const auto& ref : modeRules)
            if (ZBGameModeRuleData* rule = ref.Get(); rule && rule->TypeName() == T::kTypeName)
                return static_cast<T*>(rule);
        return nullptr;
    }
};

class ZBGameModesList : public engine::DataAsset {
    ZB_TYPE(ZBGameModesList, engine::DataAsset)
public:
    engine::Ref<ZBGameModeData> defaultGameMode;
    std::vector<engine::Ref<ZBGameModeData>> gameModes;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, defaultGameMode);
        ZB_FIELD(v, gameModes);
    }

    // The asset "GameModesList", loaded once.
    static ZBGameModesList* Get();
};
