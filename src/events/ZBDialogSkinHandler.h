#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/serialize/TypeName.h"
#include "events/ZBDialogLineData.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine
namespace engine::loc {
class LocalizeStringEvent;
}
namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

class ZBDialogView;

// One look of the dialog text, chosen by the line's TextSkinTypes. The plain skin shows the
// text and places nothing; the description and character skins place the container.
class ZBDialogSkinHandler : public engine::Script {
    ZB_TYPE(ZBDialogSkinHandler, engine::Script)
public:
    engine::Ref<engine::ui::RectTransform> mainContainer;  // shown and hidden with the skin
    engine::Ref<engine::ui::RectTransform> textBubbleRTransform;
    TextSkinTypes type = TextSkinTypes::OnlyText;
    engine::Ref<engine::ui::Text> mainText;
    engine::Color bgButtonColor = engine::Color(0.0f, 0.0f, 0.0f, 0.5f);
    bool animate = true;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::loc::LocalizeStringEvent> localizeString;  // writes the text into mainText

    void Fields(engine::FieldVisitor& v) override;

    virtual void Show(ZBDialogView& view, const ZBDialogLineData& line);
    virtual void Hide();

protected:
    // Both widths to the bubble width, then the text's and the bubble's layouts now.
    void FitBubble(float width);
};

// A bubble with an optional tail, placed by the line's text type.
class ZBDialogDescriptionSkinHandler : public ZBDialogSkinHandler {
    ZB_TYPE(ZBDialogDescriptionSkinHandler, ZBDialogSkinHandler)
public:
    engine::Ref<engine::GameObject> bubbleTail;

    void Fields(engine::FieldVisitor& v) override;
    void Show(ZBDialogView& view, const ZBDialogLineData& line) override;
    // The bubble and the container rewrapped to a width (canvas units) where it stands; the HUD
    // narrows a screen line that fits nowhere clear at its own width.
    void FitWidth(ZBDialogView& view, float width);
};

// A character's portrait beside a bubble, always anchored on the screen.
class ZBDialogPetSkinHandler : public ZBDialogSkinHandler {
    ZB_TYPE(ZBDialogPetSkinHandler, ZBDialogSkinHandler)
public:
    std::string defaultSpriteIcon;  // texture name
    engine::Ref<engine::ui::Image> iconChatImage;
    engine::Ref<engine::ui::Image> petFade;
    engine::Vector2 petOriginalSize;  // not read
    engine::Vector2 petOriginalPosition;
    engine::Ref<engine::ui::RectTransform> txtBubbleBigContainerRTransform;
    engine::Vector2 txtBubbleOriginalPosition;

    void Fields(engine::FieldVisitor& v) override;
    void Show(ZBDialogView& view, const ZBDialogLineData& line) override;
    // The bubble and the container rewrapped to a width (canvas units) where it stands; the HUD
    // narrows a screen line that fits nowhere clear at its own width.
    void FitWidth(ZBDialogView& view, float width);
};
