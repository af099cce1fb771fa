#include "level_ui/ZBHudLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "board/ZBTileGroup.h"
#include "engine/app/Application.h"
#include "engine/app/InputAhead.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "events/ZBDialogIndicators.h"
#include "events/ZBDialogPlacement.h"
#include "events/ZBDialogPlayer.h"
#include "events/ZBDialogSkinHandler.h"
#include "events/ZBDialogView.h"
#include "level/ZBGameManager.h"
#include "level_ui/ZBHudClearSpot.h"
#include "level_ui/ZBUIBoonSelection.h"
#include "level_ui/ZBUIEnergyBar.h"
#include "level_ui/ZBUIGameplay.h"
#include "level_ui/ZBUISpellsCreation.h"
#include "menus/ZBUIButton.h"
#include "pawns/ZBPawn.h"
#include "presentation/camera/ZBCameraController.h"

namespace {

engine::ui::RectTransform* ShownRect(engine::GameObject* go) {
    return go && go->activeInHierarchy() ? go->GetComponent<engine::ui::RectTransform>() : nullptr;
}

// The shown description skin of a screen line the HUD may move; null for any other line.
ZBDialogDescriptionSkinHandler* MovableLine(const ZBDialogPlayer* player, ZBDialogView*& view) {
    view = player && player->isPlayingDialog ? player->view.Get() : nullptr;
    if (!view || !player->currentLineData) return nullptr;
    const ZBDialogLineData& line = *player->currentLineData;
    const engine::ui::Canvas* canvas = view->canvas.Get();
    if (line.textType != TextTypes::UITextCanvasPosition || line.textSkin != TextSkinTypes::Description ||
        (canvas && canvas->renderMode == engine::ui::RenderMode::WorldSpace))
        return nullptr;
    for (const engine::Ref<ZBDialogSkinHandler>& ref : view->textSkinsList) {
        ZBDialogSkinHandler* skin = ref.Get();
        if (skin && skin->type == TextSkinTypes::Description && ShownRect(skin->textBubbleRTransform.Get()
                                                                             ? skin->textBubbleRTransform->gameObject()
                                                                             : nullptr))
            return dynamic_cast<ZBDialogDescriptionSkinHandler*>(skin);
    }
    return nullptr;
}

}  // namespace

bool ZBHudLayout::CameraSeen::Same(const CameraSeen& o) const {
    const float mine[] = {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w, fieldOfView};
    const float theirs[] = {o.position.x, o.position.y, o.position.z, o.rotation.x, o.rotation.y, o.rotation.z,
                            o.rotation.w, o.fieldOfView};
    return cam == o.cam && width == o.width && height == o.height && std::memcmp(mine, theirs, sizeof mine) == 0;
}

void ZBHudLayout::Place(ZBUIGameplay& hud) {
    // When nothing shows, where the boxes sit is read only by taps: they are laid out on the
    // frame before one may come (and on the first, which keeps each box's own place).
    if (gathered_ && !engine::Application::Settings().presented && !engine::InputMayArriveNextFrame()) return;
    if (!GatherBlocked(hud)) return;
    PlaceBoonButton(hud);
    PlaceEnergyBar(hud);
    PlaceDialog(hud);
    PlaceStarBar(hud);
    PlaceTapToBegin(hud);
}

