/*
 * Tests pawn sounds in three settings: pawns built by hand, the pawn templates of the data
 * directory, and a tutorial level played headless. The hand-built tests fix the rules: when the
 * walk loop runs, how a scream is guarded, and that the cues a puppet names win over those beside
 * it. The template tests then check that the data keeps to that layout and that shared cues are
 * copied on first play. The level test watches the pawns from the callback that supplies each
 * frame's time and judges what it saw once the play is over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/assets/Resources.h"
#include "engine/serialize/Instantiate.h"
#include "engine/random/Random.h"
#include "application/ZBHeadlessRun.h"
#include "level/ZBPlayReport.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnTemplatesData.h"
#include "presentation/animation/ZBAnimController.h"
#include "presentation/pawn_look/ZBPawnPuppet.h"
#include "presentation/audio/ZBPawnAudio.h"
#include "presentation/audio/ZBSFXManager.h"
#include "support/AudioRig.h"
#include "support/EngineFixture.h"
#include "support/LevelFixture.h"
#include "support/PawnRig.h"
#include "support/Tutorial2WrongCell.h"

namespace {

// A hand-built pawn whose look carries a walk loop and a scream.
class PawnPuppetAudio : public zbtest::AudioRig {
protected:
    void SetUp() override {
        AudioRig::SetUp();
        pawn = zbtest::MakeCompletePawn("Pawn");
        engine::GameObject* sounds = engine::GameObject::Create("Sounds");
        // The cues sit on a child of the pawn, while the static calls are handed only the pawn, so
        // they have to find the cues from there.
        sounds->transform()->SetParent(pawn->transform(), false);
        audio = sounds->AddComponent<ZBPawnAudio>();
        audio->walk = Controller("Walk", 0.3f);
        audio->screamScaredAudios = Controller("Scream", 0.3f);
    }

    ZBPawn* pawn = nullptr;
    ZBPawnAudio* audio = nullptr;
};

TEST_F(PawnPuppetAudio, TheWalkLoopFollowsSpeedFloorAndLife) {
    ASSERT_EQ(ZBPawnAudio::Of(*pawn), audio);
    struct Step { bool onFloor, dead; float squaredSpeed; bool walking; };
    // The rows run in order on one pawn, so each starts from the state the last one left. The
    // limit on squared speed is strict: 0.11 walks and 0.1 does not, which is a speed of about
    // 0.32. Leaving the floor stops the loop, coming back restarts it, and death stops it even at
    // full speed.
    const Step steps[] = {{true, false, 0.11f, true}, {true, false, 0.1f, false}, {true, false, 4.0f, true},
                          {false, false, 4.0f, false}, {true, false, 4.0f, true}, {true, true, 4.0f, false}};
    for (const Step& s : steps) {
        ZBPawnAudio::RefreshWalkingSound(*pawn, s.onFloor, s.dead, s.squaredSpeed);
        EXPECT_EQ(audio->walk->IsPlaying(), s.walking) << s.onFloor << s.dead << s.squaredSpeed;
    }
}

TEST_F(PawnPuppetAudio, TheScreamPlaysUnlessSoundingAndAMissingOneIsNamed) {
    // Taken before the first sound, so that a draw from the shared generator by any call up to the
    // comparison below would show.
    const engine::RandomState shared = engine::Random::State();
    ZBPawnAudio::PlayScaredScream(*pawn);
    ASSERT_TRUE(audio->screamScaredAudios->IsPlaying());
    EXPECT_TRUE(audio->screamScaredAudios->isNoRepeating);  // joins the shared round of clips
    Frames(3);
    const float into = audio->screamScaredAudios->Source()->time();
    ZBPawnAudio::PlayScaredScream(*pawn);  // still sounding: not restarted
    EXPECT_GE(audio->screamScaredAudios->Source()->time(), into);
    ZBPawnAudio::StopScaredScream(*pawn);
    EXPECT_FALSE(audio->screamScaredAudios->IsPlaying());
    // Sounds never move the shared generator gameplay reads.
    EXPECT_EQ(engine::Random::State(), shared);

    ZBPawn* bare = zbtest::MakeCompletePawn("Bare");
    // Set because the message names the pawn by its type, not by its object's name.
    bare->pawnType = ZBPawnType::PawnBasic;
    // Has to exist before the call, as it is there to catch what the call logs.
    engine::LogCapture log;
    ZBPawnAudio::PlayScaredScream(*bare);
    EXPECT_TRUE(log.Contains("Scream scared audios not found for pawn: PawnBasic"));
}

TEST_F(PawnPuppetAudio, ThePuppetsCuesComeFirstElseTheOnesBesideIt) {
    // As the templates build a pawn: the brain's puppet object and a "Sounds" sibling.
    auto withPuppet = [](const char* name, ZBPawnAudio* named) {
        ZBPawn* p = zbtest::MakeCompletePawn(name);
        engine::GameObject* look = engine::GameObject::Create("Puppet", p->transform());
        // With null here the puppet names no cues, which is the case that falls back to the
        // "Sounds" object.
        look->AddComponent<ZBPawnPuppet>()->_audioController = named;
        p->animController = p->gameObject()->AddComponent<ZBAnimController>();
        p->animController->puppet = look;
        return p;
    };
    ZBPawn* plain = withPuppet("Plain", nullptr);
    engine::GameObject* sounds = engine::GameObject::Create("Sounds", plain->transform());
    ZBPawnAudio* beside = sounds->AddComponent<ZBPawnAudio>();
    EXPECT_EQ(ZBPawnAudio::Of(*plain), beside);

    ZBPawn* named = withPuppet("Named", audio);
    // A decoy: this pawn has cues beside its puppet too, while the named ones hang under the
    // fixture's other pawn. A match can therefore come only from the puppet's own reference.
    engine::GameObject::Create("Sounds", named->transform())->AddComponent<ZBPawnAudio>();
    EXPECT_EQ(ZBPawnAudio::Of(*named), audio);
}

class ShippedPawnSounds : public zbtest::EngineFixture {
protected:
    // Uses the game's data directory, so a change to the shipped templates can fail these tests
    // without any change in code.
    ShippedPawnSounds() : EngineFixture(ZB_DATA_DIR) {}
};

// Every pawn template, the main ones and those a level brings along, found by its pawn component.
std::vector<std::string> PawnTemplates() {
    std::vector<std::string> out;
    const std::filesystem::path root = std::filesystem::path(ZB_DATA_DIR) / "resources";
    for (const char* folder : {"Pawns", "Levels"})
        for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
            const std::string file = entry.path().filename().string();
            const std::string suffix = ".template.json";
            // The length is checked first because the subtraction is unsigned and would wrap for a
            // shorter name. For "PawnBasic.template.json", 23 characters less the suffix's 14
            // leaves 9, where the comparison starts; a name that is nothing but the suffix is
            // skipped as well.
            if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            std::ifstream in(entry.path());
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // A plain text search, not a parse: it relies on the files being written with one
            // space after the colon.
            if (text.find("\"type\": \"ZBPawn\"") == std::string::npos) continue;
            // Folder and name without the suffix, as in "Levels/TutorialPawnBasic", the form in
            // which a template is asked for.
            out.push_back(std::string(folder) + "/" + file.substr(0, file.size() - suffix.size()));
        }
    // Directory iteration has no specified order; sorting keeps the test's order the same on every
    // machine.
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(ShippedPawnSounds, EveryPuppetNamesTheSoundsBesideIt) {
    const std::vector<std::string> names = PawnTemplates();
    // Without a lower bound an empty list would skip the loop and pass. The next check shows that
    // the "Levels" folder was searched too.
    EXPECT_GE(names.size(), 20u);
    EXPECT_NE(std::find(names.begin(), names.end(), "Levels/TutorialPawnBasic"), names.end());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ZBPawnTemplatesData templates;
        // The type is only a key here: each template is entered as PawnBasic, whatever it really
        // is, in a table made anew for each name, so the lookup can return no other.
        templates.pawnTemplates.push_back({ZBPawnType::PawnBasic, name});
        const ZBPawn* pawn = templates.GetTemplateForPawn(ZBPawnType::PawnBasic);
        ASSERT_NE(pawn, nullptr);
        const engine::GameObject* look = pawn->animController ? pawn->animController->puppet.Get() : nullptr;
        const ZBPawnPuppet* body = look ? look->GetComponent<ZBPawnPuppet>() : nullptr;
        ASSERT_NE(body, nullptr);
        const engine::Transform* sounds = pawn->transform()->Find("Sounds");
        ASSERT_NE(sounds, nullptr);
        // Checked apart from the equality below, which two null pointers would satisfy.
        EXPECT_NE(body->GetAudioComponent(), nullptr);
        EXPECT_EQ(body->GetAudioComponent(), sounds->gameObject()->GetComponent<ZBPawnAudio>());
    }
}

// The shipped cues are shared: a pawn's sounds copy a cue under themselves the first time it
// plays, every field naming that cue (the two water deaths) then names the one copy, and the
// shared cue stays silent and unchanged.
TEST_F(ShippedPawnSounds, APawnCopiesOnlyTheCuesItPlays) {
    const engine::GameObject* model = engine::Resources::LoadTemplate("Pawns/PawnSounds");
    ASSERT_NE(model, nullptr);
    engine::GameObject* sounds = engine::Instantiate(*model);
    ZBPawnAudio* audio = sounds->GetComponent<ZBPawnAudio>();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(sounds->transform()->childCount(), 0);
    // Entries 2 and 3 are read below, so a shorter list has to stop the test here.
    ASSERT_EQ(audio->deadTypeAudios.size(), 4u);
    ZBAudioController* shared = audio->deadTypeAudios[2].deadTypeAudio.Get();
    ASSERT_NE(shared, nullptr);
    // The test rests on this: two records naming one cue, so that a single play can be seen to
    // change both.
    ASSERT_EQ(audio->deadTypeAudios[3].deadTypeAudio.Get(), shared);
    EXPECT_EQ(audio->OwnCue(audio->deadTypeAudios[2].deadTypeAudio), nullptr);

    audio->PlayDeadSoundByType(ZBDamageType::Fall);
    ZBAudioController* own = audio->OwnCue(audio->deadTypeAudios[2].deadTypeAudio);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->transform()->parent(), sounds->transform());
    // Only Fall was played, yet the other record now names the copy too. Were it left on the
    // shared cue, its first play would make a second copy.
    EXPECT_EQ(audio->deadTypeAudios[3].deadTypeAudio.Get(), own);
    EXPECT_TRUE(own->IsPlaying());
    EXPECT_FALSE(shared->IsPlaying());
    // Playing records the clip's name on the controller; an empty name here shows that the record
    // went to the copy.
    EXPECT_TRUE(shared->lastNameAudioPlayed.empty());
    audio->PlayDeadSoundByType(ZBDamageType::Shark);  // the same cue, still sounding: no second copy
    EXPECT_EQ(sounds->transform()->childCount(), 1);
    // The walk loop was never played, so it has no copy yet.
    EXPECT_EQ(audio->OwnCue(audio->walk), nullptr);
}

}  // namespace

namespace {

// The second tutorial brings its own pawn templates: its cavemen walk with their step loop and
// cry out as they start to fall off the edge (a pooled sound), as the main pawns do, and again
// when nothing is left below them.
// The play leaves its level running: the fixture ends it, so no later test ticks it.
class LevelPawnSounds : public zbtest::LevelFixture {};

TEST_F(LevelPawnSounds, TheTutorialsCavemenWalkAndFallAloud) {
    // The flags are only ever set, never cleared, so each tells whether something happened in any
    // frame of the play.
    bool silent = false, walked = false, fell = false, landedNowhere = false;
    std::set<std::string> fallClips;
    ZBHeadlessRun::PlaySettings settings = zbtest::Tutorial2WrongCell();
    // Called for each frame's length, which makes it a place to look at the level while it runs;
    // it returns a fixed 0.02 so that the play does not depend on the machine's speed.
    settings.nextFrameTime = [&] {
        if (const ZBPawnManager* manager = ZBPawnManager::Instance())
            for (const engine::Ref<ZBPawn>& ref : manager->pawns) {
                ZBPawn* pawn = ref.Get();
                if (!pawn || !pawn->pawnActive) continue;
                const ZBPawnAudio* cues = ZBPawnAudio::Of(*pawn);
                if (!cues) {
                    // Noted and skipped, as the lines below read through cues.
                    silent = true;
                    continue;
                }
                if (cues->walk && cues->walk->IsPlaying()) walked = true;
                if (cues->fallDownAudio && cues->fallDownAudio->IsPlaying()) landedNowhere = true;
                // The pooled fall cry is played by the sound manager and not by the pawn, so it
                // can be recognised only by its clip's name. The names are gathered before the
                // manager's sounds are searched, so a cry in this same frame is matched.
                for (const auto& def : cues->fallAudios)
                    if (def && def->audioRef) fallClips.insert(def->audioRef->name);
            }
        if (const ZBSFXManager* sfx = ZBSFXManager::GetInstance())
            for (const auto& c : sfx->activeAudios)
                if (c && c->IsPlaying() && fallClips.count(c->Source()->clipName())) fell = true;
        return 0.02f;
    };
    ZBPlayReport report;
    std::string error;
    ASSERT_EQ(ZBHeadlessRun::Play(settings, report, error), ZBHeadlessRun::PlayStatus::Played) << error;
    // The fall checks need a pawn to have died; this tells a play without deaths from one with
    // missing sounds.
    EXPECT_GT(report.deaths, 0) << report.ToText();
    EXPECT_FALSE(silent) << "a pawn without its cues";
    EXPECT_TRUE(walked);
    EXPECT_TRUE(fell);
    EXPECT_TRUE(landedNowhere) << "no fall-down cry as a pawn left the world";
}

}  // namespace
