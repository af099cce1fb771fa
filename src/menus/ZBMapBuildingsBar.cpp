/*
 * Shows four building tiles and one info panel read from the player's profile, and turns taps into
 * calls on the building rules. Tick polls the buttons, runs the matching handler and then calls
 * Refresh, which reads the buildings again, so no building state is cached here. ViewOf is the
 * common entry: it advances a building to now and reads its view, from which the texts are made
 * and OnAction chooses what to do. The handlers share open, lastMessage, the pending tile with its
 * delay, and sheetByCamera_. Create runs Init before it hands the bar out; after that, clicks and
 * countdowns move only while Tick is called.
 */
#include "menus/ZBMapBuildingsBar.h"

#include "core/ZBTime.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUIInfoPanels.h"
#include "menus/ZBUIStore.h"
#include "menus/ZBUiMenuController.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/catalogue/ZBMapBuildingData.h"
#include "profile/economy/ZBStorePurchaseDefinition.h"
#include "world_map/UIStormCloudsMinigame.h"
#include "world_map/ZBUIBuildConfirmationPanel.h"

ZB_REGISTER_COMPONENT(ZBMapBuildingsBar);

namespace {

using Phase = ZBBuildingPhase;

std::string Loc(const char* entry) { return engine::loc::LocalizedString{"Map", entry}.GetLocalizedString(); }
template <class... Args>
std::string Loc(const char* entry, const Args&... args) {
    return engine::loc::LocalizedString{"Map", entry}.GetLocalizedString(args...);
}
// The formatter is given 32 bits, so a wait has to stay below 2^31 seconds, about 68 years.
std::string Time(int64_t seconds) { return ZBTime::GetTimeSpanAsString(static_cast<int32_t>(seconds)); }

// The vector is named by a member pointer, so one template serves all four catalogues. Empty
// references are skipped; a null list, or one without a living entry, gives nullptr, which callers
// must check.
template <class T, class List>
T* First(const List* list, std::vector<engine::Ref<T>> List::*field) {
    if (!list) return nullptr;
    for (const engine::Ref<T>& ref : list->*field)
        if (T* t = ref.Get()) return t;
    return nullptr;
}

// Each kind has a single tile, so the first living entry of its catalogue stands for the whole
// kind. FinishBuildingBridge is the exception and walks every bridge.
ScriptableStatueData* Statue() {
    return First(ScriptableStatueDataDefinitionList::Get(), &ScriptableStatueDataDefinitionList::statueInMapDefinitions);
}
ZBChestInMapDefinition* Chest() {
    return First(ZBChestInMapDefinitionList::Get(), &ZBChestInMapDefinitionList::chestInMapDefinitions);
}
ScriptableBarrierData* Barrier() {
    return First(ZBScriptableBarrierMapDataDefinitionList::Get(), &ZBScriptableBarrierMapDataDefinitionList::barrierAssetList);
}
ScriptableBonus3DMapData* Bridge() {
    return First(ZBScriptableBonus3DMapDataDefinitionList::Get(),
                 &ZBScriptableBonus3DMapDataDefinitionList::bonus3DMapDefinitions);
}

// OnAction passes this to ClaimChest as the payout callback, which keeps the store screen out of
// the rules. The callback receives a const chest while GiveChest takes a mutable pointer, hence
// the cast.
void GrantChest(const ZBStorePurchaseDefinition& chest) {
    ZBUIStore::GiveChest(const_cast<ZBStorePurchaseDefinition*>(&chest), ZBChest3DModel::Horns, false, nullptr, true,
                         true);
}

// Only these two refusals have a text. Any other gives an empty string, and Body then adds no
// message line.
std::string Refused(ZBMapBuildings::Refusal r) {
    switch (r) {
    case ZBMapBuildings::Refusal::NotEnough: return Loc("NOT_ENOUGH");
    case ZBMapBuildings::Refusal::AtMaximum: return Loc("MAX_GOLD");
    default: return {};
    }
}

}  // namespace

// toggleLabel, stormClouds and buildConfirmation are not visited: the label keeps its default from
// the header, and the two windows have to be assigned from outside. Until they are, the code that
// uses them takes its null branch. open, lastMessage and the camera's state exist at run time
// only.
void ZBMapBuildingsBar::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, toggle);
    ZB_FIELD(v, sheet);
    ZB_FIELD(v, tiles);
    ZB_FIELD(v, tileCaptions);
    ZB_FIELD(v, infoPanel);
    ZB_FIELD(v, infoTitle);
    ZB_FIELD(v, infoBody);
    ZB_FIELD(v, infoAction);
    ZB_FIELD(v, infoClose);
    ZB_FIELD(v, tileNames);
}