bool ZBHudLayout::GatherBlocked(ZBUIGameplay& hud) {
    const ZBGameManager* gm = hud.gameManager.Get();
    const ZBCameraController* rig = gm ? gm->gameCamera.Get() : nullptr;
    const engine::Camera* cam = rig ? rig->cam.Get() : nullptr;
    if (!cam) return false;
    if (!gathered_) {
        gathered_ = true;
        std::vector<ZBTileGroup*> cells;
        engine::SceneManager::FindObjectsOfType(cells);
        cells_.assign(cells.begin(), cells.end());
        std::vector<engine::MeshRenderer*> meshes;
        engine::SceneManager::FindObjectsOfType(meshes);
        // Pawns walk: a box kept off them would chase them round the screen.
        for (engine::MeshRenderer* mesh : meshes)
            if (!mesh->GetComponentInParent<ZBPawn>(true)) objects_.emplace_back(mesh);
    }
    liveCells_.clear();
    for (const engine::Ref<ZBTileGroup>& c : cells_)
        if (ZBTileGroup* cell = c.Get()) liveCells_.push_back(cell);
    ZBHudClearSpot::CellRects(*cam, liveCells_, blocked_);
    // As ZBHudClearSpot::ObjectRects finds them, in the same order.
    // The rig writes the camera's pose every step, moved or not: its pose is compared, bit for bit.
    const CameraSeen camNow{cam, cam->transform()->position(), cam->transform()->rotation(), cam->fieldOfView,
                            engine::Screen::width(), engine::Screen::height()};
    const bool camHeld = camNow.Same(cameraSeen_);
    cameraSeen_ = camNow;
    objectsSeen_.resize(objects_.size());
    const engine::Camera::ScreenProjector toScreen(*cam);
    for (size_t i = 0; i < objects_.size(); ++i) {
        const engine::MeshRenderer* mesh = objects_[i].Get();
        if (!mesh || !mesh->enabled() || !mesh->gameObject()->activeInHierarchy()) continue;
        ObjectSeen& seen = objectsSeen_[i];
        const uint64_t chain = mesh->transform()->ChainChangeStamp();
        // Bounds alone: headless, a model's outline gives them without reading its geometry.
        const engine::Bounds local = mesh->localBounds();
        const bool moved = !seen.known || seen.chain != chain || !(seen.local == local);
        if (moved) {
            seen = {chain, local, mesh->bounds(), true, false, {}};
        }
        if (moved || !camHeld) seen.seen = ZBHudClearSpot::ObjectRect(toScreen, seen.world, seen.rect);
        if (seen.seen) blocked_.push_back(seen.rect);
    }
    boardRects_ = blocked_.size();

    // Between the spell bar's cards and the top bar.
    float low = 0.0f;
    if (const ZBUISpellsCreation* bar = hud.SpellsSelector.Get(); bar && bar->gameObject()->activeInHierarchy()) {
        const engine::Transform* t = bar->transform();
        for (int i = 0; i < t->childCount(); ++i)
            if (const auto* r = ShownRect(t->GetChild(i)->gameObject())) low = std::max(low, r->screenRect().yMax());
    }
    float high = static_cast<float>(engine::Screen::height());
    if (const auto* r = ShownRect(hud.topUiParent.Get())) high = r->screenRect().yMin();
    band_ = engine::Rect::MinMaxRect(0.0f, low, static_cast<float>(engine::Screen::width()), high);
    step_ = std::max(2.0f, static_cast<float>(engine::Screen::width()) / 90.0f);

    // The hand or pointer of a tutorial's line points at what the line is about.
    if (const ZBDialogPlayer* dialogs = hud.DialogPlayer()) {
        if (const ZBDialogHandIndicator* hand = dialogs->handIndicator.Get())
            if (engine::ui::RectTransform* r = hand->handRTransform.Get(); r && ShownRect(r->gameObject()))
                blocked_.push_back(r->screenRect());
        if (const ZBDialogPointerIndicator* pointer = dialogs->pointIndicator.Get())
            if (const auto* r = ShownRect(pointer->pointerIndicator.Get())) blocked_.push_back(r->screenRect());
    }
    // The finish button sits above the cards once a goal is met.
    if (const engine::ui::Button* finish = hud.buttonEndGame.Get())
        if (const auto* r = ShownRect(finish->gameObject())) blocked_.push_back(r->screenRect());
    return true;
}

void ZBHudLayout::PlaceBoonButton(ZBUIGameplay& hud) {
    ZBUIBoonSelection* boons = hud.BoonSelector.Get();
    auto* panel = boons ? boons->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
    const ZBUIButton* open = boons ? boons->btnShowBoons.Get() : nullptr;
    if (!panel || !open) return;
    if (!boonPanelHome_) {
        boonPanelHome_ = true;
        boonPanelAt_ = panel->anchoredPosition;
    }
    panel->anchoredPosition = boonPanelAt_;
    const engine::ui::RectTransform* button = ShownRect(open->gameObject());
    if (!button) return;
    const engine::Rect home = button->screenRect();
    if (home.height <= 0.0f || button->rect().height <= 0.0f) return;
    // The whole panel moves, so its boons still open over their button.
    const engine::Vector2 size = home.size();
    engine::Rect spot;
    if (ZBHudClearSpot::Find(home.center(), {&size, 1}, band_, blocked_, step_, spot)) {
        const float scale = home.height / button->rect().height;  // canvas units to screen pixels
        panel->anchoredPosition = boonPanelAt_ + (spot.center() - home.center()) / scale;
        blocked_.push_back(spot);
    } else {
        blocked_.push_back(home);
    }
}

