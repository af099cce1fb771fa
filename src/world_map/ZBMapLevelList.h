#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/loc/LocalizedString.h"
#include "engine/math/Color.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/PointerEvents.h"
#include "menus/MenusFwd.h"
#include "menus/ZBUiPanel.h"
#include "profile/ProfileFwd.h"
#include "world_map/ZBMap3DItem.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

class ZBScriptableGiveCurrencyAfterLevel;

// The main menu's Map until the 3D world map is built: one button per level of the level
// list, top to bottom in list order, each showing whether the level is locked, open or won
// with its stars. A click on a playable level hands it to the game; on a locked one the
// notice says why and nothing opens. Back from a won play the map pays its coin reward.
// The buttons scroll by dragging inside the list's own rectangle (which clips them); a drag
// is never a click. On showing, the furthest playable level is brought into view.
class ZBMapLevelList : public ZBUIPanelDelegate,
                       public engine::ui::IDragHandler {
    ZB_TYPE(ZBMapLevelList, ZBUIPanelDelegate)
public:
    engine::Ref<ZBUIButton> levelButton;             // the template each level's button is made from
    engine::Ref<engine::ui::RectTransform> content;  // the buttons' parent, top-anchored; the list's own object when empty
    engine::Ref<engine::ui::Text> lockedNotice;      // where a locked level's reason shows; optional
    engine::Ref<ZBScriptableGiveCurrencyAfterLevel> coinsReward;  // range of the won play's coins
    bool showPurpleStarWithPerfect = false;
    float firstButtonY = -40.0f;  // from the content's top edge, in canvas units
    float spacing = 30.0f;
    float bottomPadding = 16.0f;  // below the last button, so it can scroll clear of the edge
    engine::Color openColor{0.949f, 0.820f, 0.420f, 1.0f};
    engine::Color wonColor{0.608f, 0.827f, 0.420f, 1.0f};
    engine::Color lockedColor{0.55f, 0.55f, 0.55f, 1.0f};
    // Captions, with the level's place in the list (from 1) and its name; a won level's also
    // with its star marks.
    engine::loc::LocalizedString buttonLabel{"MainMenu", "LEVEL_BUTTON"};
    engine::loc::LocalizedString lockedLabel{"MainMenu", "LEVEL_BUTTON_LOCKED"};
    engine::loc::LocalizedString wonLabel{"MainMenu", "LEVEL_BUTTON_WON"};
    // Why a level is locked: the level to win first (its place and name), or the spell.
    engine::loc::LocalizedString lockedByLevel{"MainMenu", "LEVEL_LOCKED_BY_LEVEL"};
    engine::loc::LocalizedString lockedBySpell{"MainMenu", "LEVEL_LOCKED_BY_SPELL"};

    struct Entry {
        engine::Ref<ZBUIButton> button;
        engine::Ref<ScriptableLevelData> level;
        int place = 0;  // from 1
        ZBMapLevelStatus status;
    };

    void Fields(engine::FieldVisitor& v) override;

    // A click kept from while the list was hidden or fading opens nothing later.
    void PanelShow() override {
        Build();
        Refresh();
        ScrollToFurthestOpen();
        DropClicks();
    }
    void PanelHide() override { DropClicks(); }
    void PanelTick(float deltaTime) override;

    // Makes the buttons once; later calls keep them.
    void Build();
    // The map build: reveals, states and captions from the profile, and the won play's reward
    // once per visit of the menu.
    void Refresh();
    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* EntryFor(const std::string& levelId) const;
    // The button of the level with that id, or null.
    ZBUIButton* ButtonFor(const std::string& levelId) const;
    // Why the entry's level cannot be played; empty when it can.
    std::string LockReason(const Entry& entry) const;
    // The last refusal shown, for the player and for tests.
    const std::string& lastRefusal() const { return lastRefusal_; }
    int lastCoinsReward() const { return lastCoinsReward_; }

    // How far the content is scrolled up, in canvas units, from 0 to maxScroll().
    float scroll() const;
    float maxScroll() const;
    void ScrollTo(float offset);
    // Scrolls so the entry's button sits wholly inside the list, centred when it must move.
    void ScrollIntoView(const Entry& entry);
    void ScrollToFurthestOpen();

    void OnDrag(engine::ui::PointerEventData& e) override;

private:
    void DropClicks();
    void PayWonPlayReward(ZBPlayerProfile& profile);
    void ShowLook(const Entry& entry) const;
    engine::ui::RectTransform* ScrolledContent() const;
    float ViewHeight() const;

    std::vector<Entry> entries_;
    bool built_ = false;
    bool rewardChecked_ = false;
    std::string lastRefusal_;
    int lastCoinsReward_ = 0;
    float contentHeight_ = 0.0f;
};
