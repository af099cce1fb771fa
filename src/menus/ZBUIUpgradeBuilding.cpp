#include "menus/ZBUIUpgradeBuilding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/ZBStatsId.h"
#include "core/ZBTime.h"
#include "core/ZBUtils.h"
#include "engine/core/GameObject.h"
#include "engine/loc/Localization.h"
#include "engine/serialize/Register.h"
#include "engine/ui/Graphic.h"
#include "profile/ZBCurrencyDefinition.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBSpells.h"
#include "profile/ZBUpgradeData.h"

ZB_REGISTER_COMPONENT(ZBUIUpgradeBuilding);

namespace {

bool Clicked(const engine::Ref<ZBUIButton>& button) {
    ZBUIButton* b = button.Get();
    return b && b->CheckIfClicked();
}

void Write(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.Get()) t->SetText(value);
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

std::string Number(float value) {
    char text[32];
    const double rounded = std::round(static_cast<double>(value) * 100.0) / 100.0;
    std::snprintf(text, sizeof text, "%g", rounded);
    return text;
}

// The stat's caption from the Upgrades table by its id, with the currency it belongs to.
std::string StatName(const ZBUpgradableStat& stat) {
    const ZBStatsId* id = stat.connectedStat.Get();
    if (!id) return {};
    std::string owner;
    if (stat.upgradeType == UpgradableStatType::currency)
        if (const ZBCurrencyDefinition* c = ZBCurrencyDefinition::FromCurrencyType(stat.ownerCurrency))
            owner = c->localizedName.IsEmpty() ? c->itemId : c->localizedName.GetLocalizedString();
    const engine::loc::LocalizedString key{"Upgrades", "STAT_" + id->id};
    return engine::loc::Localization::HasEntry(key.table, key.entry) ? key.GetLocalizedString(owner) : id->id;
}

// What a level of a currency stat makes of the currency's own value (30 energy and +2 a level
// reads 32), so the row shows what the player gets; other kinds show the level's value.
float Shown(const ZBUpgradableStat& stat, int level) {
    const std::vector<float>& values = stat.valuesPerLevel;
    const float v = values[static_cast<size_t>(std::clamp<int>(level, 0, static_cast<int>(values.size()) - 1))];
    if (stat.upgradeType != UpgradableStatType::currency) return v;
    const ZBCurrencyDefinition* c = ZBCurrencyDefinition::FromCurrencyType(stat.ownerCurrency);
    if (!c) return v;
    for (const ZBStatValueConection* base : {&c->maxAmount, &c->refillTime, &c->costToRefill})
        if (base->conectedStat.Get() && base->conectedStat.Get() == stat.connectedStat.Get())
            return stat.GetUpgradedValue(base->floatValue, std::clamp<int>(level, 0, static_cast<int>(values.size()) - 1));
    return v;
}

// The shown value, and the next level's gain beside it once the player asked for it; below level
// 0 the first level's value as a gain.
std::string StatValue(const ZBUpgradableStat& stat, int level, bool showGain) {
    const std::vector<float>& values = stat.valuesPerLevel;
    if (values.empty()) return {};
    const char* unit = stat.operation == AttributeOperation::SumPercentage ? "%" : "";
    if (level < 0) return "<color=#7CDB5A>+" + Number(values.front()) + unit + "</color>";
    const float v = Shown(stat, level);
    if (showGain && level + 1 < static_cast<int>(values.size())) {
        const float d = Shown(stat, level + 1) - v;
        if (d != 0.0f) return Number(v) + unit + "  <color=#7CDB5A>" + (d > 0.0f ? "+" : "") + Number(d) + unit + "</color>";
    }
    return Number(v) + unit;
}

}  // namespace

