// What the special pawns' abilities show and sound like, seen in bundled levels played from their
// scripts: a builder's laid planks and the gorgon's freeze ray drawn through the OpenGL device
// (skipped, saying why, only when no context can be made), and the blast and shield sounds
// handed to the pooled players.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/ZBTileGroup.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/gl/GLRenderDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "application/ZBHeadlessRun.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnGorgon.h"
#include "pawns/ZBPawnManager.h"
#include "presentation/effects/ZBGorgonFreezeRay.h"
#include "presentation/audio/ZBAudioController.h"
#include "presentation/audio/ZBSFXManager.h"
#include "presentation/audio/ZBSoundCue.h"
#include "support/GlDrawRig.h"

namespace ability_looks_draw_test {

// The power's glow is the rim colour in the body's block; the puppet's own block values
// (the flatten ramp) may sit there too.
// As the body's first material draws: its own block when it has one (the puppet writes there),
// else the renderer's.
bool Glows(const engine::Renderer& body) {
    engine::MaterialPropertyBlock first;
    body.GetPropertyBlock(first, 0);
    return first.properties.Has("_RimColor");
}

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Plays a level from its script; each frame after the round's set-up, watch decides whether
// this is the frame to look at (true ends the watching).
void PlayWatching(const std::string& level, float seconds, const std::function<bool()>& watch) {
    ZBHeadlessRun::PlaySettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    settings.level = level;
    settings.inputScript = std::string(ZB_DATA_DIR) + "/input/" + level + ".txt";
    settings.seconds = seconds;
    bool started = false, done = false;
    settings.onRoundSetUp = [&started] { started = true; };
    engine::Application::SetFrameObserver([&] {
        if (started && !done) done = watch();
    });
    ZBPlayReport report;
    std::string error;
    EXPECT_EQ(ZBHeadlessRun::Play(settings, report, error), ZBHeadlessRun::PlayStatus::Played) << error;
    EXPECT_TRUE(done) << level << ": the moment to look at never came";
}

class AbilityLooksDraw : public engine::test::GlDrawTest<kWidth, kHeight> {
protected:

    // The main camera's picture of this frame.
    void Draw(engine::Texture2D& into) const { rig_.DrawMainCamera(into); }
    // Where a world point falls in the picture (z: in front of the camera when positive).
    static engine::Vector3 ToPicture(const engine::Vector3& world) {
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
        return {p.x * kWidth / engine::Screen::width(), p.y * kHeight / engine::Screen::height(), p.z};
    }

};

// Kept in the temporary folder for a look when a check fails; its path for the message.
std::string Keep(const engine::Texture2D& image, const char* name) {
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    std::string error;
    if (!image.WritePng(path, error)) return error;
    return path;
}

engine::Color32 At(const engine::Texture2D& image, const engine::Vector3& p) {
    return image.GetPixel(std::clamp(static_cast<int>(p.x), 0, image.width - 1),
                          std::clamp(static_cast<int>(p.y), 0, image.height - 1));
}

// Wood: the planks' brown under the toon light; red over green over blue, well apart.
bool IsWood(const engine::Color32& c) { return c.r > 90 && c.r > c.g + 25 && c.g > c.b + 20 && c.b < 120; }
// The ray's unlit ice blue (0.55, 0.9, 1.0), within 12 of each channel.
bool IsRay(const engine::Color32& c) {
    return std::abs(c.r - 140) <= 12 && std::abs(c.g - 230) <= 12 && std::abs(c.b - 255) <= 12;
}
std::string Rgb(const engine::Color32& c) {
    return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b);
}

TEST_F(AbilityLooksDraw, LaidPlanksShowOverTheirGapAndGoWhenTakenUp) {
    bool previewSeen = false;
    PlayWatching("BuilderBridge", 60.0f, [&] {
        std::vector<ZBTileGroup*> groups;
        engine::SceneManager::FindObjectsOfType(groups);
        auto gap =
            std::find_if(groups.begin(), groups.end(), [](const ZBTileGroup* g) { return g->isBuilderGapBlock; });
        if (gap == groups.end()) return false;
        engine::GameObject* preview = (*gap)->planksTransparent.Get();
        if (!previewSeen && preview && preview->activeInHierarchy()) {
            // Offered to the selected builder, the planks' preview tints the water towards wood.
            previewSeen = true;
            const engine::Vector3 p = ToPicture(preview->transform()->position() + engine::Vector3(0.3f, 0.16f, 0.3f));
            engine::Texture2D shown, hidden;
            Draw(shown);
            preview->SetActive(false);
            Draw(hidden);
            preview->SetActive(true);
            const engine::Color32 a = At(shown, p), b = At(hidden, p);
            EXPECT_GT(a.r, b.r + 20) << "preview " << Rgb(a) << " over water " << Rgb(b);
            EXPECT_LT(a.b, b.b - 20) << "preview " << Rgb(a) << " over water " << Rgb(b);
            EXPECT_FALSE(IsWood(a)) << "the preview is opaque: " << Rgb(a);
        }
        engine::GameObject* planks = (*gap)->planks.Get();
        if (!planks || !planks->activeInHierarchy()) return false;
        EXPECT_TRUE(previewSeen) << "the planks were laid without their preview ever showing";
        // Spots on the deck's top, on boards (not seams) and out to its edges (short of the near one,
        // which the builder's spawner hides from this camera), where the gap's
        // water face, level with the walking surface, would cover a deck that sank.
        const engine::Vector3 centre = planks->transform()->position() + engine::Vector3(0.0f, 0.16f, 0.0f);
        engine::Texture2D laid, taken;
        Draw(laid);
        std::vector<engine::Vector3> spots;
        for (const float x : {-0.9f, 0.3f, 1.5f})
            for (const float z : {-1.5f, 0.3f, 1.5f}) spots.push_back(ToPicture(centre + engine::Vector3(x, 0.0f, z)));
        for (const engine::Vector3& p : spots) {
            EXPECT_GT(p.z, 0.0f);
            EXPECT_TRUE(IsWood(At(laid, p))) << "laid planks at pixel " << p.x << ", " << p.y << " show "
                                             << Rgb(At(laid, p)) << " in " << Keep(laid, "BuilderBridge_planks.png");
        }
        // Taken up, the same pixels show the open gap again.
        planks->SetActive(false);
        Draw(taken);
        for (const engine::Vector3& p : spots)
            EXPECT_FALSE(IsWood(At(taken, p))) << "planks still drawn after the take-up at pixel " << p.x << ", "
                                               << p.y << ": " << Rgb(At(taken, p)) << " in "
                                               << Keep(taken, "BuilderBridge_taken.png");
        planks->SetActive(true);
        return true;
    });
}