// Gives nullptr when the template or its component is missing, which is logged, or when the copy
// fails, which is not. The copy is switched on whatever state the template was saved in, and Init
// then hides the parts that start closed.
ZBMapBuildingsBar* ZBMapBuildingsBar::Create(engine::Transform* parent) {
    const engine::GameObject* source = engine::Resources::LoadTemplate(kTemplateName);
    const ZBMapBuildingsBar* model = source ? source->GetComponent<ZBMapBuildingsBar>() : nullptr;
    if (!model) {
        engine::Log::Error("ZBMapBuildingsBar: the resource \"" + std::string(kTemplateName) +
                           "\" has no ZBMapBuildingsBar");
        return nullptr;
    }
    ZBMapBuildingsBar* made = engine::Instantiate(*model, parent);
    if (!made) return nullptr;
    made->gameObject()->SetActive(true);
    made->Init();
    return made;
}

// Buttons are initialised before the toggle gets its text. Refresh comes last to fill the
// captions; with no profile yet it does nothing, and a later Tick fills them.
void ZBMapBuildingsBar::Init() {
    for (const engine::Ref<ZBUIButton>& b : tiles)
        if (ZBUIButton* button = b.Get()) button->Init();
    for (const engine::Ref<ZBUIButton>& b : {infoAction, infoClose, toggle})
        if (ZBUIButton* button = b.Get()) button->Init();
    if (ZBUIButton* b = toggle.Get()) b->SetBtnText(toggleLabel.GetLocalizedString());
    if (engine::GameObject* panel = infoPanel.Get()) panel->SetActive(false);
    SetSheetShown(false);
    Refresh();
}

bool ZBMapBuildingsBar::SheetShown() const {
    const engine::GameObject* s = sheet.Get();
    return s && s->activeSelf();
}

// The sheet covers the bottom of the level list: it shows only when asked for.
void ZBMapBuildingsBar::SetSheetShown(bool shown) {
    if (engine::GameObject* s = sheet.Get()) s->SetActive(shown);
    // Hiding the sheet ends the panel too. With open back at -1, Refresh skips the panel's texts
    // and OnAction returns at once; showing the sheet again brings back the tiles alone.
    if (!shown) {
        open = -1;
        if (engine::GameObject* panel = infoPanel.Get()) panel->SetActive(false);
    }
}

// Although const, this can change the profile: the Advance call moves the building on to now
// first, because the panel reading that follows never writes. Both get the same now, so the view
// can't fall between two instants. A kind with no catalogue entry yields a default view, which
// reads as locked and offers no action.
ZBMapPanelView ZBMapBuildingsBar::ViewOf(Tile tile, ZBPlayerProfile& profile, int64_t now) const {
    switch (tile) {
    case Tile::Statue:
        if (ScriptableStatueData* s = Statue()) {
            ZBMapBuildings::AdvanceStatue(profile, *s, now);
            return ZBMapBuildingPanels::Statue(profile, *s, now);
        }
        break;
    case Tile::Chest:
        if (ZBChestInMapDefinition* c = Chest()) {
            ZBMapBuildings::AdvanceChest(profile, *c, now);
            return ZBMapBuildingPanels::Chest(profile, *c, now);
        }
        break;
    case Tile::Barrier:
        if (ScriptableBarrierData* b = Barrier()) {
            ZBMapBuildings::AdvanceBarrier(profile, *b, now);
            return ZBMapBuildingPanels::Barrier(profile, *b, now);
        }
        break;
    case Tile::Bridge:
        if (ScriptableBonus3DMapData* b = Bridge()) {
            ZBMapBuildings::AdvanceBridge(profile, *b, now);
            return ZBMapBuildingPanels::Bridge(profile, *b, now);
        }
        break;
    }
    return {};
}

