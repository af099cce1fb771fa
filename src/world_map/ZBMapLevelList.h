#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/loc/LocalizedString.h"
#include "engine/serialize/TypeName.h"
#include "menus/MenusFwd.h"
#include "menus/ZBUiPanel.h"
#include "profile/ProfileFwd.h"

namespace engine::ui {
class RectTransform;
}

// The main menu's Map until the world map is built: one button per level of the level list,
// top to bottom in list order; a click starts that level through the scene fade.
class ZBMapLevelList : public ZBUIPanelDelegate {
    ZB_TYPE(ZBMapLevelList, ZBUIPanelDelegate)
public:
    engine::Ref<ZBUIButton> levelButton;             // the template each level's button is made from
    engine::Ref<engine::ui::RectTransform> content;  // the buttons' parent; the list's own object when empty
    float firstButtonY = -40.0f;                     // from the content's top edge, in canvas units
    float spacing = 30.0f;
    // The button's caption, with the level's place in the list (from 1) and its name.
    engine::loc::LocalizedString buttonLabel{"MainMenu", "LEVEL_BUTTON"};

    struct Entry {
        engine::Ref<ZBUIButton> button;
        engine::Ref<ScriptableLevelData> level;
    };

    void Fields(engine::FieldVisitor& v) override;

    // A click kept from while the list was hidden or fading opens nothing later.
    void PanelShow() override {
        Build();
        DropClicks();
    }
    void PanelHide() override { DropClicks(); }
    void PanelTick(float deltaTime) override;

    // Makes the buttons once; later calls keep them.
    void Build();
    const std::vector<Entry>& entries() const { return entries_; }
    // The button of the level with that id, or null.
    ZBUIButton* ButtonFor(const std::string& levelId) const;
    // Fades into the level's scene; false, with an error naming the level, when it has none.
    static bool StartLevel(const ScriptableLevelData& level);

private:
    void DropClicks();

    std::vector<Entry> entries_;
    bool built_ = false;
};
