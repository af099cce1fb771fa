/*
 * Checks the controller that switches the main menu between its four sub menus. The fixture builds
 * the whole menu in code and leaves it open on Map; tests then call OpenSubMenu or press buttons,
 * and tick the menu to let clicks and fades take effect. One switch has to change many things in
 * step: the selected type, button states, panel targets, exclusive objects, delegate calls and the
 * map's input surface. The final test takes another way in and loads the controller from JSON, to
 * check which sub menu lists are accepted and how a wrong one is reported and repaired.
 */
#include "menus/ZBUiMenuController.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/serialize/SceneLoader.h"
#include "engine/ui/CanvasGroup.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUiPanel.h"
#include "support/EngineFixture.h"

namespace {

using Type = MainMenuSubMenuTypes;

// Counts calls only; the time passed to PanelTick is ignored, so a count equals the number of
// ticks received.
struct CountingDelegate : ZBUIPanelDelegate {
    int shown = 0;
    int hidden = 0;
    int ticks = 0;
    void PanelShow() override { ++shown; }
    void PanelHide() override { ++hidden; }
    void PanelTick(float) override { ++ticks; }
};

// A menu of four sub menus, each with a panel, a delegate on its own object (so the panel does
// not tell it too), a button with a selected state and an object shown only while selected.
class ZBUiMenuControllerTest : public zbtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        menu = engine::GameObject::Create("Menu")->AddComponent<ZBUiMenuController>();
        input = engine::GameObject::Create("MapInput");
        menu->imageInput = input;
        // The list must be full before the first OpenSubMenu, which walks it by index.
        menu->subMenus.resize(ZBUiMenuController::kSubMenuCount);
        for (int i = 0; i < ZBUiMenuController::kSubMenuCount; ++i) {
            MainMenuSubMenuDefinition& e = menu->subMenus[static_cast<size_t>(i)];
            // Entry i has the type with value i. The tests rely on this too when they use a type
            // as an index into the arrays below.
            e.submenuType = static_cast<Type>(i);
            engine::GameObject* panelGo = engine::GameObject::Create("Panel" + std::to_string(i));
            panelGo->AddComponent<engine::ui::CanvasGroup>();
            panels[i] = panelGo->AddComponent<ZBUiPanel>();
            // Despite its name this is the length of a full fade in seconds: 0.5 takes a panel
            // from 0 to 1 in half a second.
            panels[i]->fadeLerpSpeed = 0.5f;
            e.subMenuPanel = panels[i];
            delegates[i] = engine::GameObject::Create("Screen" + std::to_string(i))->AddComponent<CountingDelegate>();
            e.subMenuDelegate = delegates[i];
            buttons[i] = engine::GameObject::Create("Button" + std::to_string(i))->AddComponent<ZBUIButton>();
            buttons[i]->hasSelectedState = true;
            e.button = buttons[i];
            shown[i] = engine::GameObject::Create("Only" + std::to_string(i));
            e.objectsToEnable.push_back(shown[i]);
        }
        // As the opening leaves it.
        menu->selectedMenuType = Type::Collection;
        menu->OpenSubMenu(Type::Map);
        // Without this flag Tick would neither act on clicks nor tick the screens.
        menu->initialized = true;
    }
    // Checks everything a switch has to keep in agreement. For the panels it compares the target
    // and not the current level, because the level follows only with later ticks; it can thus be
    // called right after a switch.
    void ExpectSelected(Type type) {
        EXPECT_EQ(menu->selectedMenuType, type);
        for (int i = 0; i < ZBUiMenuController::kSubMenuCount; ++i) {
            SCOPED_TRACE(i);
            const bool chosen = i == static_cast<int>(type);
            EXPECT_EQ(buttons[i]->isSelected, chosen);
            EXPECT_EQ(shown[i]->activeSelf(), chosen);
            EXPECT_EQ(panels[i]->targetTransitionLevel, chosen ? 1.0f : 0.0f);
        }
        // Map is the only sub menu that leaves the input surface on.
        EXPECT_EQ(input->activeSelf(), type == Type::Map);
    }

    // The objects belong to the scene; these are plain pointers, set anew for each test and valid
    // until the scene is reset.
    ZBUiMenuController* menu = nullptr;
    engine::GameObject* input = nullptr;
    // One slot for each sub menu, indexed by its type. The loops run up to kSubMenuCount, so the
    // sizes here and that constant must agree.
    std::array<ZBUiPanel*, 4> panels{};
    std::array<CountingDelegate*, 4> delegates{};
    std::array<ZBUIButton*, 4> buttons{};
    std::array<engine::GameObject*, 4> shown{};
};

