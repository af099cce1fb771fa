#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/serialize/TypeName.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

// A fill bar with a number: the HUD's currency bars, the main menu's and the experience bar.
class ZBUIBarWithNumber : public engine::Script {
    ZB_TYPE(ZBUIBarWithNumber, engine::Script)
public:
    engine::Color color = engine::Color::white;  // the fill's colour in the level editor
    std::string icon;
    std::string format = "{0}";  // {0} the current value, {1} the maximum
    engine::Ref<engine::GameObject> objFull;
    engine::Ref<engine::ui::Text> txtAmount;
    engine::Ref<engine::ui::Image> fillImage;
    engine::Ref<engine::ui::RectTransform> fillRect;
    engine::Ref<engine::ui::Image> iconImage;
    // Written by the experience bar.
    engine::Ref<engine::ui::Text> txtLevel;
    engine::Ref<engine::ui::Text> txtCurrentLevel;
    engine::Ref<engine::ui::Text> txtNextLevel;
    engine::Ref<engine::ui::Text> txtPawnSelected;
    int lastCurrent = -1;  // the values last written to the text
    int lastMax = -1;

    void Fields(engine::FieldVisitor& v) override;

    // Called every frame: the text is rewritten only when a value changed. A maximum of 0
    // (or less than current) draws the bar full.
    void SetValues(int current, int maxAmount);
};