// The same phase reads differently by kind: Claimed is a bolt count for a bridge, "open" for a
// barrier and "claimed" for the rest. A producing statue with 40 of 100 stored passes 40 and 100
// to the STORED text.
std::string ZBMapBuildingsBar::Caption(const ZBMapPanelView& v) const {
    switch (v.phase) {
    case Phase::Locked: return Loc("LOCKED");
    case Phase::CountingDown:
    case Phase::Building: return Time(v.secondsLeft);
    case Phase::Ready: return v.kind == ZBMapPanelView::Kind::Chest ? Loc("CLAIM") : Loc("COMPLETE");
    case Phase::Producing: return Loc("STORED", v.stored, v.storage);
    case Phase::Claimed:
        if (v.kind == ZBMapPanelView::Kind::Bridge) return Loc("BOLTS", v.bolts);
        return v.kind == ZBMapPanelView::Kind::Barrier ? Loc("OPEN") : Loc("CLAIMED");
    }
    return {};
}

// Later lines overwrite earlier ones, so their order is the priority: a chest in CanClaim says so
// even if its timer section set a text before. Only the upgrade price and lastMessage are
// appended.
std::string ZBMapBuildingsBar::Body(const ZBMapPanelView& v) const {
    std::string body;
    // lockLevel is an index from 0 and players count from 1, so index 4 is shown as level 5. The
    // value -1 means that no level is named, and the plain locked text is used.
    if (v.phase == Phase::Locked) body = v.lockLevel >= 0 ? Loc("UNLOCK_AT_LEVEL", v.lockLevel + 1) : Loc("LOCKED");
    if (v.timerSection) body = Loc("OPENS_IN", Time(v.secondsLeft));
    if (v.buildSection) body = Loc("BUILDING", Time(v.secondsLeft));
    if (v.builtSection && v.kind == ZBMapPanelView::Kind::Statue) {
        body = Loc("STORED", v.stored, v.storage);
        if (v.upgradeButton) body += "\n" + Loc("UPGRADE", v.buildPrice);
    }
    if (v.builtSection && v.kind == ZBMapPanelView::Kind::Bridge)
        body = v.bolts > 0 ? Loc("BOLTS", v.bolts) : Loc("NEW_BOARD_IN", Time(v.secondsLeft));
    if (v.kind == ZBMapPanelView::Kind::Chest && v.chestState == ZBMapPanelView::ChestState::CanClaim) body = Loc("CLAIM");
    if (v.kind == ZBMapPanelView::Kind::Chest && v.chestState == ZBMapPanelView::ChestState::Claimed) body = Loc("CLAIMED");
    if (v.kind == ZBMapPanelView::Kind::Barrier && v.phase == Phase::Claimed) body = Loc("OPEN");
    if (!lastMessage.empty()) body += "\n" + lastMessage;
    return body;
}

// The first match wins, and OnAction tests in a matching order; change both together, or the
// button will do something other than it says. A statue with 30 stored and an upgrade on offer
// shows COLLECT, and UPGRADE once stored is 0. An empty result makes Refresh hide the button.
std::string ZBMapBuildingsBar::ActionCaption(const ZBMapPanelView& v) const {
    if (v.skipButton) return Loc("SKIP_WITH_GEMS", v.skipPrice);
    if (v.claimButton) return Loc("CLAIM");
    if (v.kind == ZBMapPanelView::Kind::Bridge && v.phase == Phase::Claimed) return Loc("PLAY");
    if (v.collectButton && v.stored > 0) return Loc("COLLECT");
    if (v.upgradeButton) return Loc("UPGRADE", v.buildPrice);
    // A price of 0 still offers the build; a negative one means there is nothing to build.
    if (v.phase == Phase::Ready && v.buildPrice >= 0 &&
        (v.kind == ZBMapPanelView::Kind::Statue || v.kind == ZBMapPanelView::Kind::Bridge))
        return Loc("BUILD_FOR", v.buildPrice);
    return {};
}

void ZBMapBuildingsBar::Refresh() {
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!profile) return;
    // One reading of the clock serves all tiles and the panel, so a tile and its open panel can't
    // disagree about the time left.
    const int64_t now = ZBTime::NowMillis();
    // Tile has four values, so a longer vector from the template must not be cast past Bridge.
    // Captions are checked separately because that vector may be shorter.
    for (size_t i = 0; i < tiles.size() && i < 4; ++i) {
        const ZBMapPanelView v = ViewOf(static_cast<Tile>(i), *profile, now);
        if (i < tileCaptions.size())
            if (engine::ui::Text* t = tileCaptions[i].Get()) t->SetText(Caption(v));
    }
    if (open < 0) return;
    const ZBMapPanelView v = ViewOf(static_cast<Tile>(open), *profile, now);
    if (engine::ui::Text* t = infoTitle.Get())
        t->SetText(static_cast<size_t>(open) < tileNames.size() ? tileNames[static_cast<size_t>(open)].GetLocalizedString()
                                                                : std::string());
    if (engine::ui::Text* t = infoBody.Get()) t->SetText(Body(v));
    if (ZBUIButton* b = infoAction.Get()) {
        const std::string caption = ActionCaption(v);
        b->gameObject()->SetActive(!caption.empty());
        b->SetBtnText(caption);
    }
}

