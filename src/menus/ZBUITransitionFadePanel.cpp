#include "menus/ZBUITransitionFadePanel.h"

#include <algorithm>

#include "core/ZBDebug.h"
#include "core/ZBUtils.h"
#include "engine/core/Log.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "level/ZBSceneManager.h"
#include "level/ZBAppContext.h"

ZB_REGISTER_COMPONENT(ZBUITransitionFadePanel);

ZBUITransitionFadePanel* ZBUITransitionFadePanel::Get() {
    return ZBUtils::GetInstance(ZBAppContext::Current().transitionFadePanel, kResourceName);
}

engine::Routine ZBUITransitionFadePanel::FadeIn() {
    if (amount >= 1.0f) {
        isFadingIn = false;
        co_return;
    }
    isFadingOut = false;
    isVisible = true;
    isFadingIn = true;
    while (isFadingIn) co_await engine::NextFrame{};
}

void ZBUITransitionFadePanel::StartFadeOut() {
    isFadingIn = false;
    isFadingOut = true;
}

void ZBUITransitionFadePanel::StartFadeToScene(const std::string& path, bool gameplay) {
    ZBDebug::New("ZBUITransitionFadePanel").Log("Starting transition to scene: " + path);
    StartRoutine(FadeToScene(path, gameplay));
}

engine::Routine ZBUITransitionFadePanel::FadeToScene(std::string path, bool /*gameplay*/) {
    ZBDebug::New("ZBUITransitionFadePanel").Log("Starting transition to new level");
    newSceneToTransition_ = path;
    isVisible = true;
    co_await FadeIn();
    co_await ZBSceneManager::StartSceneTransitionAndWait(path);
    newSceneToTransition_.clear();
    // The new scene has nothing to prepare yet; once scenes have controllers, they fade out
    // themselves when ready.
    StartFadeOut();
}

void ZBUITransitionFadePanel::ShowMessage(const std::string& title, const std::string& text) {
    messageVisible_ = true;
    messageTitle_ = title;
    messageText_ = text;
}

void ZBUITransitionFadePanel::HideMessage() {
    messageVisible_ = false;
    messageTitle_.clear();
    messageText_.clear();
}

void ZBUITransitionFadePanel::SetFadeAmount(float value) {
    amount = value;
    if (amount >= 1.0f) {
        amount = 1.0f;
        isFadingIn = false;
    } else if (amount <= 0.0f) {
        amount = 0.0f;
        isFadingOut = false;
        isVisible = false;
    }
}

void ZBUITransitionFadePanel::Update() {
    const float fadeSpeed = fadeTime > 0.0f ? 1.0f / fadeTime : 1.0f / kMaxFadeStep;
    // Real time: a paused game still fades.
    const float dt = std::min(engine::Time::UnscaledDeltaTime(), kMaxFadeStep);
    if (isFadingIn)
        SetFadeAmount(amount + dt * fadeSpeed);
    else if (isFadingOut)
        SetFadeAmount(amount - dt * fadeSpeed);
}
