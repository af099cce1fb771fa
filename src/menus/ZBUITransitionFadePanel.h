#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// The full-screen cover every scene change goes through: fades to opaque, changes the scene
// and fades out again. It also carries the status line and the message box of the start-up.
// One persistent instance, made from the resource "ZBUI_TransitionsScreen". Headless there
// is nothing to draw: the opacity is kept and timed all the same.
class ZBUITransitionFadePanel : public engine::Script {
    ZB_TYPE(ZBUITransitionFadePanel, engine::Script)
public:
    static constexpr std::string_view kResourceName = "ZBUI_TransitionsScreen";
    // A slow frame does not make the fade jump: at most this much time per frame counts.
    static constexpr float kMaxFadeStep = 1.0f / 30.0f;

    float fadeTime = 0.25f;  // seconds from transparent to opaque
    std::string logginLocalizedString;
    std::string startingLocalize;  // shown by the start-up while it waits; a text key (no localisation)

    bool isVisible = true;  // created opaque
    bool isFadingIn = false;
    bool isFadingOut = false;
    float amount = 1.0f;  // opacity, 0..1

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, fadeTime);
        ZB_FIELD(v, logginLocalizedString);
        ZB_FIELD(v, startingLocalize);
    }

    static ZBUITransitionFadePanel* Get();

    // Fades to opaque; ends at once on an opaque screen.
    engine::Routine FadeIn();
    // Fades to transparent over the next frames.
    void StartFadeOut();
    // From the start of a scene change until the new scene is loaded.
    bool IsTransitioningScene() const { return !newSceneToTransition_.empty(); }
    void SetStatus(const std::string& text) { status_ = text; }
    const std::string& status() const { return status_; }
    // Fades in, changes to the scene at that path and fades out. `gameplay` marks a change
    // into a level (no loading card yet).
    void StartFadeToScene(const std::string& path, bool gameplay);
    const std::string& sceneInTransition() const { return newSceneToTransition_; }

    // The message box over the screen (the start-up's "OFFLINE").
    void ShowMessage(const std::string& title, const std::string& text);
    void HideMessage();
    bool IsShowingMessage() const { return messageVisible_; }
    const std::string& messageTitle() const { return messageTitle_; }
    const std::string& messageText() const { return messageText_; }

    // Clamped to 0..1; reaching an end stops the fade that was heading there.
    void SetFadeAmount(float value);

protected:
    void Update() override;

private:
    engine::Routine FadeToScene(std::string path, bool gameplay);


    std::string status_;
    std::string newSceneToTransition_;
    bool messageVisible_ = false;
    std::string messageTitle_;
    std::string messageText_;
};
