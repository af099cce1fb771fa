/*
 * Plays dialog lines in a loaded level or the main menu and checks what the overlay shows, where
 * its parts stand and what closes it. Most tests fill in a line, activate the overlay object, call
 * ShowDialog and then read the view, the hand or the pointer, running frames only where input,
 * time or layout matters. EndedSecuence closes a line by hand and brings the borrowed parts back
 * to the overlay. One test drives lines through the events system instead, and the last one loads
 * a line asset and reads the errors it raises.
 */
#include "events/ZBDialogPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ZBAppContext.h"
#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/input/Input.h"
#include "engine/ui/UiQuery.h"
#include "events/ZBDialogIndicators.h"
#include "events/ZBDialogLine.h"
#include "events/ZBDialogSkinHandler.h"
#include "events/ZBDialogView.h"
#include "events/ZBEventSequence.h"
#include "events/ZBEventsSystem.h"
#include "core/ZBSceneManager.h"
#include "level/ZBWorldManager.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUiMenuController.h"
#include "pawns/ZBSpawner.h"
#include "pawns/ZBTargetVolume.h"
#include "presentation/camera/ZBCameraController.h"
#include "profile/ScriptableLevelData.h"
#include "support/EngineFixture.h"
#include "support/LevelFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Fields not set here keep the defaults of ZBDialogLineData, and some tests depend on them: a line
// given only DownFullScreen as its position is expected to show the character skin at index 2 of
// the view's list.
ZBDialogLineData Line(const char* entry, DialogTypes type = DialogTypes::Text) {
    ZBDialogLineData line;
    line.dialogType = type;
    line.localizedString = {"Tutorials", entry};
    return line;
}

// Tutorial1 played headless with the game's own overlay template: its HUD, board and camera
// are what the lines point at.
class Dialogs : public zbtest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        gm = Load("scenes/Levels/Tutorial1");
        ASSERT_NE(gm, nullptr);
        RunUntilSetUp(*gm);
        // The level's own tutorial lines are not these tests' lines.
        if (ZBEventsSystem* system = ZBEventsSystem::Existing()) system->runningSequences.clear();
        player = ZBDialogPlayer::Get(ZBAppContext::Current());
        player->EndedSecuence();
        ASSERT_NE(player, nullptr);
        view = player->view.Get();
        hand = player->handIndicator.Get();
        pointer = player->pointIndicator.Get();
        // A fatal failure in SetUp keeps the test body from running, so the tests use these
        // pointers without checking them again.
        ASSERT_TRUE(view && hand && pointer);
    }
    void TearDown() override {
        // A test that stops early at an assertion may leave its sequence running, although the
        // sequence was a local of the test body. The list is emptied before the base class takes
        // the level down.
        if (ZBEventsSystem* system = ZBEventsSystem::Existing()) system->runningSequences.clear();
        LevelFixture::TearDown();
    }

    // The skin whose container shows, or null.
    ZBDialogSkinHandler* ShownSkin() const {
        ZBDialogSkinHandler* shown = nullptr;
        // The check uses activeInHierarchy, so a skin that is switched on under a hidden view does
        // not count as shown.
        for (const auto& ref : view->textSkinsList)
            if (ZBDialogSkinHandler* skin = ref.Get(); skin && skin->mainContainer->gameObject()->activeInHierarchy()) {
                // An EXPECT is needed because a fatal assertion cannot be used in a function that
                // returns a value. If two skins show, the test fails but the search goes on and
                // the last one is returned.
                EXPECT_EQ(shown, nullptr) << "two skins show";
                shown = skin;
            }
        return shown;
    }
    std::string ShownText() const {
        const ZBDialogSkinHandler* skin = ShownSkin();
        // The marker text makes a missing skin readable in a failed comparison and keeps it apart
        // from a skin whose text is empty.
        return skin ? skin->mainText->text : std::string("<no skin>");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Application::RunFrame(kFrame);
    }
    // A press in the middle of the screen, as a finger would, then the frame that reads it.
    void Tap() {
        engine::ui::UiQuery::PressAt({540.0f, 960.0f});
        Frames(1);
    }

    ZBGameManager* gm = nullptr;
    ZBDialogPlayer* player = nullptr;
    ZBDialogView* view = nullptr;
    ZBDialogHandIndicator* hand = nullptr;
    ZBDialogPointerIndicator* pointer = nullptr;
};

