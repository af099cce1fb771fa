/*
 * Checks how the wrapper fits clips to the time a pawn has: it plays an attack or a dodge and
 * reads the speed given to the state. Each row puts a clip with at most one named mark on a fresh
 * wrapper, and the expected speed is the stretch of clip that counts divided by the seconds
 * allowed. The other tests check which marks a mixer state answers for, and that the bundled
 * caveman clips carry the marks this timing needs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "presentation/animation/ZBAnimPlayerClips.h"
#include "presentation/animation/ZBAnimPlayerController.h"
#include "support/EngineFixture.h"
#include "support/PawnAnimRig.h"

namespace {

// A still clip with one named mark, or none when `mark` is empty.
std::string MarkedClip(const std::string& name, float length, const std::string& mark, float at) {
    auto clip = std::make_unique<engine::AnimationClip>();
    clip->name = name;
    clip->length = length;
    if (!mark.empty()) {
        engine::AnimationEvent e;
        e.name = mark;
        // A fraction of the clip's length, not seconds: 0.625 on a clip of 0.6 s is the moment
        // 0.375 s.
        e.normalizedTime = at;
        clip->events.push_back(e);
    }
    const std::string full = "Test/Pawn.gltf#" + name;
    // The library takes over the clip, so callers keep only its full name, and that is what mixers
    // and transitions refer to.
    engine::ClipLibrary::Add(full, std::move(clip));
    return full;
}

class WrapperSpeeds : public zbtest::EngineFixture {
protected:
    void TearDown() override {
        engine::ClipLibrary::Clear();
        EngineFixture::TearDown();
    }
    // A wrapper on its own clips asset, kept for the test.
    ZBAnimPlayerController* Wrapper(ZBAnimPlayerClips*& clips) {
        // Each asset is held by its own pointer, so its address stays the same when the vector
        // grows and earlier wrappers can go on using theirs.
        clips_.push_back(std::make_unique<ZBAnimPlayerClips>());
        clips = clips_.back().get();
        engine::GameObject* host = engine::GameObject::Create("Pawn");
        zbtest::GiveAnimation(*host, *clips);
        return host->GetComponent<ZBAnimPlayerController>();
    }
    std::vector<std::unique_ptr<ZBAnimPlayerClips>> clips_;
};

// The attack reaches its "AttackMoment" as the warm-up and lock time run out; the dodge ends
// its hop at "EndDodge" as the pawn's dodge time runs out.
TEST_F(WrapperSpeeds, AttackAndDodgeMeetTheirMarks) {
    struct Row {
        const char* what;
        bool dodge;
        TypeOfAttackAnimation type;
        const char* mark;  // "" for a clip without one
        float at;
        float length;
        float seconds;  // warm-up and lock, or the longest dodge
        float speed;
    };
    // The first stick row has its mark at 0.625 of 0.6 s, so 0.375 s over 0.4 s gives 0.9375. The
    // arrow ignores its mark: 0.6 over 0.4 is 1.5. With no warm-up, 0.3 s over one second gives
    // 0.3. Lacking its mark, an attack keeps speed 1, while a dodge fits the whole clip: 0.5 over
    // 0.25 is 2.
    const Row rows[] = {
        {"stick attack", false, TypeOfAttackAnimation::Stick, "AttackMoment", 0.625f, 0.6f, 0.4f, 0.9375f},
        {"spear attack", false, TypeOfAttackAnimation::Spear, "AttackMoment", 0.5f, 1.0f, 0.25f, 2.0f},
        {"arrow: the whole clip", false, TypeOfAttackAnimation::Arrow, "AttackMoment", 0.5f, 0.6f, 0.4f, 1.5f},
        {"no warm-up counts one second", false, TypeOfAttackAnimation::Stick, "AttackMoment", 0.5f, 0.6f, 0.0f, 0.3f},
        {"attack without its mark", false, TypeOfAttackAnimation::Stick, "", 0.0f, 0.6f, 0.4f, 1.0f},
        {"attack with another mark", false, TypeOfAttackAnimation::Stick, "Step", 0.5f, 0.6f, 0.4f, 1.0f},
        {"dodge", true, TypeOfAttackAnimation::Stick, "EndDodge", 0.75f, 0.5f, 0.25f, 1.5f},
        {"dodge without its mark: the whole clip", true, TypeOfAttackAnimation::Stick, "", 0.0f, 0.5f, 0.25f, 2.0f},
        {"no dodge time", true, TypeOfAttackAnimation::Stick, "EndDodge", 0.75f, 0.5f, 0.0f, 1.0f},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The library keeps the clips of earlier rows, so the counter gives each row a name of its
        // own.
        const std::string clip = MarkedClip("clip" + std::to_string(n++), row.length, row.mark, row.at);
        ZBAnimPlayerClips* clips = nullptr;
        ZBAnimPlayerController* w = Wrapper(clips);
        clips->_dodge = zbtest::At(clip);
        // All three kinds of attack get the same clip, so the speed depends on the rule for the
        // row's type and not on which mixer was played.
        for (engine::MixerTransition* m : {&clips->_stickAttack, &clips->_spearAttack, &clips->_arrowAttack})
            m->clips = {clip};
        if (row.dodge)
            w->Dodge(row.seconds);
        else
            w->AttackTrigger(row.type, row.seconds);
        const engine::AnimationState* s = w->player()->currentState();
        ASSERT_NE(s, nullptr);
        EXPECT_FLOAT_EQ(s->speed, row.speed);
    }
}

// A mixer's marks are its transition's besides its first clip's, as a clip state's are.
TEST_F(WrapperSpeeds, AMixerKeepsItsFirstClipsMarks) {
    engine::MixerTransition mixer;
    mixer.clips = {MarkedClip("strike", 1.0f, "AttackMoment", 0.4f), MarkedClip("other", 1.0f, "Other", 0.2f)};
    engine::AnimationEvent own;
    own.name = "Own";
    own.normalizedTime = 0.9f;
    // The transition's own mark must be added to those of the first clip, not replace them, so
    // both are asked for below.
    mixer.events = {own};
    engine::GameObject* host = engine::GameObject::Create("Host");
    auto* player = host->AddComponent<engine::AnimationPlayer>();
    const engine::AnimationState* s = player->Play(mixer);
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->EventTime("AttackMoment"), 0.4f);
    EXPECT_FLOAT_EQ(s->EventTime("Own"), 0.9f);
    // The value -1 means that the state has no such mark; it lies outside the 0 to 1 range of a
    // real one.
    EXPECT_EQ(s->EventTime("Other"), -1.0f) << "only the first clip's";
}

class BundledCavemanClips : public zbtest::EngineFixture {
protected:
    BundledCavemanClips() : EngineFixture(ZB_DATA_DIR) {}
};

// The generated caveman carries the marks the wrapper times its attack and dodge by, and an
// active idle for the brain to choose.
TEST_F(BundledCavemanClips, AttackDodgeAndActiveIdleAreThere) {
    const auto* clips = engine::Resources::Load<ZBAnimPlayerClips>("Pawns/CavemanAnims");
    ASSERT_NE(clips, nullptr);
    EXPECT_TRUE(engine::Resources::LoadErrors().empty());
    engine::GameObject* host = engine::GameObject::Create("Pawn");
    auto* player = host->AddComponent<engine::AnimationPlayer>();
    for (const engine::MixerTransition* attack : {&clips->_stickAttack, &clips->_spearAttack}) {
        const engine::AnimationState* s = player->Play(*attack);
        ASSERT_NE(s, nullptr);
        // A missing mark reads as -1, so the lower bound also catches a clip that has lost it.
        EXPECT_GT(s->EventTime("AttackMoment"), 0.3f);
        EXPECT_LT(s->EventTime("AttackMoment"), 0.9f);
    }
    const engine::AnimationState* dodge = player->Play(clips->_dodge);
    ASSERT_NE(dodge, nullptr);
    EXPECT_GT(dodge->EventTime("EndDodge"), 0.5f);
    EXPECT_LT(dodge->EventTime("EndDodge"), 1.0f);
    EXPECT_TRUE(clips->_activeIde.IsValid());
    // With fewer than two idles the brain would have nothing to choose between.
    EXPECT_GE(clips->_activeIde.childCount(), 2);
    for (const std::string& name : clips->_activeIde.clips) {
        const engine::AnimationClip* c = engine::ClipLibrary::Find(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_FALSE(c->loop) << name << ": the brain goes back to walking at its end";
    }
}

}  // namespace