TEST_F(AbilityLooksDraw, TheFreezeRayRunsFromTheGorgonToItsTargetWhileItCasts) {
    const ZBGorgonFreezeRay* seen = nullptr;
    bool hiddenAfter = false;
    PlayWatching("GorgonFreeze", 60.0f, [&] {
        const ZBPawnManager* pawns = ZBPawnManager::Instance();
        if (!pawns) return false;
        if (seen) {
            // The cast over, the ray goes.
            const ZBPawnGorgon* g = seen->gorgon.Get();
            if (!g || g->isUsingPower) return false;
            hiddenAfter = !seen->beam->enabled() && !Glows(*seen->body);
            return true;
        }
        for (const auto& ref : pawns->pawns) {
            const ZBPawn* pawn = ref.Get();
            const ZBPawnGorgon* g = pawn ? pawn->gorgonBehaviour.Get() : nullptr;
            if (!g || !g->isUsingPower || !g->madeShoot) continue;
            const ZBGorgonFreezeRay* ray = pawn->gameObject()->GetComponentInChildren<ZBGorgonFreezeRay>();
            if (!ray) {
                ADD_FAILURE() << "the gorgon has no freeze ray";
                return true;
            }
            engine::Vector3 from, to;
            if (!ray->RayEnds(from, to)) continue;
            EXPECT_TRUE(ray->beam->enabled());
            if (!ray->body) {
                ADD_FAILURE() << "the gorgon's body is not found";
                return true;
            }
            EXPECT_TRUE(Glows(*ray->body)) << "the body does not glow while the gorgon casts";
            // The glow joins the puppet's own values rather than replacing them.
            engine::MaterialPropertyBlock first;
            ray->body->GetPropertyBlock(first, 0);
            EXPECT_TRUE(first.properties.Has("_FlatValue")) << "the glow wiped the body's flattening";
            engine::Texture2D image;
            Draw(image);
            for (const float along : {0.25f, 0.5f, 0.75f}) {
                const engine::Vector3 p = ToPicture(from + (to - from) * along);
                EXPECT_TRUE(IsRay(At(image, p))) << along << " of the way: pixel " << p.x << ", " << p.y << " shows "
                                                 << Rgb(At(image, p)) << " in " << Keep(image, "GorgonFreeze_ray.png");
            }
            // Off the beam, across it in the picture, the scene shows.
            const engine::Vector3 a = ToPicture(from), b = ToPicture(to);
            const engine::Vector3 mid = (a + b) * 0.5f;
            engine::Vector3 across(-(b.y - a.y), b.x - a.x, 0.0f);
            across = across.normalized() * 25.0f;
            EXPECT_FALSE(IsRay(At(image, mid + across))) << "the ray is much wider than it should be";
            seen = ray;
            return false;
        }
        return false;
    });
    EXPECT_TRUE(hiddenAfter) << "the ray or the glow still shows after the cast";
}

// Sounds need no context: the watched level is played headless.
struct SoundCase {
    const char* level;
    const char* cue;  // the cue object's name under a pawn
};

class AbilitySounds : public ::testing::TestWithParam<SoundCase> {
protected:
    void TearDown() override {
        engine::Application::SetFrameObserver(nullptr);
        engine::Application::End();
    }
};

TEST_P(AbilitySounds, AreHandedToAPooledPlayerWhereTheyHappen) {
    const SoundCase c = GetParam();
    PlayWatching(c.level, 60.0f, [&] {
        const ZBPawnManager* pawns = ZBPawnManager::Instance();
        const ZBSFXManager* sfx = ZBSFXManager::GetInstance();
        if (!pawns || !sfx) return false;
        for (const auto& ref : pawns->pawns) {
            const ZBPawn* pawn = ref.Get();
            if (!pawn) continue;
            std::vector<ZBSoundCue*> cues;
            pawn->gameObject()->GetComponentsInChildren(cues, true);
            for (const ZBSoundCue* cue : cues) {
                if (cue->gameObject()->name != c.cue || cue->timesPlayed == 0) continue;
                const engine::Vector3 where = cue->transform()->position();
                const auto& players = sfx->activeAudios;
                const bool playing = std::any_of(players.begin(), players.end(), [&](const auto& p) {
                    return p.Get() && p->IsPlaying() && (p->transform()->position() - where).magnitude() < 0.5f;
                });
                EXPECT_TRUE(playing) << c.cue << " played, but no pooled player sounds at its place";
                return true;
            }
        }
        return false;
    });
}

INSTANTIATE_TEST_SUITE_P(Levels, AbilitySounds,
                         ::testing::Values(SoundCase{"BomberWall", "BlastSound"}, SoundCase{"ShieldWall", "HitSound"}),
                         [](const auto& info) { return std::string(info.param.level); });

}  // namespace
