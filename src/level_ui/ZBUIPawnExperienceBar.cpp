/*
 * Follows the selected special pawn, shows the shards held for its upgrade against the next cost,
 * and levels the upgrade up once they suffice. Tick drives it: it rebinds through SetPawn when the
 * selected type changes, looks the progress up again, fills the bar and calls LevelUp when the
 * cost is met. LevelUp reads the stats before and after the profile's upgrade, and the routine
 * behind ShowStats reveals the gains line by line. Init has to run first, because it supplies the
 * profile and the pawn manager that Tick reads.
 */
#include "level_ui/ZBUIPawnExperienceBar.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "profile/ZBUpgradableStat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/serialize/Register.h"
#include "engine/ui/UiSet.h"
#include "level/ZBGameManager.h"
#include "level_ui/ZBUIBarWithNumber.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "player/ZBSpellManager.h"
#include "profile/ZBSpells.h"
#include "profile/ZBGameAccountsManager.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBUpgradeData.h"
#include "profile/ZBUpgradeProgress.h"

ZB_REGISTER_COMPONENT(ZBUIPawnExperienceBar);

namespace {

using engine::ui::SetText;

// Whole numbers print without a fraction, as "{0}" does with a float.
std::string Number(float value) {
    // A whole value survives the trip through long long: 12.0f prints as 12, while 2.5f goes on to
    // the trimming.
    if (value == static_cast<float>(static_cast<long long>(value)))
        return std::to_string(static_cast<long long>(value));
    std::string text = std::to_string(value);
    // to_string writes six decimals, so 2.500000 becomes 2.5. A tiny value arrives as 0.000000, is
    // cut to "0." and then loses its point.
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

void ZBUIPawnExperienceBar::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, bar);
    ZB_FIELD(v, animPlayer);
    ZB_FIELD(v, normalLevelUpAnim);
    ZB_FIELD(v, maxLevelUpAnim);
    ZB_FIELD(v, levelUpStatsObjs);
    ZB_FIELD(v, timeToShowStats);
    ZB_FIELD(v, timeBetweenStats);
    ZB_FIELD(v, confettiSFX);
}

void ZBUIPawnExperienceBar::Init(ZBGameManager* root) {
    player = ZBGameAccountsManager::GetCurrentPlayerProfile();
    root_ = root;
    pawnManager = root ? root->pawnManager.Get() : nullptr;
    if (engine::AnimationPlayer* anim = animPlayer.Get(); anim && normalLevelUpAnim.IsValid())
        anim->Play(normalLevelUpAnim);
    // Hidden until Tick has found progress to show.
    if (ZBUIBarWithNumber* b = bar.Get()) b->gameObject()->SetActive(false);
    rutineActive = {};
}

// Leaves upgradeProgress null when the profile or the upgrade data is missing, so callers test it
// after each refresh.
void ZBUIPawnExperienceBar::RefreshProgress() {
    upgradeProgress = player && upgradeData ? player->GetUpgradeProgress(upgradeData.Get()) : nullptr;
}

void ZBUIPawnExperienceBar::Tick() {
    const ZBPawnManager* pawns = pawnManager.Get();
    ZBPawn* selected = pawns ? pawns->GetFirstEspecialPawnSelected() : nullptr;
    if (!selected) return;
    // Compared by type: another pawn of the same type does not rebind the bar.
    if (!pawn || pawn->pawnType != selected->pawnType) SetPawn(selected);

    RefreshProgress();
    const ZBUpgradeData* upgrade = upgradeData.Get();
    if (!upgradeProgress || !upgrade) {
        // The profile holds an entry for every selectable special pawn; say so once per pawn.
        if (selected != lastMissing_.Get()) {
            logger.Error("no upgrade progress for the selected pawn type " +
                             std::to_string(static_cast<int>(selected->pawnType)),
                         this);
            // Only the latest such pawn is remembered, so switching to another one and back logs
            // again.
            lastMissing_ = selected;
        }
        return;
    }
    nextLevelShards = upgrade->GetUpgradeShardCost(upgradeProgress->currentLevel);
    ZBUIBarWithNumber* b = bar.Get();
    if (b) {
        b->SetValues(upgradeProgress->shards, nextLevelShards);
        // The label is one above the stored level: currentLevel 0 reads as 1.
        SetText(b->txtLevel, std::to_string(upgradeProgress->currentLevel + 1));
        if (!b->gameObject()->activeInHierarchy()) b->gameObject()->SetActive(true);
    }
    // At most one level per Tick: if the shards left still cover the next cost, a later Tick
    // levels up again. At the maximum level nothing is spent, however many shards are held.
    if (upgradeProgress->currentLevel < upgrade->GetMaxLevel() && upgradeProgress->shards >= nextLevelShards) LevelUp();
}

