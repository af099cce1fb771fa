#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "menus/MenusFwd.h"
#include "core/BoonsType.h"

class ZBBoon;
class ZBUIButtonSpell;

// How the boon panel sets up the buttons of one boon kind.
struct ZBBoonUiConfigPerType {
    BoonsType boonType = BoonsType::hint;
    bool useVisibilityBtn = false;  // the kind carries the hint-visibility toggle

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, boonType);
        ZB_FIELD(v, useVisibilityBtn);
    }
};

// One boon of the boon panel: its owned count, and whether it can be used now (inactive
// buttons are drawn in grey scale). The panel fills and polls it.
class ZBUIButtonBoon : public engine::Script,
                       public engine::ui::IBeginDragHandler,
                       public engine::ui::IDragHandler,
                       public engine::ui::IEndDragHandler,
                       public engine::ui::IDropHandler {
    ZB_TYPE(ZBUIButtonBoon, engine::Script)
public:
    engine::Ref<ZBUIButton> button;
    engine::Ref<engine::ui::Image> imgIcon;
    engine::Ref<engine::ui::Text> txtAmount;
    engine::Ref<engine::ui::Text> txtName;  // the boon's name over its icon, while boons have no icon art
    engine::Ref<engine::Material> matGrayscale;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> amountPanel;

    bool draggable = false;
    bool dragging = false;
    bool active = false;
    bool selected = false;
    engine::Vector3 startPosition;
    engine::Vector2 lastPosition;  // where the last drag ended, screen pixels

    BoonsType type = BoonsType::hint;
    std::string description;
    engine::Ref<engine::GameObject> lockImage;
    std::string ImageRef;
    bool isEmpty = true;
    ZBBoon* myBoon = nullptr;

    bool useVisibilityBtn = false;
    engine::Ref<engine::GameObject> visibilityBtnContainer;
    engine::Ref<ZBUIButton> visibilityBtn;  // its animator has the triggers "Active" and "Inactive"

    engine::Ref<ZBUIButtonSpell> droppedItem;

    void Fields(engine::FieldVisitor& v) override;

    void Init(const ZBBoonUiConfigPerType& config);
    void Fill(ZBBoon* boon, BoonsType boonType, int amount, bool canUseBoon, bool isDraggable);
    virtual void FillEmpty(bool isDraggable);
    // Polls its button; a click shows the visibility toggle of a kind that has one.
    bool CheckIfClicked();
    void OnPanelActiveStateChange(bool isActive, bool visibleBtnActive);
    virtual void SetBtnActive(bool isActive);
    void Toggle() { SetBtnActive(!active); }
    void ActiveTransparency(bool on);
    bool Select(bool isSelected) { return selected = isSelected; }
    bool isActive() const { return active; }
    // Ends a drag without recording where it ended.
    void ForceToEndDrag();

    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
    void OnDrop(engine::ui::PointerEventData& e) override;

protected:
    void OnApplicationFocus(bool focused) override;

private:
    void EndDrag();
};