// Clears the previous answer so that it doesn't appear under another building. The sheet is not
// shown here; a caller that may find it hidden shows it first.
void ZBMapBuildingsBar::OnTapTile(Tile tile) {
    open = static_cast<int>(tile);
    lastMessage.clear();
    if (engine::GameObject* panel = infoPanel.Get()) panel->SetActive(true);
    Refresh();
}

// With a positive delay this only records the request, and a newer request replaces it. Tick
// counts it down and calls back with 0. For a delay of 0.5 and frames of 0.2 seconds, the rest
// goes 0.3, 0.1, -0.1, and the panel opens on the third frame.
void ZBMapBuildingsBar::OpenInfo(Tile tile, float delay) {
    pendingTile_ = static_cast<int>(tile);
    pendingDelay_ = delay;
    if (delay > 0.0f) return;
    // Cleared before opening, or Tick would find the tile still pending and open it again on the
    // next frame.
    pendingTile_ = -1;
    // The mark is set only when the camera really brought the sheet up. A sheet the player had
    // already opened stays when CloseInfo runs.
    if (!SheetShown()) {
        sheetByCamera_ = true;
        SetSheetShown(true);
    }
    OnTapTile(tile);
}

// Also cancels a panel still waiting for its delay, so one whose building the camera has left
// doesn't pop up later.
void ZBMapBuildingsBar::CloseInfo() {
    pendingTile_ = -1;
    open = -1;
    if (engine::GameObject* panel = infoPanel.Get()) panel->SetActive(false);
    if (sheetByCamera_) SetSheetShown(false);
    sheetByCamera_ = false;
}

// A false result tells the caller to fall back to the sheet or to its own handling. For a statue
// every action except LockNotice leads to the build popup; for a bridge only BuildConfirm does.
bool ZBMapBuildingsBar::OpenBuildPopup(Tile tile, const ZBMapTap& tap) {
    ZBUIBuildConfirmationPanel* popup = buildConfirmation.Get();
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!popup || !profile) return false;
    if (tile == Tile::Statue)
        if (ScriptableStatueData* s = Statue()) {
            if (tap.action == ZBMapTapAction::LockNotice) {
                popup->OpenPanelLock(s->statueId, {"Map", "STATUE_LOCKED_TITLE"},
                                     Body(ViewOf(Tile::Statue, *profile, ZBTime::NowMillis())));
                return true;
            }
            // The popup may be confirmed after the bar is gone, so the callback holds a Ref and
            // checks it before refreshing.
            engine::Ref<ZBMapBuildingsBar> self = this;
            popup->OpenPanelBuild(s->statueId, {"Map", "BUILD_TITLE"}, {"Map", "BUILD_DESCRIPTION"}, [self, s] {
                // Profile and clock are read again on confirmation, so the rules judge the
                // purchase as things stand then. tap.amount goes to the popup alone; BuildStatue
                // isn't given it.
                ZBPlayerProfile* p = ZBPlayerProfile::TryGet();
                const bool built = p && ZBMapBuildings::BuildStatue(*p, *s, ZBTime::NowMillis());
                if (ZBMapBuildingsBar* bar = self.Get()) bar->Refresh();
                return built;
            }, tap.amount);
            return true;
        }
    if (tile == Tile::Bridge && tap.action == ZBMapTapAction::BuildConfirm)
        if (ScriptableBonus3DMapData* b = Bridge()) {
            engine::Ref<ZBMapBuildingsBar> self = this;
            popup->OpenPanelBuild(b->bonusInMapId, {"Map", "BRIDGE_BUILD_TITLE"}, {"Map", "BRIDGE_BUILD_DESCRIPTION"},
                                  [self, b] {
                                      ZBPlayerProfile* p = ZBPlayerProfile::TryGet();
                                      const bool built = p && ZBMapBuildings::BuildBridge(*p, *b, ZBTime::NowMillis());
                                      if (ZBMapBuildingsBar* bar = self.Get()) bar->Refresh();
                                      return built;
                                  },
                                  tap.amount);
            return true;
        }
    return false;
}

