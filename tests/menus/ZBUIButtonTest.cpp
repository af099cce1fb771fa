/*
 * Checks the game's button on its own and then in a running game with sound and languages. OnClick
 * records a click, which CheckIfClicked hands out once and clears; it may also change the selected
 * state and play a sound. When a standard engine button sits on the same object, clicks arrive
 * through that one instead of the pointer handler. The first group of tests builds buttons by hand
 * or from JSON, the second uses the bundled data with a recording audio device.
 */
#include "menus/ZBUIButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/serialize/Json.h"
#include "engine/serialize/SceneLoader.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "engine/loc/Localization.h"
#include "support/AudioRig.h"
#include "support/EngineFixture.h"

namespace {

class ZBUIButtonTest : public zbtest::EngineFixture {
protected:
    // A button read from data the way a scene or template holds it.
    ZBUIButton* Read(const char* components, std::vector<std::string>& errors) {
        // The components array is wrapped in a minimal object, so a test only writes the part it
        // is about. Problems found while reading are collected in errors, which the caller checks.
        engine::ObjectTreeReader reader("button.json", errors);
        root_ = reader.ReadObject(engine::Json::parse(std::string(R"({"name": "Button", "components": )") +
                                                      components + "}"),
                                  "button");
        reader.Finish();
        return root_ ? root_->GetComponent<ZBUIButton>() : nullptr;
    }
    // Owns the object that was read, so the button returned by Read stays valid until the test
    // ends.
    std::unique_ptr<engine::GameObject> root_;
};

TEST_F(ZBUIButtonTest, TheStoredFieldsAreReadByTheirNames) {
    std::vector<std::string> errors;
    const ZBUIButton* button = Read(R"([{"type": "ZBUIButton", "buttonId": "pause", "hasSelectedState": true,
                                         "autoToogleSelectedState": true, "text": "Pause"}])",
                                    errors);
    // GoogleTest evaluates the streamed message only when the check fails, so front() is not
    // called on an empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->buttonId, "pause");
    EXPECT_TRUE(button->hasSelectedState);
    EXPECT_TRUE(button->autoToogleSelectedState);
    EXPECT_EQ(button->text, "Pause");
}

TEST_F(ZBUIButtonTest, OnlyAButtonWithASelectedStateIsSelectedAndAnAutoToggleOneAlternates) {
    // afterClicks lists the selected state expected after each click. With both flags set, three
    // clicks give true, false, true; without the toggle a second click leaves the button selected;
    // without a selected state nothing changes.
    const struct {
        bool hasSelectedState;
        bool autoToggle;
        std::vector<bool> afterClicks;
    } cases[] = {
        {false, false, {false, false}},
        {false, true, {false, false}},
        {true, false, {true, true}},
        {true, true, {true, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hasSelectedState << c.autoToggle);
        auto* button = engine::GameObject::Create("Button")->AddComponent<ZBUIButton>();
        button->hasSelectedState = c.hasSelectedState;
        button->autoToogleSelectedState = c.autoToggle;
        for (bool selected : c.afterClicks) {
            button->OnClick();
            // The click is reported in every row, whatever the selected state does, and polling
            // here clears it before the next click.
            EXPECT_TRUE(button->CheckIfClicked());
            EXPECT_EQ(button->isSelected, selected);
        }
        // The direct setter obeys the same rule as a click: a button without a selected state
        // stays unselected.
        button->SetSelected(true);
        EXPECT_EQ(button->isSelected, c.hasSelectedState);
    }
}

TEST_F(ZBUIButtonTest, AClickIsKeptUntilThePollAndANonInteractableButtonTakesNone) {
    auto* button = engine::GameObject::Create("Button")->AddComponent<ZBUIButton>();
    button->hasSelectedState = true;
    EXPECT_FALSE(button->CheckIfClicked());  // a first poll initialises it
    EXPECT_TRUE(button->initialized());
    button->OnClick();
    button->OnClick();
    EXPECT_TRUE(button->CheckIfClicked());  // two clicks between polls read as one
    EXPECT_FALSE(button->CheckIfClicked());

    // Both earlier clicks have been polled away by now, so a click reported after this could only
    // come from the disabled button.
    button->SetButtonInteractable(false);
    button->OnClick();
    EXPECT_FALSE(button->CheckIfClicked());
    EXPECT_TRUE(button->isSelected);  // from the first clicks, untouched since
}

TEST_F(ZBUIButtonTest, AClickBeforeTheFirstPollIsNotLostToTheLazyInit) {
    auto* button = engine::GameObject::Create("Button")->AddComponent<ZBUIButton>();
    button->hasSelectedState = true;  // OnClick selects, which initialises on the way
    button->OnClick();
    EXPECT_TRUE(button->CheckIfClicked());
}

// Init has to be repeatable: if each call added another listener to the standard button, one press
// would count more than once.
TEST_F(ZBUIButtonTest, AStandardButtonBesideItDeliversItsClicksOnceEvenAfterASecondInit) {
    engine::GameObject* go = engine::GameObject::Create("Button");
    auto* standard = go->AddComponent<engine::ui::Button>();
    auto* button = go->AddComponent<ZBUIButton>();
    // Found as soon as the component is added, before Init is called. The standard button was
    // added first, so it was there to be found.
    EXPECT_EQ(button->buttonComponent.Get(), standard);
    int clicks = 0;
    button->onClick.push_back([&clicks] { ++clicks; });
    button->Init();
    button->Init();
    standard->Press();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button->CheckIfClicked());

    // The pointer reaches the standard button; this one ignores it rather than count it twice.
    engine::ui::PointerEventData e;
    button->OnPointerClick(e);
    EXPECT_FALSE(button->CheckIfClicked());
    EXPECT_FALSE(e.used);

    // The setting is passed on to the standard button as well, since that is where the clicks come
    // in.
    button->SetButtonInteractable(false);
    EXPECT_FALSE(standard->interactable);
}

