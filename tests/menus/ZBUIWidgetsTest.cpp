/*
 * Checks the small menu widgets one by one on objects built in code, with no scene loaded. A test
 * creates the objects a widget refers to, sets its public fields by hand, and then plays the part
 * of the engine: it calls Init or Tick, presses buttons and reads the visible result back from
 * images, texts and transforms. Most widgets change only when ticked, so the order of setting a
 * field, ticking and checking matters. A base fixture supplies object helpers, and a second one
 * derived from it prepares the flying envelope for its two tests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ZBTime.h"
#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/random/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUICamera.h"
#include "menus/ZBUICollectFreeChest.h"
#include "menus/ZBUIFlyEnvelope.h"
#include "menus/ZBUIImageAdjustment.h"
#include "menus/ZBUIMaterialLinker.h"
#include "menus/ZBUIRadomAnim.h"
#include "menus/ZBUITallyMarks.h"
#include "support/EngineFixture.h"
#include "world_map/ZBFreeGiftsStore.h"

namespace {

using engine::GameObject;
using engine::ui::Image;
using engine::ui::RectTransform;

class ZBUIWidgetsTest : public zbtest::EngineFixture {
protected:
    ZBUIWidgetsTest() : EngineFixture(ZB_DATA_DIR) {}

    // Without a parent the object becomes a root. The RectTransform is added at once, so callers
    // may fetch it with GetComponent and need not check for null.
    static GameObject* UiObject(const char* name, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
        go->AddComponent<RectTransform>();
        return go;
    }

    // A count widget: a grid of groups, each group a row of stroke images.
    ZBUITallyMarksCount* TallyCounter() {
        // Only the templates and the references between them are set up here; no group or mark is
        // made until SetTallyMarks is called. The templates stay outside the grid, so they do not
        // add to its child count.
        GameObject* groupProto = UiObject("GroupTemplate");
        auto* group = groupProto->AddComponent<ZBUITallyMarkGroup>();
        group->parentHorizontalTallies = groupProto->AddComponent<engine::ui::HorizontalLayoutGroup>();
        GameObject* markProto = UiObject("MarkTemplate");
        group->tallyMarkUnitTemplate = markProto->AddComponent<Image>();
        // There is a single crossing sprite, which lets a test recognise a crossing mark by its
        // exact path, whereas a plain mark may carry either of two.
        group->tallyMarkUnitSprites = {"Textures/TallyA.png", "Textures/TallyB.png"};
        group->tallyMarkCrossUnitSprites = {"Textures/TallyCross.png"};

        GameObject* root = UiObject("Tallies");
        auto* count = root->AddComponent<ZBUITallyMarksCount>();
        count->parentTallyGroups = root->AddComponent<engine::ui::GridLayoutGroup>();
        count->tallyMarkGroupTemplate = group;
        return count;
    }
};

TEST_F(ZBUIWidgetsTest, TallyMarksFillGroupsAndCrossOnlyTheFullOnes) {
    ZBUITallyMarksCount* count = TallyCounter();
    // 12 marks in groups of 5 give 5 + 5 + 2, hence three groups. A group's name carries the index
    // of its first mark: 0, 5 and 10.
    count->SetTallyMarks(12, 5);
    engine::Transform* grid = count->parentTallyGroups->transform();
    ASSERT_EQ(grid->childCount(), 3);
    const struct {
        const char* name;
        int marks;
        bool crossed;
    } groups[] = {{"TallyGroupCount_0", 5, true}, {"TallyGroupCount_5", 5, true}, {"TallyGroupCount_10", 2, false}};
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE(groups[g].name);
        engine::Transform* row = grid->GetChild(g);
        EXPECT_EQ(row->gameObject()->name, groups[g].name);
        ASSERT_EQ(row->childCount(), groups[g].marks);
        for (int a = 0; a < groups[g].marks; ++a) {
            GameObject* mark = row->GetChild(a)->gameObject();
            // The crossing mark is the last one of a full group. With five marks, a = 4 is
            // "UnitCross_4" and the others are "Unit_0" to "Unit_3"; the group of two ends in a
            // plain "Unit_1".
            const bool cross = groups[g].crossed && a == groups[g].marks - 1;
            EXPECT_EQ(mark->name, (cross ? "UnitCross_" : "Unit_") + std::to_string(a));
            const auto* element = mark->GetComponent<engine::ui::LayoutElement>();
            // A plain mark may have no LayoutElement at all, or one that does not ignore the
            // layout; both pass. The crossing mark must ignore it, or the row would place it
            // beside the others rather than let it stretch across them.
            EXPECT_EQ(element != nullptr && element->ignoreLayout, cross);
            const std::string& sprite = mark->GetComponent<Image>()->spriteName;
            EXPECT_EQ(sprite == "Textures/TallyCross.png", cross) << sprite;
            if (!cross) continue;
            const RectTransform* rect = mark->GetComponent<RectTransform>();
            // Anchors from (0,0) to (1,1) tie the crossing stroke to the whole row, so it spans
            // the group whatever the row's size.
            EXPECT_EQ(rect->anchorMin, engine::Vector2(0.0f, 0.0f));
            EXPECT_EQ(rect->anchorMax, engine::Vector2(1.0f, 1.0f));
            EXPECT_EQ(rect->pivot, engine::Vector2(0.5f, 0.5f));
            // -22.5..67.5 degrees, or that half a turn round.
            float z = mark->transform()->localEulerAngles().z;
            // Angles may be read back as 0 to 360, so both allowed ranges are folded onto one. 200
            // lies in the half-turned range and becomes 20; 350 does not, and becomes -10 in the
            // next line. The 0.01 absorbs rounding in the conversion.
            if (z >= 157.5f - 0.01f && z <= 247.5f + 0.01f) z -= 180.0f;
            if (z > 180.0f) z -= 360.0f;
            EXPECT_GE(z, -22.5f - 0.01f);
            EXPECT_LE(z, 67.5f + 0.01f);
        }
    }

    count->Reset();
    // No frame runs in this test, so the destroy queue is processed by hand before the children
    // are counted.
    engine::Lifecycle::ProcessDestroyQueue();
    EXPECT_EQ(grid->childCount(), 0);
    // Zero marks must give no group at all, not one empty group.
    count->SetTallyMarks(0, 5);
    EXPECT_EQ(grid->childCount(), 0);
}

TEST_F(ZBUIWidgetsTest, BrightnessTouchesTheMaterialOnlyWhenItChanges) {
    GameObject* go = UiObject("Card");
    auto* image = go->AddComponent<Image>();
    image->color = engine::Color(0.5f, 0.25f, 1.0f, 1.0f);
    auto material = std::make_unique<engine::Material>();
    // The image only refers to the material; the unique_ptr in this test owns it.
    image->material = material.get();
    auto* adjust = go->AddComponent<ZBUIImageAdjustment>();
    adjust->image = image;

    adjust->brightness = 0.0f;  // differs from the starting -1: applied on the first frame
    adjust->Tick();
    EXPECT_FLOAT_EQ(material->properties.GetFloat("_Brightness"), 0.0f);
    // The image's colour is written to the material together with the brightness.
    EXPECT_EQ(material->properties.GetColor("_Color"), image->color);

    // Someone else writes the material; the same brightness again leaves it alone.
    material->properties.SetFloat("_Brightness", 9.0f);
    // 9 is a marker no brightness here uses: had Tick written again, the value would be back at 0.
    adjust->Tick();
    EXPECT_FLOAT_EQ(material->properties.GetFloat("_Brightness"), 9.0f);
    adjust->brightness = 0.7f;
    adjust->Tick();
    EXPECT_FLOAT_EQ(material->properties.GetFloat("_Brightness"), 0.7f);
    // The image lives on in the scene after this function returns, so it must let go of the
    // material before the unique_ptr frees it.
    image->material = nullptr;
}

TEST_F(ZBUIWidgetsTest, TheMaterialLinkerPutsItsMaterialOnEveryImageAndTakesItOff) {
    engine::Material grey;
    // The linker is used as a plain object, not as a component. Declared after the material, it is
    // destroyed before it.
    ZBUIMaterialLinker linker;
    linker.material = &grey;
    linker.images = {UiObject("A")->AddComponent<Image>(), UiObject("B")->AddComponent<Image>()};
    linker.SetActive(true);
    for (const auto& image : linker.images) EXPECT_EQ(image->material.Get(), &grey);
    linker.SetActive(false);
    for (const auto& image : linker.images) EXPECT_EQ(image->material.Get(), nullptr);
}

TEST_F(ZBUIWidgetsTest, TheLastInterfaceCameraMadeIsTheCurrentOne) {
    GameObject* first = GameObject::Create("UICameraA");
    first->AddComponent<engine::Camera>();
    // The camera is put on the object first, because cameraComponent is expected to be filled in
    // by the time this test reads it, and nothing here assigns it.
    auto* a = first->AddComponent<ZBUICamera>();
    EXPECT_EQ(ZBUICamera::current(), a);
    EXPECT_EQ(a->cameraComponent.Get(), first->GetComponent<engine::Camera>());
    auto* b = GameObject::Create("UICameraB")->AddComponent<ZBUICamera>();
    EXPECT_EQ(ZBUICamera::current(), b);
    engine::DestroyImmediate(b->gameObject());
    // Destroying the current camera leaves none: the older one still exists but does not take over
    // again.
    EXPECT_EQ(ZBUICamera::current(), nullptr);
}

TEST_F(ZBUIWidgetsTest, TheIdleAnimationStartsWithinTwoSeconds) {
    engine::AnimatorController controller;
    engine::AnimatorParameter trigger;
    // The widget sets its trigger by name, so the parameter must be called exactly this for the
    // test to see it.
    trigger.name = "NonUsed";
    trigger.type = engine::AnimatorParameterType::Trigger;
    controller.parameters = {trigger};
    engine::AnimatorLayerDefinition base;
    base.name = "Base";
    engine::AnimatorStateDefinition idle;
    idle.name = "Idle";
    base.states = {idle};
    controller.layers = {base};
    // Fixed seeds try several random delays and still give the same run each time.
    for (uint32_t seed : {1u, 7u, 99u}) {
        SCOPED_TRACE(seed);
        engine::Random::Seed(seed);
        GameObject* go = GameObject::Create("Chest");
        auto* animator = go->AddComponent<engine::Animator>();
        animator->controller = &controller;
        go->AddComponent<ZBUIRadomAnim>()->anim = animator;
        float elapsed = 0.0f;
        // The controller has one state and no transitions, so nothing uses up the trigger once it
        // is set, and it can be read after the frame. The limit of 3 seconds ends the loop if it
        // is never set, so that the test fails instead of hanging.
        while (!animator->GetBool("NonUsed") && elapsed < 3.0f) {
            engine::Application::RunFrame(0.05f);
            elapsed += 0.05f;
        }
        EXPECT_TRUE(animator->GetBool("NonUsed"));
        // The 0.1 leaves room for two frames of 0.05, since the delay can only be noticed at a
        // frame's end.
        EXPECT_LE(elapsed, ZBUIRadomAnim::kMaxDelay + 0.1f);
        // The animator points at the controller on this function's stack, so the object must go
        // before the function returns. It also keeps one seed's chest out of the next seed's
        // frames.
        engine::DestroyImmediate(go);
    }
}

// Puts an envelope at (10, 20, 0) inside the chat window, with a linear curve from 0 to 1, so that
// timeDistance is directly the fraction of the way flown. Init is left to the tests, because it
// looks for the target and each test first decides whether there is one.
class ZBUIFlyEnvelopeTest : public ZBUIWidgetsTest {
protected:
    void SetUp() override {
        ZBUIWidgetsTest::SetUp();
        inParent_ = UiObject("ChatWindow")->GetComponent<RectTransform>();
        outParent_ = UiObject("Overlay")->GetComponent<RectTransform>();
        GameObject* go = UiObject("Envelope", inParent_->gameObject());
        go->transform()->SetPosition({10.0f, 20.0f, 0.0f});
        envelope_ = go->AddComponent<ZBUIFlyEnvelope>();
        envelope_->rectTransform = go->GetComponent<RectTransform>();
        envelope_->inParent = inParent_;
        envelope_->outParent = outParent_;
        envelope_->animCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    }
    RectTransform* inParent_ = nullptr;
    RectTransform* outParent_ = nullptr;
    ZBUIFlyEnvelope* envelope_ = nullptr;
};

TEST_F(ZBUIFlyEnvelopeTest, ItFliesAlongItsCurveToTheChatButtonAndComesBack) {
    // The target is found by its name and not handed over, so it has to exist before Init.
    GameObject* button = UiObject(ZBUIFlyEnvelope::kTargetName);
    button->transform()->SetPosition({110.0f, 220.0f, 0.0f});
    envelope_->Init();
    EXPECT_EQ(envelope_->finalPosition.Get(), button->GetComponent<RectTransform>());
    // Init only finds the target; the envelope has not moved yet.
    EXPECT_EQ(envelope_->transform()->position(), engine::Vector3(10.0f, 20.0f, 0.0f));

    envelope_->SendMessage();
    EXPECT_EQ(envelope_->transform()->parent(), outParent_->transform());
    envelope_->timeDistance = 0.5f;  // the send clip keys it
    envelope_->Tick();
    // Half of the way from (10, 20) to (110, 220): 10 + 0.5 * 100 = 60 and 20 + 0.5 * 200 = 120.
    EXPECT_EQ(envelope_->transform()->position(), engine::Vector3(60.0f, 120.0f, 0.0f));

    envelope_->DisableEnvelope();
    // Time, place and parent all have to return together, so that the next flight starts from the
    // same state as the first.
    EXPECT_EQ(envelope_->timeDistance, 0.0f);
    EXPECT_EQ(envelope_->transform()->position(), engine::Vector3(10.0f, 20.0f, 0.0f));
    EXPECT_EQ(envelope_->transform()->parent(), inParent_->transform());
}

TEST_F(ZBUIFlyEnvelopeTest, WithoutATargetItOnlySwitchesParents) {
    // No object bears the target's name in this test, so finalPosition stays null.
    envelope_->Init();
    EXPECT_EQ(envelope_->finalPosition.Get(), nullptr);
    envelope_->SendMessage();
    EXPECT_EQ(envelope_->transform()->parent(), outParent_->transform());
    envelope_->timeDistance = 0.5f;
    envelope_->Tick();
    // With no end point, Tick leaves the position alone even though timeDistance says halfway.
    EXPECT_EQ(envelope_->transform()->position(), engine::Vector3(10.0f, 20.0f, 0.0f));
}

TEST_F(ZBUIWidgetsTest, TheFreeChestWidgetClaimsOnlyAReadyGiftAndDropsEarlierPresses) {
    GameObject* root = UiObject("FreeChest");
    auto* widget = root->AddComponent<ZBUICollectFreeChest>();
    auto* store = GameObject::Create("FreeGiftBuilding")->AddComponent<ZBFreeGiftsStore>();
    int claims = 0;
    store->onGiftClaimed.AddListener([&] { ++claims; });
    widget->freeGiftStore = store;
    widget->btnClaimReward = UiObject("Claim", root)->AddComponent<ZBUIButton>();
    widget->btnSkipTime = UiObject("Skip", root)->AddComponent<ZBUIButton>();
    widget->markActive = UiObject("Mark", root);
    widget->sliderRefrence = UiObject("Fill", root)->AddComponent<Image>();
    widget->timerText = UiObject("Timer", root)->AddComponent<engine::ui::Text>();
    // Init runs once every reference is set; the widget is given its store, buttons and texts
    // nowhere else.
    widget->Init();

    // The time texts are cached for the process: an earlier test may have read none.
    ZBTime::SetFormatTexts({"{0}d {1}h", "{1}h {2}m", "{2}m {3}s", "{3}s", "{0}s"});
    store->percentProgress = 0.3f;
    // 125 seconds are 2 minutes and 5 seconds, which picks the third text, "{2}m {3}s", and gives
    // "2m 5s".
    store->secondsLeft = 125.0f;
    // An early press, made while the gift is not ready. It must not be kept and turn into a claim
    // once canClaim is set below.
    widget->btnClaimReward->OnClick();
    widget->Tick(0.1f);  // not active yet: nothing moves
    EXPECT_EQ(widget->timerText->text, "");
    widget->ActiveUI(true);
    widget->Tick(0.1f);
    EXPECT_FLOAT_EQ(widget->sliderRefrence->fillAmount, 0.3f);
    EXPECT_FALSE(widget->timerText->text.empty());
    EXPECT_EQ(widget->timerText->text, "2m 5s");
    EXPECT_FALSE(widget->markActive->activeSelf());
    EXPECT_TRUE(widget->btnSkipTime->gameObject()->activeSelf());

    // The store still says 0.3 and 125 seconds, yet a ready gift shows a full bar and no time:
    // canClaim outweighs both values.
    store->canClaim = true;
    widget->Tick(0.1f);
    EXPECT_EQ(claims, 0);  // the press made while waiting was dropped
    EXPECT_TRUE(widget->markActive->activeSelf());
    EXPECT_EQ(widget->timerText->text, "");
    EXPECT_FLOAT_EQ(widget->sliderRefrence->fillAmount, 1.0f);
    EXPECT_FALSE(widget->btnSkipTime->gameObject()->activeSelf());
    {
        // The capture lives only in this block, so it counts just the messages of the claim
        // itself.
        engine::LogCapture log;
        widget->btnClaimReward->OnClick();
        widget->Tick(0.1f);
        // The claimed event is raised even though there is no chest to hand out.
        EXPECT_EQ(claims, 1);
        // The building holds no chest to give yet, and says so.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no chest assigned to the free gift"), 1);
    }

    widget->ActiveUI(false);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(widget->isActive());
    // The texts are shared by the whole process, so they are dropped here and later tests do not
    // read the ones set above.
    ZBTime::ForgetFormatTexts();
}

}  // namespace