// Tries the special windows first. Each returns only if it could open; otherwise control falls
// through to the sheet and its panel, so a tap still gets an answer when a window is missing.
void ZBMapBuildingsBar::ShowBuilding(Tile tile, const ZBMapTap& tap, const ScriptableBonus3DMapData* tapped) {
    if (tap.action == ZBMapTapAction::None) return;
    if (tap.action == ZBMapTapAction::OtherBridgeBuilding) {
        if (!tapped) tapped = Bridge();
        if (tapped && OpenOtherBridgeNotice(*tapped)) return;
    }
    if ((tap.action == ZBMapTapAction::BuildConfirm || tap.action == ZBMapTapAction::LockNotice) &&
        OpenBuildPopup(tile, tap))
        return;
    if (tap.action == ZBMapTapAction::OpenMinigame)
        if (ScriptableBonus3DMapData* b = Bridge())
            if (UIStormCloudsMinigame* window = stormClouds.Get()) {
                SetSheetShown(false);
                window->RunUIMinigame(*b);
                return;
            }
    SetSheetShown(true);
    // OnTapTile clears lastMessage, so the answer is set after it, and a second Refresh is needed
    // to bring it into the body.
    OnTapTile(tile);
    if (tap.action == ZBMapTapAction::Collected) lastMessage = Loc("COLLECTED", tap.amount);
    if (tap.action == ZBMapTapAction::AtMaximum) lastMessage = Loc("MAX_GOLD");
    Refresh();
}

bool ZBMapBuildingsBar::OpenOtherBridgeNotice(const ScriptableBonus3DMapData& tapped) {
    ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
    ZBUIGenericInfoPanel* panel = menu ? menu->genericInfoPanel.Get() : nullptr;
    if (!panel) return false;
    // The titled form keeps the last cost; a coin price left by an earlier use must not be
    // charged on top of the gems.
    panel->coinsCost = 0;
    engine::Ref<ZBMapBuildingsBar> self = this;
    // The bridge to finish is looked up when the player confirms, not now, so a build that ends
    // while the notice is open costs nothing.
    panel->OpenPanel([self] {
        FinishBuildingBridge();
        if (ZBMapBuildingsBar* bar = self.Get()) bar->Refresh();
    }, tapped.otherBridgeIsBuildingDescription, tapped.otherBridgeIsBuildingTittle);
    return true;
}

// Acts on the first bridge in the Building phase and returns the rules' own outcome. Without a
// profile or a catalogue the answer is NoEntry.
ZBMapBuildings::Outcome ZBMapBuildingsBar::FinishBuildingBridge() {
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    const ZBScriptableBonus3DMapDataDefinitionList* list = ZBScriptableBonus3DMapDataDefinitionList::Get();
    if (!profile || !list) return {ZBMapBuildings::Refusal::NoEntry};
    const int64_t now = ZBTime::NowMillis();
    for (const engine::Ref<ScriptableBonus3DMapData>& ref : list->bonus3DMapDefinitions) {
        const ScriptableBonus3DMapData* b = ref.Get();
        if (!b || ZBMapBuildings::BridgePhase(*profile, *b, now) != Phase::Building) continue;
        ZBMapBuildings::Outcome out = ZBMapBuildings::FinishBridgeWithGems(*profile, *b, now);
        if (out.refused == ZBMapBuildings::Refusal::NotEnough)
            if (ZBUiMenuController* menu = ZBUiMenuController::Instance.Get())
                if (ZBUINotEnoughGems* gems = menu->notEnoughGemsPanel.Get()) gems->OpenPanel(nullptr);
        return out;
    }
    // Finished already (a second tap, or the build ended meanwhile): nothing to pay.
    return {ZBMapBuildings::Refusal::AlreadyDone};
}

std::string ZBMapBuildingsBar::CaptionOf(Tile tile) const {
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    return profile ? Caption(ViewOf(tile, *profile, ZBTime::NowMillis())) : std::string();
}