TEST_F(ZBUIButtonTest, AButtonInitialisedBeforeItsObjectWasEverActiveStillHearsItsStandardButton) {
    engine::GameObject* go = engine::GameObject::Create("Button");
    // Must come before the components are added; on an active object they would wake at once and
    // the case would not arise.
    go->SetActive(false);  // as a template's hidden button: no Awake yet
    auto* standard = go->AddComponent<engine::ui::Button>();
    auto* button = go->AddComponent<ZBUIButton>();
    button->Init();
    // Waking after Init must neither drop the link to the standard button nor be needed to create
    // it.
    go->SetActive(true);
    standard->Press();
    EXPECT_TRUE(button->CheckIfClicked());
}

TEST_F(ZBUIButtonTest, SelectionEventsFireOnlyOnAChangeAndTheCaptionReachesTheLabel) {
    engine::GameObject* go = engine::GameObject::Create("Button");
    auto* label = engine::GameObject::Create("Label", go->transform())->AddComponent<engine::ui::Text>();
    auto* button = go->AddComponent<ZBUIButton>();
    button->label = label;
    button->hasSelectedState = true;
    int selects = 0, deselects = 0;
    button->onSelect.AddListener([&selects](const engine::EventArg&) { ++selects; });
    button->onDeselect.AddListener([&deselects](const engine::EventArg&) { ++deselects; });
    // Four calls but two changes: false to true, then true to false. The repeated calls must fire
    // nothing.
    button->SetSelected(true);
    button->SetSelected(true);
    button->SetSelected(false);
    button->SetSelected(false);
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(deselects, 1);

    button->SetBtnText("Resume");
    EXPECT_EQ(label->text, "Resume");
}

TEST_F(ZBUIButtonTest, TheImageShowsTheSpriteOfItsStateWhenOneIsSet) {
    engine::GameObject* go = engine::GameObject::Create("Button");
    auto* image = go->AddComponent<engine::ui::Image>();
    image->spriteName = "Textures/Original.png";
    auto* button = go->AddComponent<ZBUIButton>();
    button->image = image;
    // Only the disabled sprite is set at first, so the first switch replaces the original picture.
    button->spriteDisabled = "Textures/Off.png";
    button->SetButtonInteractable(false);
    EXPECT_EQ(image->spriteName, "Textures/Off.png");
    button->SetButtonInteractable(true);  // no enabled sprite: the image keeps what it shows
    EXPECT_EQ(image->spriteName, "Textures/Off.png");
    button->spriteEnabled = "Textures/On.png";
    button->SetButtonInteractable(true);
    EXPECT_EQ(image->spriteName, "Textures/On.png");
}

}  // namespace

