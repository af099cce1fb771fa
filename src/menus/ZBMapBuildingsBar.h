#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/loc/LocalizedString.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/Text.h"
#include "menus/ZBMapBuildingPanels.h"
#include "profile/ProfileFwd.h"
#include "world_map/ZBMapBuildingTap.h"

class UIStormCloudsMinigame;
class ZBUIBuildConfirmationPanel;
class ZBUIButton;

// The Map tab's row of the island's buildings until the 3D map draws them: one tile per
// building of the catalogue (statue, chest, barrier, bonus bridge) with its icon and state,
// and the info panel a tap opens, with the one action the building offers now (skip, claim,
// collect, upgrade, build, or the bridge's storm clouds). Everything it pays goes through the
// building rules; it only shows their answers.
class ZBMapBuildingsBar : public engine::Script {
    ZB_TYPE(ZBMapBuildingsBar, engine::Script)
public:
    static constexpr const char* kTemplateName = "UI/IslandBuildings";
    enum class Tile : int32_t { Statue = 0, Chest = 1, Barrier = 2, Bridge = 3 };

    engine::Ref<ZBUIButton> toggle;          // on the Map's header: shows and hides the sheet
    engine::Ref<engine::GameObject> sheet;   // the tiles, over the bottom of the level list
    engine::loc::LocalizedString toggleLabel{"Map", "BUILDINGS"};
    std::vector<engine::Ref<ZBUIButton>> tiles;               // in Tile order
    std::vector<engine::Ref<engine::ui::Text>> tileCaptions;  // the state under each icon
    engine::Ref<engine::GameObject> infoPanel;
    engine::Ref<engine::ui::Text> infoTitle;
    engine::Ref<engine::ui::Text> infoBody;
    engine::Ref<ZBUIButton> infoAction;
    engine::Ref<ZBUIButton> infoClose;
    engine::Ref<UIStormCloudsMinigame> stormClouds;
    engine::Ref<ZBUIBuildConfirmationPanel> buildConfirmation;  // the menu's build popup
    std::vector<engine::loc::LocalizedString> tileNames;  // in Tile order

    int open = -1;  // the tile whose panel shows, or -1
    std::string lastMessage;  // what the last action answered, for the player and tests

    void Fields(engine::FieldVisitor& v) override;

    static ZBMapBuildingsBar* Create(engine::Transform* parent);
    void Init();
    void Tick(float deltaTime);

    // The building's view now, for the panel and tests.
    ZBMapPanelView ViewOf(Tile tile, ZBPlayerProfile& profile, int64_t now) const;
    void OnTapTile(Tile tile);
    // The map camera rests on the building: its panel opens after delay seconds (at once for
    // 0), the sheet shown under it. CloseInfo closes it and hides the sheet again when the
    // camera was what showed it.
    void OpenInfo(Tile tile, float delay);
    void CloseInfo();
    // A tap on the building itself, on its island: it has given its answer (a statue's
    // collection is paid); its panel opens over the map, or a built bridge's storm clouds.
    // tapped names the bridge the tap was on (the catalogue's first when null).
    void ShowBuilding(Tile tile, const ZBMapTap& tap, const ScriptableBonus3DMapData* tapped = nullptr);
    // Another bridge is under construction: the menu's generic panel gives the tapped bridge's
    // notice and offers to finish that other one with gems.
    bool OpenOtherBridgeNotice(const ScriptableBonus3DMapData& tapped);
    // Finishes whichever bridge is under construction with gems through the building rules;
    // short of gems the not-enough-gems panel opens and nothing changes.
    static ZBMapBuildings::Outcome FinishBuildingBridge();
    // The state under the tile's icon, which the island's label of the building shows too.
    std::string CaptionOf(Tile tile) const;
    void OnAction();
    void SetSheetShown(bool shown);
    bool SheetShown() const;

private:
    void Refresh();
    int pendingTile_ = -1;  // the tile whose panel waits to open for the camera
    float pendingDelay_ = 0.0f;
    bool sheetByCamera_ = false;
    // A statue's next level or a bridge, paid through the building rules once the popup is
    // confirmed; a locked statue's popup says why. False without a popup or a building.
    bool OpenBuildPopup(Tile tile, const ZBMapTap& tap);
    std::string Caption(const ZBMapPanelView& v) const;
    std::string Body(const ZBMapPanelView& v) const;
    std::string ActionCaption(const ZBMapPanelView& v) const;
};