// A null pawn empties the icon and the name; the rest of the bar stays as it is.
void ZBUIPawnExperienceBar::SetPawn(ZBPawn* selected) {
    pawn = selected;
    upgradeData = selected ? selected->upgradeData.Get() : nullptr;
    ZBUIBarWithNumber* b = bar.Get();
    if (!b) return;
    if (engine::ui::Image* icon = b->iconImage.Get())
        icon->spriteName = upgradeData ? upgradeData->GetThumbnail() : std::string();
    // Cleared before the lookup, so a pawn without a named spell does not keep the previous pawn's
    // name.
    SetText(b->txtPawnSelected, "");
    const ZBGameManager* root = root_.Get();
    const ZBSpellManager* spells = root ? root->spellManager.Get() : nullptr;
    if (!spells || !selected) return;
    const ZBSpells* spell = nullptr;
    // There is no break, so the last matching spell wins, as in the pawn overlay's own lookup.
    for (const ZBSpells* candidate : spells->availableSpells)
        if (candidate && candidate->pawnType == selected->pawnType) spell = candidate;
    if (spell && !spell->shortName.empty()) {
        std::string name = spell->shortName;
        // toupper takes an int in the unsigned char range, and a negative char would be undefined
        // behaviour, hence the inner cast.
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        SetText(b->txtPawnSelected, std::move(name));
    }
}

void ZBUIPawnExperienceBar::SetLineVisible(const LevelUpStats& line, bool visible) {
    const engine::ui::Text* text = line.txtPrevLevel.Get();
    engine::Transform* parent = text ? text->transform()->parent() : nullptr;
    if (parent) parent->gameObject()->SetActive(visible);
}

