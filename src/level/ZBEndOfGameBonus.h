#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

enum class EndOfGameBonusTypes : int32_t { Perfect = 0 };

// A bonus granted at the end of a round when its own test holds.
class ZBEndOfGameBonus : public engine::DataAsset {
    ZB_TYPE(ZBEndOfGameBonus, engine::DataAsset)
public:
    std::string bonusId;
    EndOfGameBonusTypes type = EndOfGameBonusTypes::Perfect;
    std::string nameLocalize;
    std::string descriptionLocalize;
    int bonusPoints = 0;

    void Fields(engine::FieldVisitor& v) override;
    // teamStats: team 0's counters; pawns: the level's pawn manager, null without one.
    virtual bool ShouldGiveBonus(const ZBTeamStats& /*teamStats*/, const ZBPawnManager* /*pawns*/) const { return false; }
};

// Every pawn of the level at the goal.
class ZBEndOfGameBonusPerfect : public ZBEndOfGameBonus {
    ZB_TYPE(ZBEndOfGameBonusPerfect, ZBEndOfGameBonus)
public:
    // What the editor does on an edit: the kind names itself. Loading does the same.
    void Validate();
    void OnLoaded() override { Validate(); }
    bool ShouldGiveBonus(const ZBTeamStats& teamStats, const ZBPawnManager* pawns) const override;
};

class ZBEndOfGameBonusList : public engine::DataAsset {
    ZB_TYPE(ZBEndOfGameBonusList, engine::DataAsset)
public:
    // The asset "EndOfGameBonusList", loaded once; a list set here in code wins.
    static inline engine::Ref<ZBEndOfGameBonusList> instance;

    std::vector<engine::Ref<ZBEndOfGameBonus>> bonusesList;
    std::vector<ZBEndOfGameBonus*> currDoneBonuses;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, bonusesList); }

    static constexpr std::string_view kAssetPath = "EndOfGameBonusList";
    static ZBEndOfGameBonusList* Get();
    // The same list, read without a word when missing: a level on a test's own data has none.
    static ZBEndOfGameBonusList* Bundled();
    // The bonuses whose test holds, in list order; the work list is reused by the next call.
    const std::vector<ZBEndOfGameBonus*>& GetAllDoneBonuses(const ZBTeamStats& teamStats, const ZBPawnManager* pawns);

    template <class T> T* GetEOGBonusByType() {
        for (const auto& ref : bonusesList)
            if (T* bonus = dynamic_cast<T*>(ref.Get())) return bonus;
        LogBonusNotFound(T::kTypeName);
        return nullptr;
    }

private:
    static void LogBonusNotFound(std::string_view typeName);
};