void ZBUIUpgradeBuilding::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, window);
    ZB_FIELD(v, PanelBgAllScreenCloseBtn);
    ZB_FIELD(v, closePanelButton);
    ZB_FIELD(v, txtBuildingName);
    ZB_FIELD(v, upgradeItems);
    ZB_FIELD(v, txtUpgradeName);
    ZB_FIELD(v, txtUpgradeLevel);
    ZB_FIELD(v, upgradeStats);
    ZB_FIELD(v, timerUpgradeInfoPanel);
    ZB_FIELD(v, txtUpgradeTimer);
    ZB_FIELD(v, timerFill);
    ZB_FIELD(v, btnUpgrade);
    ZB_FIELD(v, txtMessage);
    ZB_FIELD(v, confirmRoot);
    ZB_FIELD(v, txtConfirm);
    ZB_FIELD(v, btnConfirmYes);
    ZB_FIELD(v, btnConfirmNo);
}

void ZBUIUpgradeBuilding::Init() {
    for (const engine::Ref<ZBUIButton>& b :
         {PanelBgAllScreenCloseBtn, closePanelButton, btnUpgrade, btnConfirmYes, btnConfirmNo})
        if (ZBUIButton* button = b.Get()) button->Init();
    for (const engine::Ref<ZBUIButton>& b : upgradeItems)
        if (ZBUIButton* button = b.Get()) button->Init();
    Show(window, false);
    Show(confirmRoot, false);
}

bool ZBUIUpgradeBuilding::IsShowing() const {
    const engine::GameObject* w = window.Get();
    return w && w->activeSelf();
}

bool ZBUIUpgradeBuilding::IsConfirming() const {
    const engine::GameObject* c = confirmRoot.Get();
    return IsShowing() && c && c->activeSelf();
}

std::vector<const ZBUpgradeData*> ZBUIUpgradeBuilding::Folders() const {
    std::vector<const ZBUpgradeData*> folders;
    const ZBBuildingData* data = building_.Get();
    if (!data) return folders;
    folders.push_back(data->upgrade.Get());
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    for (const engine::Ref<ZBUpgradeData>& item : data->itemUpgrades) {
        const ZBUpgradeData* card = item.Get();
        if (!card) continue;
        // An item of a spell the player lacks is not offered.
        const ZBSpells* spell = card->attachedSpell.Get();
        if (spell && !(profile && profile->inventory.CheckIfHasSpell(spell))) continue;
        folders.push_back(card);
    }
    return folders;
}

const ZBUpgradeData* ZBUIUpgradeBuilding::selectedUpgrade() const {
    const std::vector<const ZBUpgradeData*> folders = Folders();
    return selected_ >= 0 && selected_ < static_cast<int>(folders.size()) ? folders[static_cast<size_t>(selected_)]
                                                                           : nullptr;
}

void ZBUIUpgradeBuilding::OpenBuilding(const ZBBuildingData* data) {
    building_ = const_cast<ZBBuildingData*>(data);
    SetMessage({});
    Show(window, true);
    Show(confirmRoot, false);
    DropClicks();
    FocusUpgrade(0);
    if (const ZBUpgradeData* card = data ? data->upgrade.Get() : nullptr) {
        const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
        if (profile && ZBBuildingUpgrades::Read(*profile, *card, ZBTime::NowMillis()).pending) ClaimPending(*card);
    }
}

void ZBUIUpgradeBuilding::ClosePanel() {
    Show(confirmRoot, false);
    Show(window, false);
    DropClicks();
}

void ZBUIUpgradeBuilding::FocusUpgrade(int folder) {
    selected_ = std::clamp(folder, 0, std::max(0, static_cast<int>(Folders().size()) - 1));
    details_ = false;
    if (ZBPlayerProfile* profile = ZBPlayerProfile::TryGet())
        if (ZBUpgradeProgress* entry = profile->GetUpgradeProgress(selectedUpgrade())) entry->isNew = false;
    Refresh();
}

void ZBUIUpgradeBuilding::DropClicks() {
    for (const engine::Ref<ZBUIButton>& b :
         {PanelBgAllScreenCloseBtn, closePanelButton, btnUpgrade, btnConfirmYes, btnConfirmNo})
        Clicked(b);
    for (const engine::Ref<ZBUIButton>& b : upgradeItems) Clicked(b);
}