// Covers the whole path: the events system starts the sequence, each step hands its line to the
// player, and a press ends the line so that the sequence moves to the next step.
TEST_F(Dialogs, ASequenceShowsItsLinesInOrderAndEachPressAdvancesIt) {
    ZBEventSequence sequence;
    sequence.secuenceName = "Talk";
    sequence.RebuildAnalyticsId();
    // Owns the steps, while the sequence gets only the raw pointer of each one. Moving a
    // unique_ptr into the vector leaves the step at the same address, so the pointers stay good as
    // long as this vector lives.
    std::vector<std::unique_ptr<ZBDialogLine>> steps;
    for (const char* entry : {"WELCOME", "SEND_PAWNS", "REACH_GOAL"}) {
        auto step = std::make_unique<ZBDialogLine>();
        // Read before the step is added to the vector, so the three steps get the orders 0, 1 and
        // 2.
        step->order = static_cast<int32_t>(steps.size());
        step->line = Line(entry);
        step->line.textSkin = TextSkinTypes::Description;
        sequence.actions.emplace_back(step.get());
        steps.push_back(std::move(step));
    }
    ZBEventsSystem::Of(ZBAppContext::Current())->Start(sequence);
    Frames(1);

    const std::vector<std::string> expected = {"Welcome, great one! Your people need you.",
                                               "Tap the ground to send your cavemen on their way.",
                                               "Bring enough of them to the goal to win."};
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_TRUE(player->isPlayingDialog) << i;
        // The test can read progress from its own sequence object because the events system
        // advances that object.
        EXPECT_EQ(sequence.runtimeInfo.actionIdx, static_cast<int>(i));
        EXPECT_TRUE(steps[i]->waitForEnd);
        EXPECT_EQ(ShownText(), expected[i]);
        Frames(5);  // a line waits for its press however long it shows
        EXPECT_EQ(sequence.runtimeInfo.actionIdx, static_cast<int>(i));
        Tap();
        // The tap's frame takes the press; this extra frame gives the sequence time to bring up
        // the next line, or to finish after the last one, before the next round checks.
        Frames(1);
    }
    EXPECT_TRUE(sequence.runtimeInfo.isDone);
    EXPECT_FALSE(player->isPlayingDialog);
    EXPECT_FALSE(player->gameObject()->activeSelf());  // the overlay is down until the next line
    EXPECT_FALSE(player->allScreenBtnCanvas->gameObject()->activeSelf());
}

TEST_F(Dialogs, EachLineShowsTheSkinOfItsKind) {
    // One row gives what the line asks for, the skin that must show, and the anchors and pivot
    // that the position must give the container. Here the asked and the shown skin are the same;
    // the world line in the next test is a case where they differ.
    struct Case {
        TextTypes textType;
        TextSkinTypes skin;
        TextPositions position;
        TextSkinTypes shown;
        Vector2 anchorMin, anchorMax, pivot;
    };
    const Case cases[] = {
        {TextTypes::UITextCanvasPosition,
         TextSkinTypes::OnlyText,
         TextPositions::Center,
         TextSkinTypes::OnlyText,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f}},
        {TextTypes::UITextCanvasPosition,
         TextSkinTypes::Description,
         TextPositions::RightTop,
         TextSkinTypes::Description,
         {1, 1},
         {1, 1},
         {1, 1}},
        {TextTypes::UITextCanvasPosition,
         TextSkinTypes::CharacterDialogDown,
         TextPositions::DownFullScreen,
         TextSkinTypes::CharacterDialogDown,
         {0, 0},
         {1, 0},
         {0, 0}},
        {TextTypes::UITextCanvasPosition,
         TextSkinTypes::CharacterDialogTop,
         TextPositions::TopFullScreen,
         TextSkinTypes::CharacterDialogTop,
         {0, 1},
         {1, 1},
         {0.5f, 1}},
    };
    // The rows share one player, so a row starts from whatever EndedSecuence left behind after the
    // row before it.
    for (const Case& c : cases) {
        ZBDialogLineData line = Line("WELCOME");
        line.textType = c.textType;
        line.textSkin = c.skin;
        line.txtPosition = c.position;
        line.txtPositionOffset = {-20.0f, -30.0f, 0.0f};
        player->gameObject()->SetActive(true);
        player->ShowDialog(line, ZBEventContext::Current());
        const ZBDialogSkinHandler* skin = ShownSkin();
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->type, c.shown);
        EXPECT_EQ(skin->mainText->text, "Welcome, great one! Your people need you.");
        EXPECT_EQ(skin->mainText->fontSize, player->uiDialogsFontSize);
        const engine::ui::RectTransform& container = *view->dialogContainer;
        EXPECT_EQ(container.anchorMin, c.anchorMin) << static_cast<int>(c.position);
        EXPECT_EQ(container.anchorMax, c.anchorMax);
        EXPECT_EQ(container.pivot, c.pivot);
        // For RightTop both anchors and the pivot are (1, 1), so the anchored position equals the
        // offset: (-20, -30) puts the bubble 20 units left of the top right corner and 30 below
        // it. The offset is set for the other rows too but is not checked there.
        if (c.skin == TextSkinTypes::Description) {
            EXPECT_EQ(container.anchoredPosition, Vector2(-20.0f, -30.0f));
        }
        // Only the character skins may keep the overlay up after the line.
        EXPECT_EQ(player->currentLineData->keepDialogObjectEnable, false);
        player->EndedSecuence();
    }
}