namespace {

// Buttons on the bundled data in a running game, heard through a recording device.
class ZBUIButtonInGame : public zbtest::AudioRig {
protected:
    // The selected language is global state, so it is put back for the tests that follow.
    void TearDown() override {
        engine::loc::Localization::SetSelectedLocale("en");
        AudioRig::TearDown();
    }
    static ZBUIButton* Button(bool withLabel = false) {
        engine::GameObject* go = engine::GameObject::Create("Button");
        auto* button = go->AddComponent<ZBUIButton>();
        if (withLabel) {
            engine::GameObject* label = engine::GameObject::Create("Label");
            label->transform()->SetParent(go->transform(), false);
            button->label = label->AddComponent<engine::ui::Text>();
        }
        return button;
    }
};

TEST_F(ZBUIButtonInGame, EveryClickSoundsTheSharedClickOnceWhileItPlaysAndAButtonsOwnSoundReplacesIt) {
    ZBUIButton* a = Button();
    ZBUIButton* b = Button();
    a->OnClick();
    // Fetched after the first click, whose request is already counted in it.
    ZBAudioController* shared = ZBUIButton::ClickSound();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->oneShotsRequested, 1);
    EXPECT_TRUE(shared->IsPlaying());
    b->OnClick();  // still sounding: one click, not two
    EXPECT_EQ(shared->oneShotsRequested, 1);
    // One second at most of the clip remains to be heard; after these frames it has ended, and the
    // device's peak shows that sound really reached the output.
    Frames(30);
    EXPECT_FALSE(shared->IsPlaying());
    EXPECT_GT(device_.Peak(), 0.0f);

    // Turned off with no click waiting: silent.
    b->CheckIfClicked();
    // Button b's earlier click was polled just above, so the click that follows meets a disabled
    // button with nothing pending.
    b->SetButtonInteractable(false);
    b->OnClick();
    EXPECT_EQ(shared->oneShotsRequested, 1);

    // The shared click has ended and would be free to sound again, so its count staying at 1 shows
    // that the button's own sound took its place.
    ZBAudioController* own = Controller("Own");
    a->soundOnClick = own;
    a->OnClick();
    EXPECT_EQ(own->oneShotsRequested, 1);
    EXPECT_EQ(shared->oneShotsRequested, 1);
    // One shared click for the whole game, across scenes.
    EXPECT_EQ(ZBUIButton::ClickSound(), shared);
}

TEST_F(ZBUIButtonInGame, ALocalizedCaptionFollowsTheLanguageUntilACaptionIsSetByHand) {
    ZBUIButton* button = Button(true);
    // A localized string ties the caption to the language: switching the locale updates the label
    // without another call to the button.
    button->SetBtnText(engine::loc::LocalizedString("Menus", "STARTING"));
    EXPECT_EQ(button->label->text, "Starting...");
    EXPECT_EQ(button->text, "Starting...");
    ASSERT_TRUE(engine::loc::Localization::SetSelectedLocale("es"));
    EXPECT_EQ(button->label->text, "Iniciando...");

    // The explicit std::string picks the plain-text overload. Going back to English would bring
    // "Starting..." back if the old tie were still there, so "Play" shows that it was cut.
    button->SetBtnText(std::string("Play"));
    ASSERT_TRUE(engine::loc::Localization::SetSelectedLocale("en"));
    EXPECT_EQ(button->label->text, "Play");

    // With arguments, as the code-made captions are.
    button->SetBtnText(engine::loc::LocalizedString("Energy", "FILL_WITH_GEMS"), {6});
    const std::string english = button->label->text;
    ASSERT_TRUE(engine::loc::Localization::SetSelectedLocale("es"));
    EXPECT_NE(button->label->text, english);
    // The argument has to survive the switch too: the text is formatted again in Spanish and must
    // still contain the 6.
    EXPECT_NE(button->label->text.find('6'), std::string::npos);
}

}  // namespace