// The view is read afresh rather than taken from the last Refresh, so a wait that has just ended
// is no longer skipped for gems.
void ZBMapBuildingsBar::OnAction() {
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!profile || open < 0) return;
    const int64_t now = ZBTime::NowMillis();
    const Tile tile = static_cast<Tile>(open);
    const ZBMapPanelView v = ViewOf(tile, *profile, now);
    ZBMapBuildings::Outcome out;
    switch (tile) {
    case Tile::Statue:
        if (ScriptableStatueData* s = Statue()) {
            // One skip button covers two waits: the build when the phase is Building, otherwise
            // the countdown to unlocking. Opening the popup returns early, since payment then
            // happens in its callback; without a popup an upgrade is bought directly.
            if (v.skipButton)
                out = v.phase == Phase::Building ? ZBMapBuildings::SkipStatueBuild(*profile, *s, now)
                                                 : ZBMapBuildings::SkipStatueUnlock(*profile, *s, now);
            else if (v.collectButton && v.stored > 0)
                out = ZBMapBuildings::CollectStatue(*profile, *s, now);
            else if ((v.upgradeButton || v.phase == Phase::Ready) && v.buildPrice >= 0 &&
                     OpenBuildPopup(tile, {ZBMapTapAction::BuildConfirm, v.buildPrice}))
                return;
            else if (v.upgradeButton)
                out = ZBMapBuildings::BuildStatue(*profile, *s, now);
        }
        break;
    case Tile::Chest:
        if (ZBChestInMapDefinition* c = Chest()) {
            if (v.skipButton) out = ZBMapBuildings::SkipChest(*profile, *c, now);
            else if (v.claimButton) out = ZBMapBuildings::ClaimChest(*profile, *c, now, GrantChest);
        }
        break;
    case Tile::Barrier:
        if (ScriptableBarrierData* b = Barrier(); b && v.skipButton) out = ZBMapBuildings::SkipBarrier(*profile, *b, now);
        break;
    case Tile::Bridge:
        // A ready bridge is built only through the popup; there is no direct purchase here as
        // there is for a statue's upgrade.
        if (v.phase == Phase::Ready && OpenBuildPopup(tile, {ZBMapTapAction::BuildConfirm, v.buildPrice})) return;
        if (ScriptableBonus3DMapData* b = Bridge(); b && v.phase == Phase::Claimed)
            if (UIStormCloudsMinigame* window = stormClouds.Get()) {
                // The panel is closed before the minigame starts, while the sheet stays as it was.
                // The return skips the message and Refresh below, which have nothing to show.
                if (engine::GameObject* panel = infoPanel.Get()) panel->SetActive(false);
                open = -1;
                window->RunUIMinigame(*b);
                return;
            }
        break;
    }
    // Success clears the message, and so does a refusal that has no text.
    lastMessage = out ? std::string() : Refused(out.refused);
    Refresh();
}

void ZBMapBuildingsBar::Tick(float deltaTime) {
    // The delay is lowered only while a tile is pending, because the first test short-circuits.
    if (pendingTile_ >= 0 && (pendingDelay_ -= deltaTime) <= 0.0f) OpenInfo(static_cast<Tile>(pendingTile_), 0.0f);
    if (ZBUIButton* b = toggle.Get(); b && b->CheckIfClicked()) {
        SetSheetShown(!SheetShown());
        sheetByCamera_ = false;  // the player's own now
    }
    for (size_t i = 0; i < tiles.size() && i < 4; ++i)
        if (ZBUIButton* b = tiles[i].Get(); b && b->CheckIfClicked()) OnTapTile(static_cast<Tile>(i));
    if (ZBUIButton* b = infoAction.Get(); b && b->CheckIfClicked()) OnAction();
    if (ZBUIButton* b = infoClose.Get(); b && b->CheckIfClicked()) {
        open = -1;
        if (engine::GameObject* panel = infoPanel.Get()) panel->SetActive(false);
    }
    // Runs after the handlers, so their results show in the same frame, and on every Tick, so
    // countdowns move without a tap. The reminders follow it and see a profile whose buildings
    // ViewOf has already advanced.
    Refresh();
    if (ZBPlayerProfile* profile = ZBPlayerProfile::TryGet()) ZBMapBuildings::RefreshReminders(*profile, ZBTime::NowMillis());
    if (UIStormCloudsMinigame* window = stormClouds.Get()) window->Tick(deltaTime);
}