TEST_F(Dialogs, ACharacterSkinShowsItsDefaultPortraitAndAWorldLineAlwaysTheDescription) {
    // The test depends on the order of the skin list: entry 2 must be a pet skin, otherwise the
    // cast gives null and the assertion below stops the test.
    auto* pet = dynamic_cast<ZBDialogPetSkinHandler*>(view->textSkinsList[2].Get());
    ASSERT_NE(pet, nullptr);
    pet->defaultSpriteIcon = "Portraits/Elder.png";
    ZBDialogLineData line = Line("WELCOME");
    // No skin is named, so the line's default has to lead to the pet skin.
    line.txtPosition = TextPositions::DownFullScreen;
    player->gameObject()->SetActive(true);
    player->ShowDialog(line, ZBEventContext::Current());
    EXPECT_EQ(ShownSkin(), pet);
    EXPECT_EQ(pet->iconChatImage->spriteName, "Portraits/Elder.png");
    // The first showing had no icon of its own and fell back to the default portrait. This one
    // names an icon, which must win. It is shown over the running line, without an EndedSecuence
    // between the two.
    line.iconChat = "Portraits/Chief.png";
    player->ShowDialog(line, ZBEventContext::Current());
    EXPECT_EQ(pet->iconChatImage->spriteName, "Portraits/Chief.png");
    pet->iconChatImage->spriteName.clear();  // nothing draws headless; keep the missing files out of any draw

    ZBDialogLineData world = Line("REACH_GOAL");
    world.textType = TextTypes::WorldText;
    // Asks for a character skin that a world line must not get: both the shown skin and the
    // player's current line data have to say Description.
    world.textSkin = TextSkinTypes::CharacterDialogTop;
    world.fontSize = 80.0f;
    world.worldSpace = {4.0f, 2.0f, 6.0f};
    world.txtPositionOffset = {0.0f, 1.0f, 0.0f};
    player->ShowDialog(world, ZBEventContext::Current());
    const ZBDialogSkinHandler* skin = ShownSkin();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->type, TextSkinTypes::Description);
    EXPECT_EQ(player->currentLineData->textSkin, TextSkinTypes::Description);
    EXPECT_EQ(skin->mainText->fontSize, 80.0f);
    EXPECT_EQ(view->canvas->renderMode, engine::ui::RenderMode::WorldSpace);
    // World position plus offset: (4, 2, 6) + (0, 1, 0) = (4, 3, 6).
    EXPECT_EQ(view->transform()->position(), Vector3(4.0f, 3.0f, 6.0f));
    // At a scale of 0.01 the canvas of 1920 by 1080 units covers 19.2 by 10.8 units in the world.
    EXPECT_EQ(view->transform()->localScale(), Vector3::one * 0.01f);
    EXPECT_EQ(view->rTransform->sizeDelta, Vector2(1920.0f, 1080.0f));

    // The world line changed the canvas mode, the view's place and its size. Ending it must undo
    // all of these, or the next screen line would be laid out with world settings.
    player->EndedSecuence();
    EXPECT_FALSE(view->gameObject()->activeSelf());
    EXPECT_EQ(view->canvas->renderMode, engine::ui::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(view->transform()->parent(), player->transform());
    const engine::Rect r = view->dialogContainer->rect();
    EXPECT_EQ(Vector2(r.width, r.height), view->originalDialogSize);
}

