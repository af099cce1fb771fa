/*
 * Shows the upgrade store and the free gift as labelled buttons on the map and passes their taps
 * on. Create copies the template and calls Init, which makes the upgrade panel and installs the
 * static openPanel hook through which a store opens it. From then on Tick advances both buildings,
 * shows or hides the row, forwards taps, ticks the panel and rewrites the captions, in that order.
 * OnDestroy removes the hook again.
 */
#include "menus/ZBUIMapBuildings.h"

#include "core/ZBTime.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"
#include "profile/ZBBuildingUpgrades.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBUpgradeData.h"

ZB_REGISTER_COMPONENT(ZBUIMapBuildings);

namespace {

bool Clicked(const engine::Ref<ZBUIButton>& button) {
    ZBUIButton* b = button.Get();
    return b && b->CheckIfClicked();
}

}  // namespace

void ZBUIMapBuildings::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, row);
    ZB_FIELD(v, upgradeStore);
    ZB_FIELD(v, freeGift);
    ZB_FIELD(v, upgradeStoreButton);
    ZB_FIELD(v, freeGiftButton);
}

ZBUIMapBuildings* ZBUIMapBuildings::Create(engine::Transform* parent, engine::Transform* rowParent) {
    const engine::GameObject* source = engine::Resources::LoadTemplate(kTemplateName);
    const ZBUIMapBuildings* model = source ? source->GetComponent<ZBUIMapBuildings>() : nullptr;
    // Covers both a template that did not load and one without this component.
    if (!model) {
        engine::Log::Error("ZBUIMapBuildings: the resource \"" + std::string(kTemplateName) +
                           "\" has no ZBUIMapBuildings");
        return nullptr;
    }
    ZBUIMapBuildings* made = engine::Instantiate(*model, parent);
    if (!made) return nullptr;
    made->gameObject()->SetActive(true);
    if (engine::GameObject* r = made->row.Get(); r && rowParent) r->transform()->SetParent(rowParent, false);
    // Called last, once the copy is active and its row is in place, since Init also writes the
    // first captions.
    made->Init();
    return made;
}

void ZBUIMapBuildings::Init() {
    for (const engine::Ref<ZBUIButton>& b : {upgradeStoreButton, freeGiftButton})
        if (ZBUIButton* button = b.Get()) button->Init();
    // The panel is a screen of its own, over the whole menu.
    if (!panel) panel = ZBUIUpgradeBuilding::Create(transform());
    // The hook captures this reference rather than the object itself, and looks it up at each tap,
    // so a tap after the panel is gone does nothing.
    engine::Ref<ZBUIUpgradeBuilding> target = panel;
    ZBProfileUpgradesStore::openPanel = [target](ZBProfileUpgradesStore& store) {
        if (ZBUIUpgradeBuilding* p = target.Get()) p->OpenBuilding(store.buildingData.Get());
    };
    Refresh();
}

// The hook is static and would outlive this object, so it is cleared here.
void ZBUIMapBuildings::OnDestroy() { ZBProfileUpgradesStore::openPanel = nullptr; }

bool ZBUIMapBuildings::IsCovering() const {
    const ZBUIUpgradeBuilding* p = panel.Get();
    return p && p->IsShowing();
}

void ZBUIMapBuildings::Tick(float deltaTime, bool onMap) {
    // Both buildings are ticked whatever onMap says, so they keep running while another tab is
    // open.
    if (ZBProfileUpgradesStore* store = upgradeStore.Get()) store->Tick(deltaTime);
    if (ZBFreeGiftsStore* gift = freeGift.Get()) gift->Tick(deltaTime);
    if (engine::GameObject* r = row.Get(); r && r->activeSelf() != onMap) r->SetActive(onMap);
    ZBUIUpgradeBuilding* p = panel.Get();
    // Read before the panel's own tick, so a tap that closes the panel in this frame still counts
    // as covered and does not also reach a building.
    const bool covered = p && p->IsShowing();
    // Taps reach the buildings only from the map, and not through the open panel.
    const bool storeTapped = Clicked(upgradeStoreButton);
    // Both buttons are polled outside the condition below, so a tap made off the map or under the
    // panel is taken and dropped here.
    const bool giftTapped = Clicked(freeGiftButton);
    if (onMap && !covered) {
        if (ZBProfileUpgradesStore* store = upgradeStore.Get(); store && storeTapped) store->OnTap();
        if (ZBFreeGiftsStore* gift = freeGift.Get(); gift && giftTapped) gift->OnTap();
    }
    if (p) p->Tick(deltaTime);
    // Comes last so that the captions show what this frame's taps and the panel's tick have
    // changed.
    Refresh();
}

void ZBUIMapBuildings::Refresh() {
    // Needs both the button and its building; with either unset the button keeps its text.
    if (upgradeStoreButton && upgradeStore) upgradeStoreButton->SetBtnText(StoreCaption());
    if (freeGiftButton && freeGift) freeGiftButton->SetBtnText(GiftCaption());
}

std::string ZBUIMapBuildings::StoreCaption() const {
    const int64_t now = ZBTime::NowMillis();
    std::string caption;
    if (ZBProfileUpgradesStore* store = upgradeStore.Get()) {
        const ZBBuildingData* data = store->buildingData.Get();
        // The building's own name is preferred; the store's name stands in when it has no data.
        const std::string name = data ? data->buildingName : store->storeName;
        const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
        const ZBUpgradeData* card = store->Card();
        // Without a profile or a card a default Status is used, so the formats below still get
        // values.
        const ZBBuildingUpgrades::Status s =
            profile && card ? ZBBuildingUpgrades::Read(*profile, *card, now) : ZBBuildingUpgrades::Status{};
        switch (store->State()) {
            case ZBMapBuildingState::Locked: caption = lockedFormat.GetLocalizedString(name); break;
            case ZBMapBuildingState::Building:
                // Levels are shown one higher than stored: a targetLevel of 1 reads as 2. Building
                // and Claim show the target level, Ready the current one.
                caption = buildingFormat.GetLocalizedString(name, s.targetLevel + 1, ZBTime::CountdownText(s.leftMillis));
                break;
            case ZBMapBuildingState::Ready: caption = readyFormat.GetLocalizedString(name, s.level + 1); break;
            case ZBMapBuildingState::Claim: caption = claimFormat.GetLocalizedString(name, s.targetLevel + 1); break;
        }
    }
    return caption;
}

std::string ZBUIMapBuildings::GiftCaption() const {
    std::string caption;
    if (ZBFreeGiftsStore* gift = freeGift.Get()) {
        const std::string name = giftName.GetLocalizedString();
        switch (gift->State()) {
            case ZBMapBuildingState::Locked: caption = lockedFormat.GetLocalizedString(name); break;
            case ZBMapBuildingState::Claim: caption = giftClaimText.GetLocalizedString(); break;
            // For the gift, each state other than Locked and Claim reads as waiting.
            default:
                // CountdownText is given milliseconds: 1.5 seconds left become 1500, and the cast
                // drops any fraction of a millisecond.
                caption = giftWaitFormat.GetLocalizedString(
                    ZBTime::CountdownText(static_cast<int64_t>(static_cast<double>(gift->secondsLeft) * 1000.0)));
                break;
        }
    }
    return caption;
}