TEST_F(ZBUiMenuControllerTest, OpeningASubMenuClosesAndHidesEveryOther) {
    ExpectSelected(Type::Map);
    // This one call comes from the opening in SetUp.
    EXPECT_EQ(delegates[0]->shown, 1);

    menu->OpenSubMenu(Type::Collection);
    ExpectSelected(Type::Collection);
    EXPECT_EQ(delegates[0]->hidden, 1);
    EXPECT_EQ(delegates[1]->shown, 1);

    // Back on Map, the map is shown again and its input surface returns.
    menu->OpenSubMenu(Type::Map);
    ExpectSelected(Type::Map);
    // One from the opening in SetUp and one from coming back.
    EXPECT_EQ(delegates[0]->shown, 2);
}

// The menu's backdrop is listed by the three screens that are not the map; it hid the map only
// behind the last of them.
TEST_F(ZBUiMenuControllerTest, AnObjectSharedByScreensShowsOnEachOfThemAndHidesOnTheOthers) {
    engine::GameObject* backdrop = engine::GameObject::Create("Backdrop");
    for (int i = 1; i < ZBUiMenuController::kSubMenuCount; ++i)
        menu->subMenus[static_cast<size_t>(i)].objectsToEnable.push_back(backdrop);
    // The object stands in entries 1 to 3. If each entry in turn switched its own objects on or
    // off, then on Collection the entries for Shop and StarRoad would hide what Collection had
    // just shown. The route visits each screen, and goes to Shop again from Map.
    for (Type type : {Type::Collection, Type::Shop, Type::StarRoad, Type::Map, Type::Shop}) {
        SCOPED_TRACE(static_cast<int>(type));
        menu->OpenSubMenu(type);
        ExpectSelected(type);
        EXPECT_EQ(backdrop->activeSelf(), type != Type::Map);
    }
}

TEST_F(ZBUiMenuControllerTest, TheSelectedSubMenuOrALockedNavigationChangesNothing) {
    // The opening in SetUp has already called delegates, so the counts are compared with their
    // values now and not with zero.
    const int shownBefore = delegates[0]->shown, hiddenBefore = delegates[1]->hidden;
    // Navigation is still unlocked here, so this call is ignored only because Map is already
    // selected; the next one is ignored because of the lock.
    menu->OpenSubMenu(Type::Map);
    menu->lockSubMenusNavigation = true;
    menu->OpenSubMenu(Type::Shop);
    ExpectSelected(Type::Map);
    EXPECT_EQ(delegates[0]->shown, shownBefore);
    EXPECT_EQ(delegates[1]->hidden, hiddenBefore);
}

TEST_F(ZBUiMenuControllerTest, LocksLeaveTheSelectedButtonUsable) {
    // The general lock sets three flags and disables the buttons of the sub menus that are not
    // selected.
    menu->SetSubMenusNavigationLock(true);
    EXPECT_TRUE(menu->lockSubMenusNavigation && menu->lockCitySubMenusNavigation && menu->lockMapSubMenusNavigation);
    EXPECT_TRUE(buttons[0]->interactable);
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(buttons[i]->interactable) << i;

    // Unlocks again, so that the single locks below start from usable buttons.
    menu->SetSubMenusNavigationLock(false);
    // One sub menu: the selected one only when asked to change it, which for Map sets its lock.
    menu->SetSubMenuNavigationLock(Type::Map, true, false);
    EXPECT_TRUE(buttons[0]->interactable);
    // The last argument allows the selected sub menu to be changed as well: with false Map's
    // button stayed usable, with true it is disabled and the map's own flag is set.
    menu->SetSubMenuNavigationLock(Type::Map, true, true);
    EXPECT_FALSE(buttons[0]->interactable);
    EXPECT_TRUE(menu->lockMapSubMenusNavigation);
    // Shop is not selected, so it is locked even though the last argument is false.
    menu->SetSubMenuNavigationLock(Type::Shop, true, false);
    EXPECT_FALSE(buttons[2]->interactable);
}