TEST_F(Dialogs, TheHandFollowsItsTarget) {
    // On the goal, in the world.
    ZBTargetVolume* goal = ZBLevelContext::Current().GetFinalGoal();
    ASSERT_NE(goal, nullptr);
    ZBDialogLineData line = Line("REACH_GOAL", DialogTypes::TextAndHand);
    line.targetInfo.targetType = EventTargetTypes::Game_Goal;
    line.handOffsetFromTarget = {0.0f, 2.0f, 0.0f};
    line.handParentToTarget = true;
    player->gameObject()->SetActive(true);
    player->ShowDialog(line, ZBEventContext::Current());
    ASSERT_TRUE(hand->gameObject()->activeSelf());
    EXPECT_TRUE(hand->currIsWorldSpace);
    EXPECT_EQ(hand->gameObject()->layer, kDialogUiLayer);
    EXPECT_EQ(hand->transform()->position(), goal->transform()->position() + Vector3(0.0f, 2.0f, 0.0f));
    // No frame runs between moving the goal and reading the hand, so the hand can follow only
    // through being a child of the goal, not through a per-frame update.
    goal->transform()->SetPosition(goal->transform()->position() + Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(hand->transform()->position(), goal->transform()->position() + Vector3(0.0f, 2.0f, 0.0f));
    // Puts the goal back where the level had it before the line ends.
    goal->transform()->SetPosition(goal->transform()->position() - Vector3(1.0f, 0.0f, 0.0f));

    player->EndedSecuence();
    EXPECT_FALSE(hand->gameObject()->activeSelf());
    EXPECT_EQ(hand->transform()->parent(), player->transform());  // back on the overlay, not left on the goal
}

// Shows the same line twice and compares the hand's screen rectangles, so a placement that is
// right only after a first showing, or that shifts with each one, fails.
TEST_F(Dialogs, TheHandSitsInTheSamePlaceFromTheFirstShowingOn) {
    engine::LogCapture log;  // the hand says that its target is not there
    ZBDialogLineData line = Line("SEND_PAWNS", DialogTypes::Hand);
    line.targetInfo.targetType = EventTargetTypes::Map_Chest_SkipBtn;  // nothing there: the hand stays on the overlay
    engine::Rect first;
    for (int showing = 0; showing < 2; ++showing) {
        player->gameObject()->SetActive(true);
        player->ShowDialog(line, ZBEventContext::Current());
        Frames(1);
        const engine::Rect r = engine::ui::UiQuery::ScreenRectOf(hand->handIndicator.Get());
        // The first pass stores the rectangle and the second must match it exactly, without a
        // tolerance.
        if (showing == 0)
            first = r;
        else
            EXPECT_EQ(r, first);
        player->EndedSecuence();
    }
    // The fingertip, the middle of the hand's bottom edge, points at the middle of the screen.
    EXPECT_NEAR(first.x + first.width / 2, 540.0f, 0.5f);
    EXPECT_NEAR(first.y, 960.0f, 0.5f);
}

TEST_F(Dialogs, TheHandOnACardStandsAboveItAndItsFingertipTouchesIt) {
    ZBDialogLineData line = Line("SEND_PAWNS", DialogTypes::Hand);
    line.targetInfo.targetType = EventTargetTypes::Game_Ui_Spell;
    line.targetInfo.pawnType = ZBPawnType::PawnBomber;
    // Finds the card through the same target description that the line carries, so the test
    // measures the card the hand is meant to point at.
    const engine::Transform* card = ZBEventTargetInfo::GetTarget(line.targetInfo, ZBEventContext::Current());
    ASSERT_NE(card, nullptr);
    player->gameObject()->SetActive(true);
    player->ShowDialog(line, ZBEventContext::Current());
    Frames(2);
    const engine::Rect cardRect = engine::ui::UiQuery::ScreenRectOf(card->gameObject());
    const engine::Rect handRect = engine::ui::UiQuery::ScreenRectOf(hand->handIndicator.Get());
    // The result is optional, so it is checked before the test reads through it.
    const std::optional<Vector2> tip = player->HandScreenPoint();
    ASSERT_TRUE(tip.has_value());
    // The point a tap goes to is the fingertip, and it is on the card.
    EXPECT_NEAR(tip->x, handRect.x + handRect.width / 2, 0.5f);
    EXPECT_NEAR(tip->y, handRect.y, 0.5f);
    EXPECT_TRUE(cardRect.Contains(*tip)) << tip->x << ", " << tip->y;
    // The hand leaves the card's label, one line in its middle, clear.
    const engine::ui::Text* label = card->gameObject()->GetComponentInChildren<engine::ui::Text>();
    ASSERT_NE(label, nullptr);
    const engine::Rect labelRect = engine::ui::UiQuery::ScreenRectOf(label->gameObject());
    // The label's rectangle can be taller than its text, so the text's top is taken as the centre
    // plus half the font size. With a font size of 40, the hand's lower edge must be at least 20
    // above the centre.
    EXPECT_GE(handRect.y, labelRect.center().y + label->fontSize / 2.0f) << label->text;
    player->EndedSecuence();
}

TEST_F(Dialogs, TextAttachedToTheHandAtCenterTopSitsOnTopOfIt) {
    engine::LogCapture log;  // the hand says that its target is not there
    ZBDialogLineData line = Line("SEND_PAWNS", DialogTypes::TextAndHand);
    // As nothing is found for this target, the hand stays on the overlay, and the text can be
    // measured against a hand on the screen.
    line.targetInfo.targetType = EventTargetTypes::Map_Chest_SkipBtn;
    line.textType = TextTypes::AttachToPoint;
    line.txtTargetType = TextTargetTypes::AttachedToHand;
    line.txtPosition = TextPositions::CenterTop;
    line.textSkin = TextSkinTypes::Description;
    player->gameObject()->SetActive(true);
    player->ShowDialog(line, ZBEventContext::Current());
    Frames(1);
    const engine::Rect handRect = engine::ui::UiQuery::ScreenRectOf(hand->handIndicator.Get());
    const engine::Rect text = engine::ui::UiQuery::ScreenRectOf(view->dialogContainer->gameObject());
    // The text container itself moves under the hand, so ending the line has to return it to its
    // original parent, which the last check confirms.
    EXPECT_EQ(view->dialogContainer->transform()->parent(), hand->handRTransform->transform());
    EXPECT_NEAR(text.x + text.width / 2, handRect.x + handRect.width / 2, 0.5f);
    // Screen y grows upwards, so the text's y is its lower edge and must meet the hand's upper
    // edge, y plus height.
    EXPECT_NEAR(text.y, handRect.y + handRect.height, 0.5f);
    player->EndedSecuence();
    EXPECT_EQ(view->dialogContainer->transform()->parent(), view->dialogContainerOriginalParent->transform());
}

// Calls Tick directly and runs no frames, so only the steps given here move the clock: 0.25, 0.75,
// 1.5 and then 1.75 seconds in total.
TEST_F(Dialogs, TheDragHandRestsThenMovesAndRepeats) {
    ZBDialogLineData line = Line("SEND_PAWNS", DialogTypes::Hand);
    line.targetInfo.targetType = EventTargetTypes::Game_Goal;
    line.useDragHand = true;
    line.dragTargetInfo.targetType = EventTargetTypes::Game_pawnsSpawner;
    line.dragDuration = 1.5f;
    hand->dragDelay = 0.5f;
    player->gameObject()->SetActive(true);
    player->ShowDialog(line, ZBEventContext::Current());
    engine::Transform* graphic = hand->handIndicator->transform();
    const Vector3 start = hand->dragInitialPos;
    const Vector3 goal = ZBLevelContext::Current().GetFirstSpawnerForTeam(0)->transform()->position();
    // The two ends must differ, or the division below would be by zero and the movement would
    // prove nothing.
    ASSERT_NE(start, goal);
    hand->Tick(0.25f);
    EXPECT_EQ(graphic->position(), start);
    hand->Tick(0.5f);  // 0.75 s: on its way
    // The share of the distance covered so far: 0 means still at the start and 1 means already at
    // the goal.
    const float part = (graphic->position() - start).magnitude() / (goal - start).magnitude();
    EXPECT_GT(part, 0.0f);
    EXPECT_LT(part, 1.0f);
    // The 0.5 s rest counts within the 1.5 s duration: the hand is at the goal after 1.5 s in
    // total, not after 2.0 s.
    hand->Tick(0.75f);  // 1.5 s: the end of the cycle
    EXPECT_LT((graphic->position() - goal).magnitude(), 1e-3f);
    EXPECT_EQ(hand->dragDelayTimer, 0.0f);
    // This tick is shorter than the 0.5 s rest, so the hand must be waiting at the start again and
    // not yet moving.
    hand->Tick(0.25f);  // back at the start for the next one
    EXPECT_EQ(graphic->position(), start);
    player->EndedSecuence();
}

TEST_F(Dialogs, AScreenHandDraggingToTheBoardAimsAtTheLevelCamerasPixel) {
    engine::LogCapture log;  // the hand says that its target is not there
    ZBDialogLineData line = Line("SEND_PAWNS", DialogTypes::Hand);
    line.targetInfo.targetType = EventTargetTypes::Map_Chest_SkipBtn;  // on the screen
    line.useDragHand = true;
    line.dragTargetInfo.targetType = EventTargetTypes::Game_pawnsSpawner;
    player->gameObject()->SetActive(true);
    player->ShowDialog(line, ZBEventContext::Current());
    ASSERT_FALSE(hand->currIsWorldSpace);
    // The mixed case: the hand lives on the screen but its drag ends at an object in the world, so
    // the goal has to be projected to a pixel first.
    ASSERT_TRUE(hand->dragTargetIsWorldSpace);
    const engine::Camera* camera = gm->gameCamera->cam.Get();
    ASSERT_NE(camera, nullptr);
    const Vector3 p =
        camera->WorldToScreenPoint(ZBLevelContext::Current().GetFirstSpawnerForTeam(0)->transform()->position());
    // Only x and y come from the projection; z is a fixed 100 in place of the projected value.
    EXPECT_EQ(hand->DragGoal(), Vector3(p.x, p.y, 100.0f));
    player->EndedSecuence();
}

TEST_F(Dialogs, ACharacterLineThatKeepsItsObjectLeavesTheOverlayUp) {
    ZBDialogLineData line = Line("WELCOME");
    line.txtPosition = TextPositions::DownFullScreen;
    line.keepDialogObjectEnable = true;
    player->gameObject()->SetActive(true);
    player->ShowDialog(line, ZBEventContext::Current());
    Tap();
    // The line is over although its overlay, view and text stay up, so an active overlay object
    // does not mean that a line is playing. Use isPlayingDialog for that.
    EXPECT_FALSE(player->isPlayingDialog);
    EXPECT_TRUE(player->gameObject()->activeSelf());
    EXPECT_TRUE(view->gameObject()->activeSelf());
    EXPECT_EQ(ShownText(), "Welcome, great one! Your people need you.");
}

TEST_F(Dialogs, APointerInTheWorldLiesOnTheDefaultLayer) {
    ZBDialogLineData line = Line("REACH_GOAL", DialogTypes::TextAndPointer);
    line.targetInfo.targetType = EventTargetTypes::Game_Goal;
    line.pointerOffsetFromTarget = {0.0f, 3.0f, 0.0f};
    player->gameObject()->SetActive(true);
    player->ShowDialog(line, ZBEventContext::Current());
    ASSERT_TRUE(pointer->gameObject()->activeSelf());
    EXPECT_FALSE(hand->gameObject()->activeSelf());
    EXPECT_TRUE(pointer->currIsWorldSpace);
    // The layer depends on the indicator: on the same goal the hand is expected on kDialogUiLayer,
    // the pointer on the default one.
    EXPECT_EQ(pointer->gameObject()->layer, kDialogDefaultLayer);
    // The offset is added to the goal's position: the pointer's graphic sits 3 units above it.
    EXPECT_EQ(pointer->pointerIndicator->transform()->position(),
              ZBLevelContext::Current().GetFinalGoal()->transform()->position() + Vector3(0.0f, 3.0f, 0.0f));
    player->EndedSecuence();
    EXPECT_FALSE(pointer->gameObject()->activeSelf());
    EXPECT_EQ(pointer->transform()->parent(), player->transform());
}

TEST_F(Dialogs, ALineWithAnEndConditionIgnoresPressesUntilItHolds) {
    // The condition keeps a pointer to this local, so it has to live for as long as the line is
    // being checked.
    ScriptableLevelData unplayed;
    unplayed.levelId = "Unplayed";
    ZBDialogLineData line = Line("WELCOME");
    ZBCondition unlocked;
    unlocked.connectedLevel = &unplayed;  // an unplayed level is not unlocked
    line.endDialogCondition.conditions.push_back(unlocked);
    player->gameObject()->SetActive(true);
    player->ShowDialog(line, ZBEventContext::Current());
    Tap();
    Frames(2);
    EXPECT_TRUE(player->isPlayingDialog);
    EXPECT_TRUE(player->wasPressed);  // kept for a ClickOnDialog condition
    // Inverting the condition makes it hold. The change goes into currentLineData because that is
    // the line the player evaluates.
    player->currentLineData->endDialogCondition.conditions[0].inverse = true;
    // No second tap is sent: one frame with the condition holding is enough to close the line, and
    // closing it also clears the stored press.
    Frames(1);
    EXPECT_FALSE(player->isPlayingDialog);
    EXPECT_FALSE(player->wasPressed);
}

// A passing hint: it lets presses through to the game, and goes by itself or at the first press.
TEST_F(Dialogs, APassingLineGoesByItselfOrAtThePressItLetsThrough) {
    ZBDialogLineData line = Line("WELCOME");
    line.dontCatchClicks = true;
    line.closeAfterSeconds = 1.0f;
    player->gameObject()->SetActive(true);
    player->ShowDialog(line, ZBEventContext::Current());
    Frames(24);  // 0.8 s
    EXPECT_TRUE(player->isPlayingDialog);
    EXPECT_FALSE(player->WaitsForPress());
    // Brings the total to 36 frames, or 1.2 s, which is past the 1 s limit.
    Frames(12);
    EXPECT_FALSE(player->isPlayingDialog);

    player->gameObject()->SetActive(true);
    player->ShowDialog(line, ZBEventContext::Current());
    Frames(2);
    ASSERT_TRUE(player->isPlayingDialog);
    // Sends raw pointer input at the start of the frame instead of using Tap. A line that does not
    // catch clicks has its full-screen button switched off, so a press on the UI does not reach
    // it.
    engine::Application::SetFrameStartHook([] { engine::Input::PointerDown({540.0f, 960.0f}); });
    Frames(1);
    // The hook is removed so that later frames do not press again, and the pointer is released so
    // that it is not left held down.
    engine::Application::SetFrameStartHook(nullptr);
    engine::Input::PointerUp({540.0f, 960.0f});
    EXPECT_FALSE(player->isPlayingDialog);
}

TEST_F(Dialogs, ASceneChangeClearsTheLineButItGoesOnWaitingForItsPress) {
    ZBDialogLineData line = Line("REACH_GOAL", DialogTypes::TextAndHand);
    line.targetInfo.targetType = EventTargetTypes::Game_Goal;
    line.handParentToTarget = true;  // on a level object that the load destroys
    player->gameObject()->SetActive(true);
    player->ShowDialog(line, ZBEventContext::Current());
    ASSERT_TRUE(hand->gameObject()->activeSelf());
    // Has to exist before the transition starts in order to catch the message logged while the
    // scene changes.
    engine::LogCapture log;
    ZBSceneManager::StartSceneTransition("scenes/Levels/Test");
    Frames(1);
    EXPECT_TRUE(log.Contains("[ZBDialogPlayer] Cleared dialog because of scene changing"));
    ASSERT_EQ(ZBDialogPlayer::Instance(), player);
    ASSERT_EQ(player->handIndicator.Get(), hand);  // the hand was taken off the goal first
    EXPECT_FALSE(hand->gameObject()->activeSelf());
    EXPECT_FALSE(view->gameObject()->activeSelf());
    // Clearing takes the line off the screen but does not end it, so whatever waits for it goes on
    // waiting until the tap below.
    EXPECT_TRUE(player->isPlayingDialog);
    Tap();
    EXPECT_FALSE(player->isPlayingDialog);
}

TEST_F(Dialogs, ADontCatchClicksLineTakesNoPress) {
    ZBDialogLineData line = Line("WELCOME");
    line.dontCatchClicks = true;
    player->gameObject()->SetActive(true);
    player->ShowDialog(line, ZBEventContext::Current());
    // With this canvas off nothing of the dialog covers the screen, so the tap below leaves the
    // line playing and the test has to end it by hand.
    EXPECT_FALSE(player->allScreenBtnCanvas->gameObject()->activeSelf());
    Tap();
    EXPECT_TRUE(player->isPlayingDialog);
    player->EndedSecuence();
}

// The main menu, with the game's own overlay: a hand on a sub-menu button lives on the screen.
class DialogsInMenu : public zbtest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        Load("scenes/MainMenu");
        // Waits for the menu controller for at most 300 frames, 10 s of game time. Instance is
        // tested first because it may still be null while the scene comes up.
        for (int i = 0; i < 300 && !(ZBUiMenuController::Instance && ZBUiMenuController::Instance->initialized); ++i)
            engine::Application::RunFrame(kFrame);
        ASSERT_TRUE(ZBUiMenuController::Instance && ZBUiMenuController::Instance->initialized);
        player = ZBDialogPlayer::Get(ZBAppContext::Current());
        ASSERT_NE(player, nullptr);
    }
    ZBDialogPlayer* player = nullptr;
};

