/*
 * Builds the survey window from its template and drives it by polling: Tick reads the two buttons
 * and turns a click into CloseWindow or SendData. SendData ends in CloseWindow, so both ways out
 * set the profile's flag. The component's own object is made active, and showing or hiding works
 * on the inner window object alone.
 */
#include "menus/ZBUIChatWindow.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"
#include "profile/ZBPlayerProfile.h"
#include "services/analytics/ZBAnalytics.h"

ZB_REGISTER_COMPONENT(ZBUIChatWindow);

void ZBUIChatWindow::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, closeButton);
    ZB_FIELD(v, sendButton);
    ZB_FIELD(v, playerAnswerInputField);
    ZB_FIELD(v, flyEnvelope);
    ZB_FIELD(v, window);
}

ZBUIChatWindow* ZBUIChatWindow::Create(engine::Transform* parent) {
    const engine::GameObject* source = engine::Resources::LoadTemplate(kTemplateName);
    const ZBUIChatWindow* model = source ? source->GetComponent<ZBUIChatWindow>() : nullptr;
    if (!model) {
        engine::Log::Error("ZBUIChatWindow: the resource \"" + std::string(kTemplateName) +
                           "\" has no ZBUIChatWindow");
        return nullptr;
    }
    ZBUIChatWindow* made = engine::Instantiate(*model, parent);
    if (!made) return nullptr;
    made->gameObject()->SetActive(true);
    // Init wires a button even if it has had no Awake yet and drops a click it holds, so Tick
    // starts from a clean poll.
    for (const engine::Ref<ZBUIButton>& b : {made->closeButton, made->sendButton})
        if (ZBUIButton* button = b.Get()) button->Init();
    if (engine::GameObject* w = made->window.Get()) w->SetActive(false);
    return made;
}

void ZBUIChatWindow::Init() {
    // OpenWindow comes through here, so an answer left from an earlier opening is cleared first.
    if (engine::ui::InputField* field = playerAnswerInputField.Get()) field->SetTextWithoutNotify("");
    if (ZBUIFlyEnvelope* envelope = flyEnvelope.Get()) envelope->Init();
}

void ZBUIChatWindow::OpenWindow() {
    Init();
    if (engine::GameObject* w = window.Get()) w->SetActive(true);
}

void ZBUIChatWindow::CloseWindow() {
    if (ZBPlayerProfile* profile = ZBPlayerProfile::TryGet()) profile->sourveyAlreadySent = true;
    if (engine::GameObject* w = window.Get()) w->SetActive(false);
}

void ZBUIChatWindow::SendData() {
    if (ZBUIFlyEnvelope* envelope = flyEnvelope.Get()) envelope->SendMessage();
    const engine::ui::InputField* field = playerAnswerInputField.Get();
    // Without an input field an empty answer is still sent.
    ZBAnalytics::SendChatData(field ? std::string_view(field->text) : std::string_view());
    CloseWindow();
}

bool ZBUIChatWindow::IsShowing() const {
    const engine::GameObject* w = window.Get();
    return w && w->activeSelf();
}

void ZBUIChatWindow::Tick() {
    // CheckIfClicked clears the click it reports, so one press acts once.
    if (ZBUIButton* close = closeButton.Get(); close && close->CheckIfClicked()) CloseWindow();
    if (ZBUIButton* send = sendButton.Get(); send && send->CheckIfClicked()) SendData();
}
