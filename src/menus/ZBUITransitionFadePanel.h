#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/loc/LocalizedString.h"
#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "core/ZBStatusScreen.h"
#include "menus/ZBUIMessageBox.h"

class ZBAppContext;

// The full-screen cover every scene change goes through: fades to opaque, changes the scene
// and stays opaque until the new scene asks it to fade out. It also carries the status line,
// the loading bar and the message box of the start-up. One persistent instance, made from the
// resource "ZBUI_TransitionsScreen". Headless there is nothing to draw: the opacity is kept and
// timed all the same.
class ZBUITransitionFadePanel : public engine::Script, public iZBStatusScreen {
    ZB_TYPE(ZBUITransitionFadePanel, engine::Script)
public:
    static constexpr std::string_view kResourceName = "ZBUI_TransitionsScreen";
    // A slow frame does not make the fade jump: at most this much time per frame counts.
    static constexpr float kMaxFadeStep = 1.0f / 30.0f;
    // The bar creeps to this share on its own and fills only when the first fade-out starts.
    static constexpr float kBarCreepLimit = 0.9f;

    engine::Ref<engine::ui::CanvasGroup> canvasgroup;  // its alpha is the opacity
    engine::Ref<engine::ui::Image> image;
    std::string spriteWhite;  // texture name of the plain cover
    engine::Ref<engine::GameObject> barContainer;
    engine::Ref<engine::ui::RectTransform> loadingFillBar;  // anchorMax.x is the fill
    engine::Color prepareColor = engine::Color::black;      // the cover of a change into a level
    engine::Color prepareColorToUse = engine::Color::black;
    float fadeTime = 0.25f;  // seconds from transparent to opaque
    float fadeSpeed = 4.0f;  // 1 / fadeTime
    bool isVisible = true;   // created opaque
    bool isFadingIn = false;
    bool isFadingOut = false;
    float amount = 1.0f;  // opacity, 0..1
    engine::Ref<engine::ui::Text> txtStatus;
    float timeToFillBar = 3.0f;
    float currentToFillBar = 0.0f;  // never reset: the bar plays once a run
    engine::loc::LocalizedString logginLocalizedString;
    engine::loc::LocalizedString startingLocalize;
    engine::Ref<ZBUIMessageBox> messageBox;
    // The card shown over the cover while a level loads: its number and name on a band in the
    // level's own colour (its transitionIn background; the template's colour without one).
    engine::Ref<engine::GameObject> levelCard;
    engine::Ref<engine::ui::Image> levelCardBand;
    engine::Ref<engine::ui::Text> levelCardCaption;
    engine::loc::LocalizedString levelCardCaptionString;  // with the level's number, from 1
    engine::Ref<engine::ui::Text> levelCardName;
    engine::Color levelCardColor{0.16f, 0.2f, 0.28f, 1.0f};

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, canvasgroup);
        ZB_FIELD(v, image);
        ZB_FIELD(v, spriteWhite);
        ZB_FIELD(v, barContainer);
        ZB_FIELD(v, loadingFillBar);
        ZB_FIELD(v, prepareColor);
        ZB_FIELD(v, fadeTime);
        ZB_FIELD(v, txtStatus);
        ZB_FIELD(v, timeToFillBar);
        ZB_FIELD(v, logginLocalizedString);
        ZB_FIELD(v, startingLocalize);
        ZB_FIELD(v, messageBox);
        ZB_FIELD(v, levelCard);
        ZB_FIELD(v, levelCardBand);
        ZB_FIELD(v, levelCardCaption);
        ZB_FIELD(v, levelCardCaptionString);
        ZB_FIELD(v, levelCardName);
        ZB_FIELD(v, levelCardColor);
    }

    // The one kept in the application's context the caller was handed, made on first use.
    static ZBUITransitionFadePanel* Of(ZBAppContext& app);

    // Logs and starts the change on that application's screen, tinted with prepareColor (or the
    // given colour). Ignored while a change is under way: two would load two scenes over each
    // other.
    static void StartFadeToScene(ZBAppContext& app, const std::string& scenePath, bool isGameplayScene);
    static void StartFadeToScene(ZBAppContext& app, const std::string& scenePath, bool isGameplayScene,
                                 engine::Color color);
    // From the start of a scene change until the new scene is loaded.
    static bool IsTransitioningScene(const ZBAppContext& app);
    const std::string& sceneInTransition() const { return newSceneToTransition_; }

    // Black cover without the bar, then FadeIn2. The level uses it before a restart.
    engine::Routine FadeIn();
    // Fades to opaque; ends at once on an opaque screen.
    engine::Routine FadeIn2();
    // Fades to transparent over the next frames.
    void StartFadeOut();
    void PrepareFadeInForGameplay();
    // The loading card for the level played in that scene; hidden for a scene that is no
    // listed level.
    void ShowLevelCard(const std::string& scenePath);
    void HideLevelCard();
    bool IsShowingLevelCard() const;
    // An empty sprite name shows the white cover.
    void SetFadeConfig(engine::Color color, const std::string& sprite);
    void SetFadeTime(float seconds);
    // Clamped to 0..1; reaching an end stops the fade that was heading there.
    void SetFadeAmount(float value);

    void SetStatus(const engine::loc::LocalizedString& localized);
    void SetStatus(const std::string& text);
    const std::string& status() const { return status_; }

    // The message box over the screen, run on this screen so it outlives scene loads.
    void ShowMessage(const std::string& title, const std::string& text, bool useConfirmBtn = true) override;
    // Stops the box's routine and hides it.
    void HideMessage() override;
    bool IsShowingMessage() const override;
    const std::string& messageTitle() const override;
    const std::string& messageText() const override;
    void ShowLoggingIn() override { SetStatus(logginLocalizedString); }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Routine FadeToScene(std::string scenePath, bool clearFadeImage, engine::Color color);
    void SetBar(float fill);
    void ShowCover(engine::Color color);

    std::string status_;
    std::string newSceneToTransition_;
    engine::RoutineHandle messageRoutine_;
};