TEST_F(ZBUiMenuControllerTest, TheShopTicksEveryFrameAndOnlyTheSelectedOtherwise) {
    menu->Tick(0.1f);
    menu->Tick(0.1f);
    EXPECT_EQ(delegates[0]->ticks, 2);
    // Type 2 is Shop. It gets one tick a frame without being selected, just like the selected Map.
    EXPECT_EQ(delegates[2]->ticks, 2);
    EXPECT_EQ(delegates[1]->ticks, 0);
    EXPECT_EQ(delegates[3]->ticks, 0);
    EXPECT_GT(panels[0]->transitionLevel, 0.0f);  // the selected panel fades in by the ticks
}

// Each sub menu left fades out although only the selected one and the Shop have their screens
// ticked; from the switch on it takes no input, and the chosen one fades in only once it has gone.
TEST_F(ZBUiMenuControllerTest, SwitchingLeavesOnlyTheChosenSubMenuDrawnAndTheOneBeforeTakesNoInput) {
    // Counts the panels being drawn. Inside this test the name hides the fixture's array of the
    // same name.
    auto shown = [this] {
        int n = 0;
        for (const ZBUiPanel* p : panels) n += p->isOpenAndVisible ? 1 : 0;
        return n;
    };
    const struct {
        const char* name;
        std::vector<Type> route;
        // A switch takes up to two fades of 0.5 seconds, one out and then one in. 1.2 seconds let
        // both end, while 0.1 makes the next switch fall in the middle of a fade.
        float secondsBetween;  // ticked after each switch
    } cases[] = {
        {"every tab in turn", {Type::Collection, Type::Shop, Type::StarRoad, Type::Map}, 1.2f},
        {"before the last fade ended", {Type::Collection, Type::StarRoad, Type::Shop, Type::Map}, 0.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before ended on Map, so opening it again would be ignored; another selection is
        // set to start each case with a full opening.
        menu->selectedMenuType = Type::Collection;
        menu->OpenSubMenu(Type::Map);
        menu->Tick(1.0f);
        for (Type next : c.route) {
            // Read before the switch, because OpenSubMenu overwrites the selection.
            const int before = static_cast<int>(menu->selectedMenuType);
            menu->OpenSubMenu(next);
            // No tick has passed since the switch: input has to stop with the call itself, in the
            // panel and in its canvas group, not at the end of the fade.
            EXPECT_FALSE(panels[before]->interactable);
            EXPECT_FALSE(panels[before]->canvasGroup->interactable);
            for (float t = 0.0f; t < c.secondsBetween; t += 0.05f) {
                menu->Tick(0.05f);
                // At most one and not exactly one, because there may be a moment when the old
                // panel has gone and the new one has not yet appeared.
                EXPECT_LE(shown(), 1);
            }
        }
        // Each tick is longer than a fade, so the two leave time for a panel to fade out and the
        // chosen one to fade in after it.
        menu->Tick(1.0f);
        menu->Tick(1.0f);
        for (int i = 0; i < ZBUiMenuController::kSubMenuCount; ++i) {
            SCOPED_TRACE(i);
            const bool chosen = i == static_cast<int>(c.route.back());
            EXPECT_EQ(panels[i]->isOpenAndVisible, chosen);
            EXPECT_EQ(panels[i]->canvasGroup->alpha, chosen ? 1.0f : 0.0f);
        }
    }
}

TEST_F(ZBUiMenuControllerTest, AClickOpensItsSubMenuAndTheStarRoadButtonTogglesBackToTheMap) {
    buttons[1]->OnClick();
    // A tick follows each click, giving the menu a frame to act on the press before the result is
    // checked.
    menu->Tick(0.1f);
    ExpectSelected(Type::Collection);

    ZBUIButton* starRoad = engine::GameObject::Create("StarRoadShortcut")->AddComponent<ZBUIButton>();
    // The shortcut belongs to no entry in subMenus. Its result depends on the selection: from
    // Collection it opens StarRoad, and from StarRoad it leads back to Map.
    menu->btnStarRoad.push_back(starRoad);
    starRoad->OnClick();
    menu->Tick(0.1f);
    ExpectSelected(Type::StarRoad);
    starRoad->OnClick();
    menu->Tick(0.1f);
    ExpectSelected(Type::Map);
}

TEST_F(ZBUiMenuControllerTest, BeforeTheOpeningHasEndedNoButtonActs) {
    // Takes back the last step of SetUp.
    menu->initialized = false;
    buttons[2]->OnClick();
    menu->Tick(0.1f);
    EXPECT_EQ(menu->selectedMenuType, Type::Map);
    EXPECT_EQ(panels[2]->targetTransitionLevel, 0.0f);
    // Shop's screen is otherwise ticked whatever is selected, so a count of 0 shows that the
    // ticking is held back too.
    EXPECT_EQ(delegates[2]->ticks, 0);
}

TEST_F(ZBUiMenuControllerTest, VisibilitySettersDriveTheirGroups) {
    auto* group = engine::GameObject::Create("ShopGroup")->AddComponent<engine::ui::CanvasGroup>();
    menu->shopBtnCanvasGroup = group;
    menu->SetVisibleShopBtn(false);
    EXPECT_EQ(group->alpha, 0.0f);
    // The flags are joined with "or", so all three must be off; below they are joined with "and",
    // so all three must be on.
    EXPECT_FALSE(group->interactable || group->blocksRaycasts || group->ignoreParentGroups);
    menu->SetVisibleShopBtn(true);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->interactable && group->blocksRaycasts && group->ignoreParentGroups);
}