void ZBUIUpgradeBuilding::SetMessage(std::string text) {
    message_ = std::move(text);
    if (engine::ui::Text* t = txtMessage.Get()) {
        t->SetText(message_);
        t->gameObject()->SetActive(!message_.empty());
    }
}

void ZBUIUpgradeBuilding::Tick(float /*deltaTime*/) {
    if (!IsShowing()) {
        DropClicks();
        return;
    }
    if (IsConfirming()) {
        // The confirmation takes every tap: the panel below waits.
        const bool yes = Clicked(btnConfirmYes);
        const bool no = Clicked(btnConfirmNo) || Clicked(PanelBgAllScreenCloseBtn);
        DropClicks();
        if (yes || no) Show(confirmRoot, false);
        const ZBUpgradeData* card = selectedUpgrade();
        if (yes && card) {
            switch (ZBBuildingUpgrades::FinishWithGems(*card, confirmGems_, ZBTime::NowMillis())) {
                case ZBBuildingUpgrades::Refusal::None:
                    SetMessage(claimedFormat.GetLocalizedString(
                        ZBBuildingUpgrades::Read(*ZBPlayerProfile::Get(), *card, 0).level + 1));
                    break;
                case ZBBuildingUpgrades::Refusal::NotEnoughGems:
                    SetMessage(notEnoughGemsFormat.GetLocalizedString(confirmGems_));
                    break;
                default: SetMessage(endedMeanwhileText.GetLocalizedString()); break;
            }
        }
        Refresh();
        return;
    }
    if (Clicked(PanelBgAllScreenCloseBtn) || Clicked(closePanelButton)) {
        ClosePanel();
        return;
    }
    if (Clicked(btnUpgrade)) OnUpgradeBuildingBtn();
    for (size_t i = 0; i < upgradeItems.size(); ++i)
        if (Clicked(upgradeItems[i])) {
            SetMessage({});
            FocusUpgrade(static_cast<int>(i));
        }
    Refresh();
}

void ZBUIUpgradeBuilding::ClaimPending(const ZBUpgradeData& card) {
    if (ZBBuildingUpgrades::Claim(card) == ZBBuildingUpgrades::Refusal::None)
        SetMessage(claimedFormat.GetLocalizedString(ZBBuildingUpgrades::Read(*ZBPlayerProfile::Get(), card, 0).level + 1));
}

void ZBUIUpgradeBuilding::OnUpgradeBuildingBtn() {
    const ZBUpgradeData* card = selectedUpgrade();
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!card || !profile) return;
    const int64_t now = ZBTime::NowMillis();
    const ZBBuildingUpgrades::Status s = ZBBuildingUpgrades::Read(*profile, *card, now);
    if (s.pending) return ClaimPending(*card);
    if (s.running) {
        const ZBUpgradeProgress* entry = profile->GetUpgradeProgress(card);
        confirmGems_ = entry ? ZBBuildingUpgrades::GemsToFinish(*card, *entry, now) : 0;
        if (confirmGems_ <= 0) return;
        Write(txtConfirm, confirmFinishFormat.GetLocalizedString(confirmGems_));
        Show(confirmRoot, true);
        DropClicks();
        return;
    }
    if (s.AtMax()) return;
    if (!details_) {
        details_ = true;  // the first tap shows what the next level gives
        return;
    }
    const bool isBuilding = selected_ == 0;
    const ZBBuildingUpgrades::Refusal r =
        isBuilding ? ZBBuildingUpgrades::StartWithCoins(*card, now) : ZBBuildingUpgrades::StartWithShards(*card);
    switch (r) {
        case ZBBuildingUpgrades::Refusal::None:
            details_ = false;
            SetMessage(ZBBuildingUpgrades::Read(*profile, *card, now).running
                           ? startedFormat.GetLocalizedString(s.level + 2)
                           : reachedFormat.GetLocalizedString(s.level + 2));
            break;
        case ZBBuildingUpgrades::Refusal::NotEnoughCoins:
            SetMessage(notEnoughCoinsFormat.GetLocalizedString(s.nextCoins));
            break;
        case ZBBuildingUpgrades::Refusal::NotEnoughShards:
            SetMessage(notEnoughShardsFormat.GetLocalizedString(s.shards, s.nextShards));
            break;
        default: break;
    }
}

