#pragma once

#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/Widgets.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUIFlyEnvelope.h"

namespace engine {
class Transform;
}

// The one-question survey: the player types an answer and sends it, and an envelope flies to
// the chat button. Closing it, sent or not, marks the survey answered in the profile (saved with
// the next save). The main menu opens it from its chat button and ticks it while it shows.
class ZBUIChatWindow : public engine::Script {
    ZB_TYPE(ZBUIChatWindow, engine::Script)
public:
    static constexpr std::string_view kTemplateName = "UI/ChatWindow";

    engine::Ref<ZBUIButton> closeButton;
    engine::Ref<ZBUIButton> sendButton;
    engine::Ref<engine::ui::InputField> playerAnswerInputField;
    engine::Ref<ZBUIFlyEnvelope> flyEnvelope;
    // What shows and hides; the envelope lives outside it, so it can fly on after the close.
    engine::Ref<engine::GameObject> window;

    void Fields(engine::FieldVisitor& v) override;

    // Made from its template under parent, hidden; null, logged, without the template.
    static ZBUIChatWindow* Create(engine::Transform* parent);

    void Init();
    void OpenWindow();
    void CloseWindow();
    void SendData();
    bool IsShowing() const;
    void Tick();
};