void ZBHudLayout::PlaceEnergyBar(ZBUIGameplay& hud) {
    ZBUIEnergyBar* bar = hud.energyBar.Get();
    auto* rect = bar ? bar->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect) return;
    if (!energyBarHome_) {
        energyBarHome_ = true;
        energyBarAt_ = rect->anchoredPosition;
    }
    rect->anchoredPosition = energyBarAt_;
    if (!ShownRect(bar->gameObject())) return;
    const engine::Rect home = rect->screenRect();
    if (home.height <= 0.0f || rect->rect().height <= 0.0f) return;
    const engine::Vector2 size = home.size();
    engine::Rect spot;
    if (ZBHudClearSpot::Find(home.center(), {&size, 1}, band_, blocked_, step_, spot)) {
        const float scale = home.height / rect->rect().height;  // canvas units to screen pixels
        rect->anchoredPosition = energyBarAt_ + (spot.center() - home.center()) / scale;
        blocked_.push_back(spot);
    } else {
        blocked_.push_back(home);
    }
}

void ZBHudLayout::PlaceDialog(const ZBUIGameplay& hud) {
    ZBDialogView* view = nullptr;
    const ZBDialogPlayer* dialogs = hud.DialogPlayer();
    ZBDialogDescriptionSkinHandler* skin = MovableLine(dialogs, view);
    engine::ui::RectTransform* container = view ? view->dialogContainer.Get() : nullptr;
    engine::ui::RectTransform* bubble = skin ? skin->textBubbleRTransform.Get() : nullptr;
    if (!container || !bubble) {
        dialogKey_.clear();
        return;
    }
    const ZBDialogLineData& line = *dialogs->currentLineData;
    // A line the view has just placed: its own place and width.
    if (line.localizedString.entry != dialogKey_ || container->anchoredPosition != dialogWritten_) {
        dialogKey_ = line.localizedString.entry;
        dialogAt_ = container->anchoredPosition;
        dialogWidth_ = dialogFitted_ = line.txtBubbleHorizontalSize;
        dialogMeasured_ = false;
    }
    // Its boxes at narrower widths, measured only as the search comes to them, in order: a line
    // that fits at its own width is laid out once.
    constexpr float kWidths[] = {1.0f, 0.75f, 0.6f, 0.5f};
    auto measure = [&] {
        const float width = dialogWidth_ * kWidths[dialogSizes_.size()];
        ZBSetAnchored(*container, dialogAt_);
        skin->FitWidth(*view, width);
        dialogFitted_ = width;
        if (dialogSizes_.empty()) dialogHome_ = bubble->screenRect().center();
        dialogWidths_.push_back(width);
        dialogSizes_.push_back(bubble->screenRect().size());
    };
    if (!dialogMeasured_) {
        dialogMeasured_ = true;
        dialogWidths_.clear();
        dialogSizes_.clear();
        measure();
        fitSettled_ = std::size(kWidths);
    }
    engine::Rect spot;
    int fit = -1;
    for (size_t i = 0; i < std::size(kWidths) && fit < 0; ++i) {
        if (i == dialogSizes_.size()) measure();
        if (ZBHudClearSpot::Find(dialogHome_, {&dialogSizes_[i], 1}, band_, blocked_, step_, spot))
            fit = static_cast<int>(i);
    }
    const float width = fit < 0 ? dialogWidth_ : dialogWidths_[static_cast<size_t>(fit)];
    if (width != dialogFitted_) {
        skin->FitWidth(*view, width);
        dialogFitted_ = width;
    }
    ZBSetAnchored(*container, dialogAt_);
    if (fit >= 0) {
        const engine::Rect now = bubble->screenRect();
        const float scale = now.height / std::max(1.0f, bubble->rect().height);  // canvas units to screen pixels
        ZBSetAnchored(*container, dialogAt_ + (spot.center() - now.center()) / scale);
    }
    dialogWritten_ = container->anchoredPosition;
    const engine::Rect shown = bubble->screenRect();
    blocked_.push_back(shown);
    // The canvas settles a rewrapped text's height in its own pass: the box as shown is the
    // size that width has from now on.
    const size_t at = fit < 0 ? 0 : static_cast<size_t>(fit);
    if (fitSettled_ == at) dialogSizes_[at] = shown.size();
    fitSettled_ = at;
}

