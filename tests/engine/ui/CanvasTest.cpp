/*
 * Builds small UI trees in code, forces or triggers their layout, and checks the results as screen
 * pixels, draw-list contents and widget events. A shared fixture supplies the placement helper and
 * the tolerant rectangle check, and puts back the global state that the tests touch: the event
 * system before a test, the screen resolution after it. A typical test creates a screen canvas,
 * places elements under it, runs a layout update, a draw-list build or a press, and then compares
 * with numbers worked out by hand. Rectangles have their origin at the bottom left with y going
 * up, so an element at the top of a 1920-high screen has a large y.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ChildRects.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/Widgets.h"
#include "support/EngineFixture.h"

namespace zbtest {
namespace {

using engine::GameObject;
using engine::Rect;
using engine::Screen;
using engine::Vector2;
namespace ui = engine::ui;

// Shares setup, teardown and two static helpers between the UI tests. The expected numbers rely on
// a 1080 x 1920 screen at the start of a test, which is why the resolution is put back afterwards.
class CanvasTest : public EngineFixture {
protected:
    // The base fixture is set up first, then the event system is reset, so no focus or pointer
    // state from an earlier test reaches this one.
    void SetUp() override {
        EngineFixture::SetUp();
        ui::EventSystem::Reset();
    }
    // The resolution is global, and some tests leave it changed (the first one ends at 1440 x
    // 1920). It is restored here, before the base teardown, so it also happens when an ASSERT has
    // ended a test early.
    void TearDown() override {
        Screen::SetResolution(1080, 1920);
        EngineFixture::TearDown();
    }
    // Writes the five layout fields directly and returns the component for further edits. The
    // object must already have a RectTransform, since the pointer is used unchecked. On a
    // stretched axis sizeDelta is added to the anchor span: anchors 0 to 1 on a 1080-wide parent
    // with a size of -40 give a width of 1040.
    static ui::RectTransform* Place(GameObject* go, Vector2 aMin, Vector2 aMax, Vector2 pivot, Vector2 pos,
                                    Vector2 size) {
        auto* rt = go->GetComponent<ui::RectTransform>();
        rt->anchorMin = aMin;
        rt->anchorMax = aMax;
        rt->pivot = pivot;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return rt;
    }
    // The tolerance of 0.02 covers expected values written to two decimals, such as 1826.67 for
    // 1826.666. Non-fatal checks are used so that one failure still reports the other sides, with
    // the label telling which element it was.
    static void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
        EXPECT_NEAR(got.x, want.x, 0.02f) << what;
        EXPECT_NEAR(got.y, want.y, 0.02f) << what;
        EXPECT_NEAR(got.width, want.width, 0.02f) << what;
        EXPECT_NEAR(got.height, want.height, 0.02f) << what;
    }
};

// Covers corner anchoring, stretching, a layout group and an ignored child in one tree, then lays
// the same tree out at two resolutions. Going to the second size without rebuilding the tree also
// shows that layout follows a changed screen.
TEST_F(CanvasTest, AnchoredAndGroupedElementsLandWhereTheTableSaysAtTwoScreenSizes) {
    GameObject* canvas = ui::UiQuery::CreateScreenCanvas("HUD");
    Place(ui::UiQuery::CreateElement("Corner", canvas), {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 50});
    Place(ui::UiQuery::CreateElement("Bar", canvas), {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 80});
    GameObject* row = ui::UiQuery::CreateElement("Row", canvas);
    Place(row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 100});
    // The three cells take 3 x 100 + 2 x 20 = 340 units. Centred on the row's middle at x = 540
    // they start at 540 - 170 = 370 and step by 120, giving 370, 490 and 610. The equal padding
    // does not move the centre.
    auto* group = row->AddComponent<ui::HorizontalLayoutGroup>();
    group->padding = {10, 10, 10, 10};
    group->spacing = 20;
    group->childAlignment = engine::ui::TextAnchor::MiddleCenter;
    // With forced expansion off, spare room stays around the cells; the 120-unit steps in the
    // table depend on this.
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    row->AddComponent<ui::CanvasGroup>()->alpha = 0.5f;
    for (const char* name : {"A", "B", "C"}) {
        GameObject* cell = ui::UiQuery::CreateElement(name, row);
        cell->AddComponent<ui::Image>()->color = engine::Color(1, 1, 1, 0.8f);
        // The cells are never given to Place: their size comes from these preferred values and
        // their position from the group.
        auto* le = cell->AddComponent<ui::LayoutElement>();
        le->preferredWidth = 100;
        le->preferredHeight = 60;
    }
    // An element that ignores layout keeps its own place.
    GameObject* free = ui::UiQuery::CreateElement("Free", row);
    // Were this child counted by the group, the cells' total width would grow and A, B and C would
    // shift left of the table's values. Its own anchors put it at the row's bottom-left corner,
    // (240, 910).
    free->AddComponent<ui::LayoutElement>()->ignoreLayout = true;
    Place(free, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});

    struct Row {
        const char* path;
        Rect portrait;  // 1080 x 1920: the reference, scale 1
        Rect wide;      // 1440 x 1920, matching width: scale 4/3, the canvas 1080 x 1440
    };
    // The wide column is not simply the portrait one times 4/3, because the canvas also gets
    // shorter. Corner keeps x = 960, giving 1280, but its y becomes 1440 - 20 - 50 = 1370 units,
    // which is 1826.67 pixels.
    const Row table[] = {
        {"HUD/Corner", {960, 1850, 100, 50}, {1280, 1826.67f, 133.33f, 66.67f}},
        {"HUD/Bar", {20, 10, 1040, 80}, {26.67f, 13.33f, 1386.67f, 106.67f}},
        {"HUD/Row", {240, 910, 600, 100}, {320, 893.33f, 800, 133.33f}},
        {"HUD/Row/A", {370, 930, 100, 60}, {493.33f, 920, 133.33f, 80}},
        {"HUD/Row/B", {490, 930, 100, 60}, {653.33f, 920, 133.33f, 80}},
        {"HUD/Row/C", {610, 930, 100, 60}, {813.33f, 920, 133.33f, 80}},
        {"HUD/Row/Free", {240, 910, 10, 10}, {320, 893.33f, 13.33f, 13.33f}},
    };
    for (int size = 0; size < 2; ++size) {
        Screen::SetResolution(size == 0 ? 1080 : 1440, 1920);
        // The new resolution must be laid out before any rectangle is read back.
        ui::Canvas::ForceUpdateCanvases();
        for (const Row& r : table) {
            GameObject* go = ui::UiQuery::Find(r.path);
            ASSERT_NE(go, nullptr) << r.path;
            ExpectRect(ui::UiQuery::ScreenRectOf(go), size == 0 ? r.portrait : r.wide,
                       std::string(r.path) + (size == 0 ? " portrait" : " wide"));
        }
    }
    // The image's own alpha of 0.8 times the 0.5 of the group on its parent row.
    EXPECT_FLOAT_EQ(ui::UiQuery::AlphaOf(ui::UiQuery::Find("B")), 0.4f);
    // A screen element's world position is its pivot in screen pixels.
    const engine::Vector3 corner = ui::UiQuery::Find("Corner")->transform()->position();
    // The loop ended on the wide screen, so the scale is still 4/3. Corner's pivot is its
    // top-right corner, 20 units in from both edges: (1060, 1420) in canvas units, or (1413.33,
    // 1893.33) in pixels.
    EXPECT_NEAR(corner.x, 1413.33f, 0.02f);
    EXPECT_NEAR(corner.y, 1893.33f, 0.02f);
}

// Apart from the Transform move at the end, no update is forced between an edit and the read that
// follows it, so the getters have to work from the current fields and not from the last layout.
TEST_F(CanvasTest, RectTransformEditsAreSeenAtOnce) {
    GameObject* canvas = ui::UiQuery::CreateScreenCanvas("C");
    GameObject* go = ui::UiQuery::CreateElement("E", canvas);
    auto* rt = Place(go, {0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 100}, {-100, 50});
    // The rectangle is relative to the pivot. The width is 1080 - 100 = 980, and a pivot in the
    // middle puts the left edge at -490 and the bottom at -25.
    EXPECT_EQ(rt->rect(), Rect(-490, -25, 980, 50));
    rt->SetSizeWithCurrentAnchors(ui::RectAxis::Horizontal, 300);
    // The size is reached through sizeDelta while the anchors stay stretched: 300 - 1080 = -780.
    EXPECT_FLOAT_EQ(rt->sizeDelta.x, -780);
    EXPECT_EQ(rt->rect().width, 300);
    // Offsets are measured from the anchors. The lower anchor lies on the canvas's left edge and
    // the scale is 1, so an offset of 10 is also screen x = 10.
    rt->SetOffsetMin({10, 20});
    EXPECT_EQ(rt->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt->screenRect().x, 10);
    // Moving the Transform from code moves the anchored position by as much.
    ui::Canvas::ForceUpdateCanvases();
    // The position is read after an update, so that the difference checked below comes from the
    // Transform move alone. The second update is what carries that move back into
    // anchoredPosition.
    const Vector2 before = rt->anchoredPosition;
    go->transform()->SetLocalPosition(go->transform()->localPosition() + engine::Vector3(5, -5, 0));
    ui::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(rt->anchoredPosition, before + Vector2(5, -5));
}

// Children measured together, the chain above them walked once, land where each one's own
// screenRect puts it, bit for bit: a scaled and turned parent, stretched, pivoted and turned
// children, a canvas nested under the parent; a grandchild is measured on its own.
TEST_F(CanvasTest, ChildRectsAreEachChildsOwnScreenRect) {
    GameObject* canvas = ui::UiQuery::CreateScreenCanvas("C");
    // Matching width, 1080 / 1000 gives a scale of 1.08, so scaling takes part in the arithmetic
    // instead of being a multiplication by 1.
    canvas->GetComponent<ui::CanvasScaler>()->referenceResolution = {1000, 1700};
    GameObject* bar = ui::UiQuery::CreateElement("Bar", canvas);
    Place(bar, {0, 0}, {1, 0}, {0.5f, 0}, {13.3f, 40.7f}, {-80, 300});
    bar->transform()->SetLocalScale({0.9f, 1.1f, 1});
    bar->transform()->SetLocalEulerAngles({0, 0, 7.5f});
    std::vector<ui::RectTransform*> children;
    for (int i = 0; i < 4; ++i) {
        GameObject* card = ui::UiQuery::CreateElement(("card" + std::to_string(i)).c_str(), bar);
        children.push_back(Place(card, {0.25f * static_cast<float>(i), 0.1f}, {0.25f * static_cast<float>(i) + 0.2f, 0.9f},
                                 {0.3f, 0.7f}, {3.1f * static_cast<float>(i), -7.9f}, {-11, 17}));
        card->transform()->SetLocalScale({1.0f + 0.1f * static_cast<float>(i), 1, 1});
    }
    children[2]->transform()->SetLocalEulerAngles({0, 0, -20});
    GameObject* inner = ui::UiQuery::CreateElement("Inner", children[1]->gameObject());
    children.push_back(Place(inner, {0, 0}, {1, 1}, {0.5f, 0.5f}, {4, 4}, {-8, -8}));
    GameObject* nested = ui::UiQuery::CreateScreenCanvas("Nested", bar->transform());
    children.push_back(Place(nested, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {-30, 25}, {120, 60}));
    ui::Canvas::ForceUpdateCanvases();
    // Built after the update, with no edits before the comparison, so both ways of measuring see
    // the same state.
    const ui::ChildRects measure(*bar->GetComponent<ui::RectTransform>());
    for (const ui::RectTransform* child : children) {
        const Rect own = child->screenRect(), together = measure.ScreenRect(*child);
        // Compared with == and no tolerance on purpose: the two paths must do the same float
        // operations in the same order. Reordering the arithmetic in just one of them can fail
        // here even when the result is equally accurate.
        EXPECT_TRUE(own.x == together.x && own.y == together.y && own.width == together.width &&
                    own.height == together.height)
            << child->gameObject()->name;
    }
}

// A memo of the children's measure holds while nothing it was worked out from changed, and
// each kind of change a frame may bring, anywhere on the chain, breaks it.
TEST_F(CanvasTest, ChildRectsMemoHoldsUntilAnInputChanges) {
    // One kind of change, applied to a fresh tree. The lambdas capture nothing so that they
    // convert to plain function pointers, and a null pointer marks the case where nothing changes.
    struct Case {
        const char* what;
        void (*change)(GameObject& canvas, GameObject& panel, GameObject& bar, GameObject& card);
    };
    // Some changes need not move a pixel. At 1080 x 1920, equal to the reference, matching height
    // instead of width still gives scale 1, yet the memo must break. It therefore has to compare
    // its inputs and not just the resulting scale.
    const Case cases[] = {
        {"nothing", nullptr},
        {"a card's anchored position",
         [](GameObject&, GameObject&, GameObject&, GameObject& c) { c.GetComponent<ui::RectTransform>()->anchoredPosition.y += 1; }},
        {"a card's scale", [](GameObject&, GameObject&, GameObject&, GameObject& c) { c.transform()->SetLocalScale({1, 1.2f, 1}); }},
        {"the bar's size", [](GameObject&, GameObject&, GameObject& b, GameObject&) { b.GetComponent<ui::RectTransform>()->sizeDelta.y += 1; }},
        {"a panel above the bar's pivot",
         [](GameObject&, GameObject& p, GameObject&, GameObject&) { p.GetComponent<ui::RectTransform>()->pivot.x = 0.25f; }},
        {"a panel above the bar's turn",
         [](GameObject&, GameObject& p, GameObject&, GameObject&) { p.transform()->SetLocalEulerAngles({0, 0, 3}); }},
        {"the scaler's match",
         [](GameObject& c, GameObject&, GameObject&, GameObject&) { c.GetComponent<ui::CanvasScaler>()->matchWidthOrHeight = 1; }},
        {"the scaler turned off",
         [](GameObject& c, GameObject&, GameObject&, GameObject&) { c.GetComponent<ui::CanvasScaler>()->SetEnabled(false); }},
        {"the screen", [](GameObject&, GameObject&, GameObject&, GameObject&) { Screen::SetResolution(720, 1280); }},
        {"a card hidden", [](GameObject&, GameObject&, GameObject&, GameObject& c) { c.SetActive(false); }},
    };
    for (const Case& k : cases) {
        // Reset for each case, because the screen case leaves 720 x 1280 behind.
        Screen::SetResolution(1080, 1920);
        GameObject* canvas = ui::UiQuery::CreateScreenCanvas("C");
        GameObject* panel = ui::UiQuery::CreateElement("Panel", canvas);
        Place(panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        GameObject* bar = ui::UiQuery::CreateElement("Bar", panel);
        auto* barRect = Place(bar, {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {-40, 300});
        GameObject* card = ui::UiQuery::CreateElement("Card", bar);
        const ui::RectTransform* cards[] = {Place(card, {0, 0}, {0.25f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})};
        ui::ChildRectsMemo memo;
        // A memo that was never taken must report that it does not hold, so a caller can ask first
        // and measure on a false answer.
        EXPECT_FALSE(memo.Holds(*barRect)) << "never taken";
        memo.Take(*barRect, cards);
        EXPECT_TRUE(memo.Holds(*barRect)) << k.what;
        if (k.change) {
            k.change(*canvas, *panel, *bar, *card);
            EXPECT_FALSE(memo.Holds(*barRect)) << k.what;
            // Taking again after the change must record the new state, including a hidden card or
            // a disabled scaler, or the memo would never hold again.
            memo.Take(*barRect, cards);
            EXPECT_TRUE(memo.Holds(*barRect)) << k.what << ", taken again";
        }
        // Destroyed at once, so canvases from earlier cases do not pile up beside the next one.
        engine::DestroyImmediate(canvas);
    }
}

// One call must settle the grid, the fitter and the children together, with no canvas update
// before the reads. The grid starts at size zero, so its final size comes wholly from the fitter.
TEST_F(CanvasTest, GridAndFitterAreBuiltImmediately) {
    GameObject* canvas = ui::UiQuery::CreateScreenCanvas("C");
    GameObject* grid = ui::UiQuery::CreateElement("Grid", canvas);
    Place(grid, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {0, 0});
    auto* g = grid->AddComponent<ui::GridLayoutGroup>();
    g->cellSize = {50, 40};
    g->spacing = {10, 5};
    g->constraint = ui::GridConstraint::FixedColumnCount;
    g->constraintCount = 2;
    auto* fit = grid->AddComponent<ui::ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = ui::FitMode::PreferredSize;
    for (int i = 0; i < 5; ++i) ui::UiQuery::CreateElement(("cell" + std::to_string(i)).c_str(), grid);
    auto* rt = grid->GetComponent<ui::RectTransform>();
    ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    // Two columns of 50 with one gap of 10 make 110. Five cells in two columns need three rows,
    // and 3 x 40 + 2 x 5 = 130.
    EXPECT_EQ(rt->rect().width, 110);
    EXPECT_EQ(rt->rect().height, 130);  // three rows
    // The fifth cell starts the third row at the left.
    auto* fifth = grid->transform()->Find("cell4")->gameObject()->GetComponent<ui::RectTransform>();
    // The grid hangs from the top-left corner, so its bottom edge is at 1920 - 130 = 1790, which
    // is also the bottom of the third row.
    EXPECT_EQ(fifth->screenRect(), Rect(0, 1920 - 130, 50, 40));
}

TEST_F(CanvasTest, TheDrawListStacksCanvasesAndClipsToMasks) {
    GameObject* top = ui::UiQuery::CreateScreenCanvas("Top");
    // Top is created first but has the higher order, so tree order and sorting order disagree and
    // only sorting by order gives the sequence checked below.
    top->GetComponent<ui::Canvas>()->sortingOrder = 5;
    GameObject* bottom = ui::UiQuery::CreateScreenCanvas("Bottom");  // later in the tree, lower order
    engine::Texture2D tex(4, 4);
    GameObject* a = ui::UiQuery::CreateElement("A", top);
    Place(a, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
    auto* ia = a->AddComponent<ui::Image>();
    ia->sprite.texture = &tex;
    ia->color = engine::Color(1, 0, 0, 1);
    a->AddComponent<ui::CanvasGroup>()->alpha = 0.5f;
    GameObject* mask = ui::UiQuery::CreateElement("Mask", bottom);
    Place(mask, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {50, 50});
    mask->AddComponent<ui::RectMask2D>();
    GameObject* inside = ui::UiQuery::CreateElement("Inside", mask);
    Place(inside, {0, 0}, {0, 0}, {0, 0}, {25, 25}, {100, 100});  // half out
    inside->AddComponent<ui::Image>();
    GameObject* outside = ui::UiQuery::CreateElement("Outside", mask);
    Place(outside, {0, 0}, {0, 0}, {0, 0}, {60, 60}, {10, 10});  // wholly out: not drawn
    outside->AddComponent<ui::Image>();

    ui::UiDrawList list;
    // Positions are expected to be right without a forced canvas update beforehand.
    ui::BuildScreenDrawList(list);
    // One command for each visible image. Four vertices per quad give 8 in total: 0 to 3 belong to
    // Inside and 4 to 7 to A. Outside starts at (60, 60), past the mask's 50 x 50, and adds none.
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.vertices.size(), 8u);
    // Bottom's clipped quad first, then Top's textured one.
    EXPECT_TRUE(list.commands[0].clipped);
    // The mask travels with the command as a clip rectangle in screen pixels.
    EXPECT_EQ(list.commands[0].clip, Rect(0, 0, 50, 50));
    EXPECT_EQ(list.vertices[0].position, Vector2(25, 25));
    EXPECT_EQ(list.commands[1].texture, &tex);
    EXPECT_FALSE(list.commands[1].clipped);
    // The group's alpha is already multiplied into the vertex colour, 1 x 0.5, while red is left
    // as it was.
    EXPECT_EQ(list.vertices[4].color, engine::Color(1, 0, 0, 0.5f));
    // The third vertex of a quad is the corner opposite its first, so for A it is the top right.
    EXPECT_EQ(list.vertices[6].position, Vector2(100, 100));
}

// A grey-scale material swapped onto an image greys its own quads and nothing after them.
TEST_F(CanvasTest, AnImagesMaterialGivesItsQuadsTheirEffect) {
    GameObject* c = ui::UiQuery::CreateScreenCanvas("C");
    GameObject* icon = ui::UiQuery::CreateElement("Icon", c);
    Place(icon, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
    auto* image = icon->AddComponent<ui::Image>();
    GameObject* frame = ui::UiQuery::CreateElement("Frame", c);
    Place(frame, {0, 0}, {0, 0}, {0, 0}, {200, 0}, {100, 100});
    frame->AddComponent<ui::Image>();
    engine::Material grey(engine::ShaderKind::Unlit);
    grey.properties.SetFloat("_Grayscale", 1.0f);
    grey.properties.SetFloat("_Brightness", 0.8f);
    image->material = &grey;

    ui::UiDrawList list;
    ui::BuildScreenDrawList(list);
    // The two images differ in nothing but the material's effect, and that alone must keep them in
    // separate commands.
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].effect, (ui::UiEffect{1.0f, 0.8f}));
    EXPECT_EQ(list.commands[1].effect, ui::UiEffect{});
    image->material = nullptr;  // active again: the two join into one plain command
    // The same list is passed again. A count of 1 needs the build to start from an empty list as
    // well as to merge the two quads.
    ui::BuildScreenDrawList(list);
    EXPECT_EQ(list.commands.size(), 1u);
}

TEST_F(CanvasTest, AFilledImageDrawsItsAmount) {
    GameObject* c = ui::UiQuery::CreateScreenCanvas("C");
    GameObject* bar = ui::UiQuery::CreateElement("Bar", c);
    Place(bar, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 20});
    auto* img = bar->AddComponent<ui::Image>();
    img->type = ui::ImageType::Filled;
    img->fillMethod = ui::FillMethod::Horizontal;
    img->fillAmount = 0.25f;
    ui::UiDrawList list;
    ui::BuildScreenDrawList(list);
    ASSERT_EQ(list.vertices.size(), 4u);
    // A quarter of the 200-pixel width is 50. The texture coordinate is cut by the same share, so
    // the picture is cropped and not squeezed.
    EXPECT_EQ(list.vertices[2].position, Vector2(50, 20));
    EXPECT_EQ(list.vertices[2].uv, Vector2(0.25f, 1));
    // A radial fill of a half covers half the area.
    img->fillMethod = ui::FillMethod::Radial360;
    img->fillAmount = 0.5f;
    ui::BuildScreenDrawList(list);
    // The shape of a radial fill is left open and only its total area is checked: 200 x 20 / 2 =
    // 2000.
    float area = 0;
    // Written as i + 2 < size so that an empty list ends the loop at once, where size - 2 would
    // wrap around as an unsigned value.
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        const Vector2 p = list.vertices[list.indices[i]].position, q = list.vertices[list.indices[i + 1]].position,
                      r = list.vertices[list.indices[i + 2]].position;
        // Half the cross product of two edges is a triangle's area. The absolute value makes the
        // winding irrelevant, but overlapping triangles would be counted twice.
        area += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    EXPECT_NEAR(area, 2000.0f, 0.5f);
}

// The four widgets share one canvas and are placed apart, so a press at a point reaches a single
// one of them.
TEST_F(CanvasTest, WidgetsAnswerThePointerAndCode) {
    GameObject* c = ui::UiQuery::CreateScreenCanvas("C");
    GameObject* b = ui::UiQuery::CreateElement("Button", c);
    Place(b, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
    b->AddComponent<ui::Image>();
    auto* button = b->AddComponent<ui::Button>();
    int clicks = 0;
    const auto id = button->onClick.AddListener([&] { ++clicks; });
    EXPECT_TRUE(ui::UiQuery::Press(b));
    EXPECT_EQ(clicks, 1);
    button->onClick.RemoveListener(id);
    ui::UiQuery::Press(b);
    EXPECT_EQ(clicks, 1);
    // A listener that removes itself while the click is raised.
    ui::UiEvent<>::Id self = 0;
    // The id is known only after AddListener returns, so the lambda captures self by reference and
    // reads it when the click comes. Removal happens while the event is calling its listeners,
    // which the event must survive.
    self = button->onClick.AddListener([&] { ++clicks, button->onClick.RemoveListener(self); });
    button->interactable = false;
    // The disabled press must not reach the listener, which would otherwise count and remove
    // itself here. Of the two enabled presses that follow, the first counts and the second finds
    // no listener, giving 2.
    ui::UiQuery::Press(b);
    EXPECT_EQ(clicks, 1);
    button->interactable = true;
    ui::UiQuery::Press(b);
    ui::UiQuery::Press(b);
    EXPECT_EQ(clicks, 2);

    GameObject* t = ui::UiQuery::CreateElement("Toggle", c);
    Place(t, {0, 0}, {0, 0}, {0, 0}, {200, 0}, {100, 100});
    t->AddComponent<ui::Image>();
    auto* toggle = t->AddComponent<ui::Toggle>();
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    ui::UiQuery::Press(t);
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetIsOn(true);
    // The press turns the toggle on and is heard, the silent change to off is not, and setting it
    // on again is heard: two entries, both true.
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));

    GameObject* s = ui::UiQuery::CreateElement("Slider", c);
    Place(s, {0, 0}, {0, 0}, {0, 0}, {0, 200}, {400, 40});
    s->AddComponent<ui::Image>();
    auto* slider = s->AddComponent<ui::Slider>();
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    // 290 of 400 pixels is 0.725 of the width, or 7.25 on a range of 0 to 10, and whole numbers
    // bring it to 7.
    ui::UiQuery::PressAt({290, 220});
    EXPECT_EQ(slider->value, 7);

    GameObject* f = ui::UiQuery::CreateElement("Field", c);
    Place(f, {0, 0}, {0, 0}, {0, 0}, {0, 400}, {400, 60});
    f->AddComponent<ui::Image>();
    auto* field = f->AddComponent<ui::InputField>();
    std::string ended;
    field->onEndEdit.AddListener([&](const std::string& v) { ended = v; });
    ui::UiQuery::Press(f);
    EXPECT_TRUE(field->isFocused());
    // The text is given to the event system and not to the field, so it arrives only because the
    // press before it gave the field focus.
    ui::EventSystem::TypeText("héllo");
    field->Backspace();
    ui::UiQuery::PressAt({900, 900});  // elsewhere: the edit ends
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, "héll");
}

// A click opens the list below the dropdown, over what comes later in the tree; a click on a
// row chooses it and closes the list.
TEST_F(CanvasTest, ADropdownOpensItsListOverTheRestAndARowChoosesItsOption) {
    GameObject* c = ui::UiQuery::CreateScreenCanvas("C");
    GameObject* d = ui::UiQuery::CreateElement("Language", c);
    Place(d, {0, 0}, {0, 0}, {0, 0}, {0, 600}, {400, 60});
    d->AddComponent<ui::Image>();
    auto* dropdown = d->AddComponent<ui::Dropdown>();
    dropdown->AddOptions({"English", "Spanish", "Russian"});
    std::vector<int> heard;
    dropdown->onValueChanged.AddListener([&](int v) { heard.push_back(v); });
    // Later in the tree, so above the dropdown, and where the list's second row will open.
    GameObject* b = ui::UiQuery::CreateElement("Below", c);
    Place(b, {0, 0}, {0, 0}, {0, 0}, {0, 480}, {400, 60});
    b->AddComponent<ui::Image>();
    int belowClicks = 0;
    b->AddComponent<ui::Button>()->onClick.AddListener([&] { ++belowClicks; });

    // Fatal checks, since the list and its rows have to exist before they can be looked up below.
    ASSERT_TRUE(ui::UiQuery::Press(d));
    ASSERT_TRUE(dropdown->IsExpanded());
    ASSERT_NE(dropdown->list(), nullptr);
    EXPECT_EQ(ui::UiQuery::TextOf(ui::UiQuery::Find("Item 1")), "Spanish");
    // Rows are as tall as the dropdown and go down from its bottom edge at 600: the first covers
    // 540 to 600, the second 480 to 540.
    ExpectRect(ui::UiQuery::ScreenRectOf(ui::UiQuery::Find("Item 1")), {0, 480, 400, 60}, "second row");

    // This point is in the middle of both the second row and the button behind it, so the row must
    // take the press and the button must hear nothing.
    ui::UiQuery::PressAt({200, 510});
    EXPECT_EQ(belowClicks, 0);
    EXPECT_EQ(dropdown->value, 1);
    EXPECT_EQ(heard, (std::vector<int>{1}));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->list(), nullptr);
    // Closed, the button below answers again.
    engine::Lifecycle::ProcessDestroyQueue();
    // Pressed only after the destroy queue has run, so that nothing of the closed list is still
    // waiting to be destroyed at this point.
    ui::UiQuery::PressAt({200, 510});
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(CanvasTest, ALabelEmitsItsGlyphQuads) {
    // Laying out one letter tells whether glyphs can be had at all. Without them the vertex count
    // below could not be met, so the test is skipped instead of failing.
    if (ui::LayoutText("A", {}, {100, 100}).glyphs.empty()) GTEST_SKIP() << "no font module linked in this build";
    GameObject* c = ui::UiQuery::CreateScreenCanvas("C");
    GameObject* l = ui::UiQuery::CreateElement("Label", c);
    Place(l, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 100});
    auto* text = l->AddComponent<ui::Text>();
    text->SetText("Bomber");
    // A measure at the size it draws at keeps no glyphless layout for the draw.
    EXPECT_GT(text->preferredWidth(), 0.0f);
    // The measuring call comes before the draw on purpose: it yields a layout without glyphs at
    // the label's own size, and the draw must not reuse that one.
    EXPECT_TRUE(text->LayoutFor({400, 100}, false).glyphs.empty());
    ui::UiDrawList list;
    ui::BuildScreenDrawList(list);
    // Six letters with one quad of four vertices each.
    EXPECT_EQ(list.vertices.size(), 6u * 4u);
    EXPECT_EQ(ui::UiQuery::TextOf(l), "Bomber");
}

}  // namespace
}  // namespace zbtest