void ZBUIUpgradeBuilding::Refresh() {
    const ZBBuildingData* data = building_.Get();
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!data || !profile) return;
    const int64_t now = ZBTime::NowMillis();
    const ZBUpgradeData* own = data->upgrade.Get();
    const int buildingLevel = own ? ZBBuildingUpgrades::Read(*profile, *own, now).level : -1;
    Write(txtBuildingName, data->buildingName + "  " + levelFormat.GetLocalizedString(buildingLevel + 1));

    const std::vector<const ZBUpgradeData*> folders = Folders();
    for (size_t i = 0; i < upgradeItems.size(); ++i) {
        ZBUIButton* button = upgradeItems[i].Get();
        if (!button) continue;
        const bool used = i < folders.size() && folders[i];
        button->gameObject()->SetActive(used);
        if (!used) continue;
        const ZBBuildingUpgrades::Status fs = ZBBuildingUpgrades::Read(*profile, *folders[i], now);
        button->SetBtnText(folderFormat.GetLocalizedString(folders[i]->upgradeName, fs.level + 1));
        if (engine::ui::Image* image = button->image.Get())
            image->color = static_cast<int>(i) == selected_ ? engine::Color{0.85f, 0.62f, 0.20f, 1.0f}
                                                             : engine::Color{0.23f, 0.27f, 0.38f, 1.0f};
    }

    const ZBUpgradeData* card = selectedUpgrade();
    if (!card) return;
    const ZBBuildingUpgrades::Status s = ZBBuildingUpgrades::Read(*profile, *card, now);
    Write(txtUpgradeName, card->upgradeName);
    Write(txtUpgradeLevel, levelOfFormat.GetLocalizedString(s.level + 1, s.levelCount));
    for (size_t i = 0; i < upgradeStats.size(); ++i) {
        engine::ui::Text* row = upgradeStats[i].Get();
        if (!row) continue;
        const bool used = i < card->upgradableStats.size() && i < static_cast<size_t>(kStatRows);
        row->gameObject()->SetActive(used);
        if (used) {
            const ZBUpgradableStat& stat = card->upgradableStats[i];
            row->SetText(StatName(stat) + ":  " + StatValue(stat, s.level, details_));
        }
    }

    Show(timerUpgradeInfoPanel, s.running);
    if (s.running) {
        Write(txtUpgradeTimer, timerFormat.GetLocalizedString(s.targetLevel + 1, ZBTime::CountdownText(s.leftMillis)));
        const float passed =
            s.waitMillis > 0 ? 1.0f - static_cast<float>(s.leftMillis) / static_cast<float>(s.waitMillis) : 1.0f;
        ZBUtils::SetRightAnchor(timerFill.Get(), passed);
    }

    ZBUIButton* button = btnUpgrade.Get();
    if (!button) return;
    const bool isBuilding = selected_ == 0;
    std::string caption;
    bool enabled = true;
    if (s.pending) {
        caption = claimLabel.GetLocalizedString(s.targetLevel + 1);
    } else if (s.running) {
        const ZBUpgradeProgress* entry = profile->GetUpgradeProgress(card);
        caption = finishNowLabel.GetLocalizedString(entry ? ZBBuildingUpgrades::GemsToFinish(*card, *entry, now) : 0);
    } else if (s.AtMax()) {
        caption = maxLabel.GetLocalizedString();
        enabled = false;
    } else if (details_ && isBuilding) {
        caption = confirmCoinsLabel.GetLocalizedString(s.level + 2, s.nextCoins);
    } else if (details_) {
        caption = confirmShardsLabel.GetLocalizedString(s.level + 2, s.shards, s.nextShards);
    } else if (isBuilding) {
        caption = upgradeCoinsLabel.GetLocalizedString(s.nextCoins);
    } else {
        caption = upgradeShardsLabel.GetLocalizedString(s.shards, s.nextShards);
    }
    button->SetBtnText(caption);
    if (button->interactable != enabled) button->SetButtonInteractable(enabled);
}