void ZBHudLayout::PlaceStarBar(ZBUIGameplay& hud) {
    engine::ui::Text* label = hud.starGoalsText.Get();
    engine::Transform* linesT = label ? label->transform()->parent() : nullptr;
    engine::Transform* panelT = linesT ? linesT->parent() : nullptr;
    auto* panel = panelT ? panelT->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
    auto* lines = panel ? linesT->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!panel || !lines) return;
    if (!starBarHome_) {
        starBarHome_ = true;
        starBarAt_ = panel->anchoredPosition;
        starLinesSize_ = lines->sizeDelta;
        starFont_ = label->fontSize;
    }
    panel->anchoredPosition = starBarAt_;
    lines->sizeDelta = starLinesSize_;
    label->fontSize = starFont_;
    if (!lines->gameObject()->activeInHierarchy()) return;
    const engine::Rect home = lines->screenRect();
    if (home.height <= 0.0f || starLinesSize_.y <= 0.0f) return;
    const float scale = home.height / starLinesSize_.y;  // canvas units to screen pixels
    // Its own width first, then the backing shrunk round the lines, then smaller letters.
    if (starSizedFor_ != label->text) {
        starSizedFor_ = label->text;
        starSizes_.assign(1, starLinesSize_);
        starFonts_.assign(1, starFont_);
        constexpr float kPad = 60.0f;  // the text's margins and room for a value to grow
        for (const float k : {1.0f, 0.85f, 0.7f}) {
            label->fontSize = starFont_ * k;
            const float w = std::min(starLinesSize_.x, std::ceil(label->preferredWidth() + kPad));
            lines->sizeDelta = {w, starLinesSize_.y};
            const float h = std::max(starLinesSize_.y * k, label->preferredHeight() + 20.0f);
            starSizes_.push_back({w, h});
            starFonts_.push_back(label->fontSize);
        }
        lines->sizeDelta = starLinesSize_;
        label->fontSize = starFont_;
    }
    std::vector<engine::Vector2>& sizes = starScaled_;
    sizes.clear();
    for (const engine::Vector2& s : starSizes_) sizes.push_back(s * scale);
    engine::Rect spot;
    if (!ZBHudClearSpot::Find(home.center(), sizes, band_, blocked_, step_, spot)) {
        blocked_.push_back(home);
        return;
    }
    size_t fit = 0;
    while (fit + 1 < sizes.size() && sizes[fit] != spot.size()) ++fit;
    lines->sizeDelta = starSizes_[fit];
    label->fontSize = starFonts_[fit];
    // The lines hang from the panel's top centre.
    panel->anchoredPosition =
        starBarAt_ + engine::Vector2{(spot.center().x - home.center().x) / scale, (spot.yMax() - home.yMax()) / scale};
    blocked_.push_back(spot);
}

void ZBHudLayout::PlaceTapToBegin(ZBUIGameplay& hud) {
    engine::ui::Text* hint = hud.txtTapToBegin.Get();
    auto* rect = hint ? hint->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect) return;
    if (!tapToBeginHome_) {
        tapToBeginHome_ = true;
        tapToBeginAt_ = rect->anchoredPosition;
        tapToBeginSize_ = rect->sizeDelta;
    }
    rect->anchoredPosition = tapToBeginAt_;
    rect->sizeDelta = tapToBeginSize_;
    if (!hint->gameObject()->activeInHierarchy()) return;
    const engine::Rect home = rect->screenRect();
    if (home.height <= 0.0f || tapToBeginSize_.y <= 0.0f) return;
    const float scale = home.height / tapToBeginSize_.y;  // canvas units to screen pixels
    // One line across the screen where it fits, else wrapped into a narrower box beside the lane.
    const engine::Vector2 sizes[] = {home.size(), {home.width * 0.45f, home.height * 2.2f}};
    engine::Rect spot;
    if (!ZBHudClearSpot::Find(home.center(), sizes, band_, blocked_, step_, spot)) return;
    rect->sizeDelta = {spot.width / scale, spot.height / scale};
    // Bottom-centre anchored: the pivot's offset from home moves it.
    rect->anchoredPosition =
        tapToBeginAt_ + engine::Vector2{(spot.center().x - home.center().x) / scale, (spot.yMin() - home.yMin()) / scale};
}
