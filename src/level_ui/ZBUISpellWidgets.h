#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/loc/LocalizedString.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/MenusFwd.h"
#include "core/ZBPawnType.h"
#include "core/ZBTypeSpells.h"
#include "core/CurrencyTypes.h"

// Small widgets that live beside the spell bar. Nothing in the level flow calls them: scenes
// bind them, and screens that show costs use them.

// A cost bar: what the player has, and what would be left after a spend.
class ZBUISpellCostIndicator : public engine::Script {
    ZB_TYPE(ZBUISpellCostIndicator, engine::Script)
public:
    engine::Ref<engine::ui::RectTransform> rectCurrentAmount;
    engine::Ref<engine::ui::RectTransform> rectNextAmount;
    engine::Ref<engine::ui::Text> txtAmount;
    engine::Ref<engine::ui::Text> txtConsumed;
    CurrencyTypes currency = CurrencyTypes::NONE;
    engine::Ref<engine::ui::Image> imgIcon;

    void Fields(engine::FieldVisitor& v) override;

    // The consumed amount shows red when the spend would go below 0.
    void SetValues(int current, int next, int maxAmount);
};

// The "-N" popup of a spend, placed at a screen point.
class ZBUISpellSpendMana : public engine::Script {
    ZB_TYPE(ZBUISpellSpendMana, engine::Script)
public:
    engine::Ref<engine::ui::Image> currencyIcon;
    engine::Ref<engine::ui::Text> currencyText;
    engine::Ref<engine::ui::RectTransform> rectTransform;

    void Fields(engine::FieldVisitor& v) override;

    // x, y: screen pixels. NONE shows nothing.
    void Activate(float x, float y, int amount, CurrencyTypes currency);
    void Deactivate() { gameObject()->SetActive(false); }
};

// A draggable card that stands for one pawn kind.
class ZBUIButtonPawn : public engine::Script,
                       public engine::ui::IBeginDragHandler,
                       public engine::ui::IDragHandler,
                       public engine::ui::IEndDragHandler,
                       public engine::ui::IDropHandler {
    ZB_TYPE(ZBUIButtonPawn, engine::Script)
public:
    engine::Ref<ZBUIButton> button;
    std::string background;  // texture resource names
    std::string backgroundSelected;
    engine::Ref<engine::ui::Image> imgIcon;
    engine::Ref<engine::ui::Image> imgFrame;
    engine::Ref<engine::ui::Image> imgMana;
    engine::Ref<engine::ui::Text> txtLabel;
    engine::Ref<engine::ui::Text> valueTxtLabel;
    engine::Ref<engine::Material> matGrayscale;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::RectTransform> rectTransform;
    ZBPawnType pawnType = ZBPawnType::Invalid;
    bool draggable = false;
    bool dragging = false;
    bool active = false;
    bool selected = false;
    engine::Vector3 startPosition;
    engine::Ref<ZBUIButtonPawn> droppedItem;

    void Fields(engine::FieldVisitor& v) override;

    void Init();
    // A negative cost shows no value.
    void Fill(ZBPawnType type, const std::string& name, int manaCost, const std::string& sprite);
    bool Select(bool isSelected);
    void SetBtnActive(bool isActive);
    void Toggle() { active = !active; }

    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
    void OnDrop(engine::ui::PointerEventData& e) override;
};

// Data holders the scenes fill, with no behaviour of their own.
struct ZBUISpellInfo {
    std::string image;  // texture resource names
    std::string background;
    int amount = 0;

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, image);
        ZB_FIELD(v, background);
        ZB_FIELD(v, amount);
    }
};

struct ZBUICardData {
    engine::loc::LocalizedString nameLoc;
    ZBTypeSpells typeSpell = ZBTypeSpells::Bomber;

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, nameLoc);
        ZB_FIELD(v, typeSpell);
    }
};

class ZBUICardInfo : public engine::Script {
    ZB_TYPE(ZBUICardInfo, engine::Script)
public:
    engine::Ref<engine::GameObject> objectPattern;
    engine::Ref<engine::ui::Image> imaIcon;
    engine::Ref<engine::ui::Text> textScore;
    engine::Ref<engine::ui::Text> textScoreBonus;
    engine::Ref<engine::ui::Text> textName;
    engine::Ref<engine::Animator> anim;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, objectPattern);
        ZB_FIELD(v, imaIcon);
        ZB_FIELD(v, textScore);
        ZB_FIELD(v, textScoreBonus);
        ZB_FIELD(v, textName);
        ZB_FIELD(v, anim);
    }
};

class ZBUISpawnController : public engine::Script {
    ZB_TYPE(ZBUISpawnController, engine::Script)
public:
    engine::Ref<engine::ui::Canvas> canvas;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, canvas); }
};