TEST_F(DialogsInMenu, AHandOnASubMenuButtonRidesOnItOnTheScreen) {
    // The line below names sub-menu type 2, and the test takes the button at index 2 as its
    // target, so the two numbers have to stay in step.
    ZBUIButton* shop = ZBUiMenuController::Instance->subMenus[2].button.Get();
    ASSERT_NE(shop, nullptr);
    ZBDialogHandIndicator* hand = player->handIndicator.Get();
    ZBDialogLineData line = Line("WELCOME", DialogTypes::TextAndHand);
    line.targetInfo.targetType = EventTargetTypes::Menu_SubMenu;
    line.targetInfo.subMenuType = 2;
    line.handParentToTarget = true;
    line.handOffsetFromTarget = {10.0f, 20.0f, 0.0f};
    player->gameObject()->SetActive(true);
    player->ShowDialog(line, ZBEventContext::Current());
    EXPECT_FALSE(hand->currIsWorldSpace);
    EXPECT_EQ(hand->transform()->parent(), shop->transform());
    EXPECT_EQ(hand->canvas->sortingOrder, 15);
    EXPECT_FALSE(hand->canvas->GetComponent<engine::ui::CanvasScaler>()->enabled());

    auto* button = shop->GetComponent<engine::ui::RectTransform>();
    // Measures the hand's corner relative to the button's corner. The forced canvas update makes
    // both rectangles current without running a frame.
    auto fromButton = [&] {
        engine::ui::Canvas::ForceUpdateCanvases();
        const engine::Rect h = hand->rTransform->screenRect();
        const engine::Rect b = button->screenRect();
        return Vector2(h.x - b.x, h.y - b.y);
    };
    const Vector2 offset = fromButton();
    button->anchoredPosition += Vector2(-120.0f, 60.0f);
    // Compares the distance before and after the button moves by (-120, 60). It shows that the
    // hand rides along, not that its starting place is right.
    EXPECT_EQ(fromButton(), offset);
    player->EndedSecuence();
    EXPECT_EQ(hand->transform()->parent(), player->transform());
}