// The old level and stat values are captured before TryStartUpgrade, because each gain is the
// difference between the values on either side of that call. When the upgrade is refused the stat
// lines stay hidden, and neither the pawn nor the animation is touched.
void ZBUIPawnExperienceBar::LevelUp() {
    ZBUIBarWithNumber* b = bar.Get();
    const ZBUpgradeData* upgrade = upgradeData.Get();
    if (!upgradeProgress || !upgrade) return;
    if (b) SetText(b->txtCurrentLevel, std::to_string(upgradeProgress->currentLevel + 1));

    // Stats and lines pair up by index, so the shortest limit counts: 7 stats with 4 lines give 4.
    const int n = std::min(
        {static_cast<int>(upgrade->cosmeticStats.size()), kMaxStatLines, static_cast<int>(levelUpStatsObjs.size())});
    auto valueAt = [](const ZBUpgradableStat& stat, int level) {
        // A level outside the table reads as 0. With three values 10, 12 and 15, going from level
        // 2 to 3 compares 15 with 0, so no gain is shown.
        if (level < 0 || level >= static_cast<int>(stat.valuesPerLevel.size())) return 0.0f;
        return stat.valuesPerLevel[static_cast<size_t>(level)];
    };
    for (int j = 0; j < n; ++j) {
        const ZBUpgradableStat& stat = upgrade->cosmeticStats[static_cast<size_t>(j)];
        LevelUpStats& line = levelUpStatsObjs[static_cast<size_t>(j)];
        if (engine::ui::Image* icon = line.icon.Get()) icon->spriteName = stat.upgradeIcon;
        line.prevLevlValue = valueAt(stat, upgradeProgress->currentLevel);
        SetText(line.txtPrevLevel, Number(line.prevLevlValue));
        line.nextLevelValue = line.prevLevlValue;
        line.mustShow = false;
    }
    // Runs over the whole list, beyond n too, so that no line from an earlier level-up stays
    // visible.
    for (LevelUpStats& line : levelUpStatsObjs) {
        SetLineVisible(line, false);
        line.mustShow = false;
    }

    const int paidCost = nextLevelShards;
    if (!player || !player->TryStartUpgrade(upgrade)) return;

    RefreshProgress();
    if (!upgradeProgress) return;
    for (int j = 0; j < n; ++j) {
        const ZBUpgradableStat& stat = upgrade->cosmeticStats[static_cast<size_t>(j)];
        LevelUpStats& line = levelUpStatsObjs[static_cast<size_t>(j)];
        line.nextLevelValue = valueAt(stat, upgradeProgress->currentLevel);
        // Only growth is shown: 10 to 12 turns the text from 10 into +2, while an equal or lower
        // value leaves the line hidden.
        if (line.nextLevelValue > line.prevLevlValue) {
            SetText(line.txtPrevLevel, "+" + Number(line.nextLevelValue - line.prevLevlValue));
            line.mustShow = true;
        }
    }
    if (b) {
        SetText(b->txtNextLevel, std::to_string(upgradeProgress->currentLevel + 1));
        // Sets the remaining shards against the cost just paid; a later Tick puts in the new
        // level's cost.
        b->SetValues(upgradeProgress->shards, paidCost);
        SetText(b->txtLevel, std::to_string(upgradeProgress->currentLevel + 1));
    }
    RefreshProgress();
    if (upgradeProgress) nextLevelShards = upgrade->GetUpgradeShardCost(upgradeProgress->currentLevel);

    if (ZBPawn* target = pawn.Get()) {
        target->LevelUpVfx();
        target->ApplyProfileUpgrdesToAttributes();
        // The pawn's level-up cue is not played yet (docs/STAND-INS.md).
    }
    if (engine::AnimationPlayer* anim = animPlayer.Get(); anim && maxLevelUpAnim.IsValid()) anim->Play(maxLevelUpAnim);
    PlayConfettiSFX();
    // Comes last, since the routine reads the mustShow flags set above.
    ShowStats(n);
}

void ZBUIPawnExperienceBar::ShowStats(int numStats) {
    // When the reveal is refused here, the lines hidden by LevelUp stay hidden.
    if (rutineActive != engine::RoutineHandle{} || !gameObject()->activeInHierarchy()) return;
    const ZBUIBarWithNumber* b = bar.Get();
    if (b && !b->gameObject()->activeInHierarchy()) return;
    rutineActive = StartRoutine(ShowStatsRoutine(numStats));
}

engine::Routine ZBUIPawnExperienceBar::ShowStatsRoutine(int numStats) {
    co_await engine::WaitForSeconds{timeToShowStats};
    // A line with no gain still uses up its pause. With the default times the first line is due
    // after 2.0 seconds and the third after 2.4, whether or not the second is shown.
    for (int idx = 0; idx < numStats && idx < static_cast<int>(levelUpStatsObjs.size()); ++idx) {
        const LevelUpStats& line = levelUpStatsObjs[static_cast<size_t>(idx)];
        if (line.mustShow) SetLineVisible(line, true);
        co_await engine::WaitForSeconds{timeBetweenStats};
    }
}

void ZBUIPawnExperienceBar::PlayConfettiSFX() {
    // Silent for now (docs/STAND-INS.md): `confettiSFX` is kept, not played.
    if (!confettiSFX) return;
}
