#include "world_map/ZBMapLevelList.h"

#include "core/ZBDebug.h"
#include "engine/core/GameObject.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"
#include "engine/ui/RectTransform.h"
#include "core/ZBAppContext.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUITransitionFadePanel.h"
#include "profile/ScriptableActiveLevels.h"
#include "profile/ScriptableLevelData.h"

ZB_REGISTER_COMPONENT(ZBMapLevelList);

void ZBMapLevelList::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, levelButton);
    ZB_FIELD(v, content);
    ZB_FIELD(v, firstButtonY);
    ZB_FIELD(v, spacing);
    ZB_FIELD(v, buttonLabel);
}

void ZBMapLevelList::Build() {
    if (built_) return;
    built_ = true;
    const ZBUIButton* original = levelButton.Get();
    if (!original) {
        ZBDebug::New("ZBMapLevelList")
            .Error(gameObject()->name + ": levelButton: no button template to list the levels with");
        return;
    }
    const ScriptableActiveLevels* list = ScriptableActiveLevels::Get();
    if (!list) return;  // Get has logged the missing resource
    engine::Transform* parent = content ? content->transform() : transform();
    float y = firstButtonY;
    int place = 0;
    for (const engine::Ref<ScriptableLevelData>& ref : list->levels) {
        ScriptableLevelData* level = ref.Get();
        if (!level) continue;
        ZBUIButton* button = engine::Instantiate(*original, parent);
        if (!button) continue;
        ++place;
        button->gameObject()->name = "Level " + level->levelId;
        button->buttonId = level->levelId;
        button->SetBtnText(buttonLabel.GetLocalizedString(place, level->lvlName));
        if (engine::ui::RectTransform* rect = button->GetComponent<engine::ui::RectTransform>()) {
            rect->anchoredPosition.y = y;
            y -= rect->sizeDelta.y + spacing;
        }
        button->Init();
        entries_.push_back({button, level});
    }
}

void ZBMapLevelList::PanelTick(float /*deltaTime*/) {
    for (const Entry& entry : entries_) {
        ZBUIButton* button = entry.button.Get();
        if (!button || !button->CheckIfClicked()) continue;
        if (const ScriptableLevelData* level = entry.level.Get()) StartLevel(*level);
        return;  // one level a frame: the fade refuses a second anyway
    }
}

void ZBMapLevelList::DropClicks() {
    for (const Entry& entry : entries_)
        if (ZBUIButton* button = entry.button.Get()) button->CheckIfClicked();
}

ZBUIButton* ZBMapLevelList::ButtonFor(const std::string& levelId) const {
    for (const Entry& entry : entries_)
        if (ZBUIButton* b = entry.button.Get(); b && b->buttonId == levelId) return b;
    return nullptr;
}

bool ZBMapLevelList::StartLevel(const ScriptableLevelData& level) {
    if (!level.sceneRef.IsSet()) {
        ZBDebug::New("ZBMapLevelList").Error("level '" + level.levelId + "': sceneRef: no scene to play it in");
        return false;
    }
    // As the world map does when the player chooses a level.
    ZBAppContext::Current().needToShowIntro = true;
    ZBUITransitionFadePanel::StartFadeToScene(level.sceneRef.scenePath, true);
    return true;
}