// Takes its data from the events fixture folder, which holds the faulty line asset loaded below.
class DialogLineData : public zbtest::EngineFixture {
protected:
    DialogLineData() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/events") {}
};

TEST_F(DialogLineData, ALineNamingNoTargetIsRefusedWithItsFileAndField) {
    engine::LogCapture log;
    // A bad target does not make the load fail: the line still comes back with its other fields
    // filled in, and the faults are reported through LoadErrors and the log.
    const ZBDialogLine* line = engine::Resources::Load<ZBDialogLine>("Events/Dialogs/PointsAtNothing");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->line.dialogType, DialogTypes::TextAndHand);
    EXPECT_EQ(line->Header(), "Tutorials/WELCOME");
    EXPECT_EQ(line->GetTypeName(), "ZBDialogLine");
    // Joins the errors into one string, so the searches do not depend on their order and a failure
    // prints the full list.
    std::string all;
    for (const std::string& e : engine::Resources::LoadErrors()) all += e + "\n";
    EXPECT_NE(
        all.find("Events/Dialogs/PointsAtNothing.asset.json: targetInfo.targetType: 57 names no event target kind"),
        std::string::npos)
        << all;
    EXPECT_NE(all.find("dragTargetInfo.targetSpell: a Game_Ui_Spell target names no spell"), std::string::npos) << all;
    // Exactly two errors are expected for the asset, one for the hand's target and one for the
    // drag target, so a fault reported twice also fails.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "PointsAtNothing.asset.json"), 2);
}

}  // namespace