TEST_F(ZBUiMenuControllerTest, TheInstanceReadsNullOnceItsSceneIsGone) {
    EXPECT_EQ(ZBUiMenuController::Instance.Get(), menu);
    engine::SceneManager::Reset();
    // The controller has been destroyed with its scene, so the fixture's own pointer must not be
    // followed any more; only the shared reference may be asked.
    EXPECT_EQ(ZBUiMenuController::Instance.Get(), nullptr);
}

// OpenSubMenu walks four entries by index, so the list is held to Map, Collection, Shop and
// StarRoad in that order, and named as the editor names them.
TEST(ZBUiMenuControllerData, TheSubMenuListMustHoldTheFourTypesInOrder) {
    // A correct list, one that is an entry short, and one with two entries swapped. The swap gives
    // two errors, since entries 1 and 2 are both wrong for their places.
    const struct {
        const char* subMenus;
        std::vector<std::string> errors;
    } cases[] = {
        {R"([{"submenuType": 0}, {"submenuType": 1}, {"submenuType": 2}, {"submenuType": 3}])", {}},
        {R"([{"submenuType": 0}, {"submenuType": 1}, {"submenuType": 2}])",
         {"menu.scene.json: objects[0].components[0].subMenus: needs exactly 4 entries (Map, Collection, Shop, "
          "StarRoad), got 3"}},
        {R"([{"submenuType": 0}, {"submenuType": 2}, {"submenuType": 1}, {"submenuType": 3}])",
         {"menu.scene.json: objects[0].components[0].subMenus[1].submenuType: entry 1 must be of type Collection (1)",
          "menu.scene.json: objects[0].components[0].subMenus[2].submenuType: entry 2 must be of type Shop (2)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subMenus);
        // This test has no fixture, so it clears the scene itself before each case and once more
        // at the end.
        engine::SceneManager::Reset();
        std::vector<std::string> errors;
        // The reader adds its messages to this vector, which is compared only after Finish.
        engine::ObjectTreeReader reader("menu.scene.json", errors);
        auto go = reader.ReadObject(engine::Json::parse(std::string(R"({"name": "Menu", "components": [)"
                                                                    R"({"type": "ZBUiMenuController", "subMenus": )") +
                                                        c.subMenus + "}]}"),
                                    "objects[0]");
        reader.Finish();
        // A wrong list is reported, but the object is still created.
        ASSERT_TRUE(go);
        EXPECT_EQ(errors, c.errors);
        const auto* menu = go->GetComponent<ZBUiMenuController>();
        // The list is put right even after an error: with three entries a fourth is added, and
        // swapped types are set back to match their index. Code that walks four entries therefore
        // never runs past the end.
        ASSERT_EQ(menu->subMenus.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(static_cast<int>(menu->subMenus[static_cast<size_t>(i)].submenuType), i);
            EXPECT_FALSE(menu->subMenus[static_cast<size_t>(i)].submenuName.empty());
        }
    }
    engine::SceneManager::Reset();
}

}  // namespace
