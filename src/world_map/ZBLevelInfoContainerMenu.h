#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/loc/LocalizedString.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/tween/TweenHandle.h"
#include "world_map/ZBMap3DItem.h"

namespace engine {
class Camera;
}
namespace engine::ui {
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

class ZBUIButton;
class ZB3DWorldMenuController;

// One spell card of the level panel: the spell's menu icon, with a lock while the player
// does not own the spell.
class ZBLevelInfoCardContainerMenu : public engine::Script {
    ZB_TYPE(ZBLevelInfoCardContainerMenu, engine::Script)
public:
    engine::Ref<engine::ui::Image> pawnIcon;
    engine::Ref<engine::GameObject> lockObject;
    engine::Ref<engine::GameObject> emptyLabel;  // says so on the card of a level that needs no spell

    void Fields(engine::FieldVisitor& v) override;

    // An empty sprite name hides the icon: the card of a level that asks for no spell.
    void Init(const std::string& sprite, bool isLocked);
};

// How the panel names and colours one LevelDifficult value (Hard 0, Mid 1, Easy 2).
struct ZBLevelDifficultArt {
    engine::loc::LocalizedString difficultLocalize;
    engine::Color difficultColor = engine::Color::white;

    void Fields(engine::FieldVisitor& v);
};

// The panel that floats beside a level button while the map camera rests on it: the level's
// name and number, its stars, its difficulty, one card per spell it asks for, and Play; or,
// for a level the player cannot play yet, the locked variant with the reason and no Play. The
// camera opens it through the map, the menu ticks it while it shows and closes it with the
// other info panels. It reads the profile and never writes it.
class ZBLevelInfoContainerMenu : public engine::Script {
    ZB_TYPE(ZBLevelInfoContainerMenu, engine::Script)
public:
    engine::Ref<engine::ui::RectTransform> rectTransform;  // the panel's own; its anchors a point
    engine::Ref<engine::GameObject> container;             // the content, hidden until shown
    engine::Ref<engine::ui::Canvas> parentCanvas;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    float timeToShowPanel = 0.2f;  // seconds of the fade-in
    // The map's lens; taken from the map's camera (else the main camera) when missing.
    engine::Ref<engine::Camera> cam;
    engine::Ref<ZB3DWorldMenuController> world;  // Play hands the level over through it
    engine::Ref<ZBMap3DLevel> currLevel;
    levelState oldLevelState = levelState::notAvailable;
    std::vector<engine::Ref<engine::GameObject>> starsOwned;
    engine::Ref<engine::GameObject> lockContainer;
    engine::Ref<engine::ui::Text> lockTittleText;
    engine::Ref<engine::ui::Text> lockText;
    engine::Ref<engine::ui::Text> difficultLockText;
    engine::Ref<engine::ui::Image> difficultLockImage;
    engine::Ref<engine::GameObject> normalContainer;
    engine::Ref<engine::ui::Text> normalTittleText;
    engine::Ref<engine::ui::Text> difficultNormalText;
    engine::Ref<engine::ui::Image> difficultNormalImage;
    engine::Ref<ZBUIButton> playButton;
    engine::Ref<engine::ui::Text> levelNumberText;
    std::vector<engine::Ref<ZBLevelInfoCardContainerMenu>> pawnCards;
    std::vector<ZBLevelDifficultArt> difficultArt;  // indexed by LevelDifficult
    // Canvas units from the button's point on the screen to the panel's pivot.
    engine::Vector2 screenOffset{0.0f, 0.0f};
    engine::loc::LocalizedString levelNumber{"Map", "LEVEL_NUMBER"};
    engine::loc::LocalizedString lockedBySpell{"MainMenu", "LEVEL_LOCKED_BY_SPELL"};
    engine::loc::LocalizedString lockedDefault{"Map", "LOCKED"};

    void Fields(engine::FieldVisitor& v) override;

    // Opens for the button, shown after delayToShow seconds (at once for 0). A button on an
    // island still locked opens nothing and leaves an open panel as it is.
    void Init(ZBMap3DLevel* level, float delayToShow);
    // Each frame while the panel's object is active: a show that waits counts down, a change of
    // the button's state redoes the variant, and Play hands the level over.
    void Tick(float deltaTime);
    void Hide();
    // Keeps the panel at its button's point on the screen.
    void Follow();

    bool IsShowing() const;     // the content shows
    bool IsLockedView() const;  // the locked variant shows

protected:
    void LateUpdate() override;

private:
    void Show();
    void CheckState();
    void FillCards(const ScriptableLevelData& level);
    // A spell the level asks for that the player lacks, or null.
    static const ZBSpells* MissingSpell(const ScriptableLevelData& level);
    std::string LockReason(const ZBMap3DLevel& button, const ScriptableLevelData& level, bool spellLocked) const;
    engine::Camera* Lens();

    float pendingDelay_ = -1.0f;  // seconds until the show; negative when none waits
    engine::tween::TweenHandle showTween_;
};
