/*
 * Checks when the audio components of hazards and props start their sounds, and when they hold
 * them back. The tests play the part of the physics: they write the hazard's flags, angle, height
 * or velocity by hand and run frames, so that the component under test sees the change. Sounds are
 * judged by the count of one-shots requested from a controller or by whether it is playing.
 * Components are wired to their hazard and controllers before the first frame or Init, and a
 * landing always takes two frames, one falling and one no longer falling.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenAnimation.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "level_ui/ZBUIGameplay.h"
#include "presentation/audio/ZBPropAudio.h"
#include "presentation/audio/ZBPusheableBodyAudioController.h"
#include "presentation/audio/ZBRollingAudio.h"
#include "support/AudioRig.h"

namespace {

using zbtest::AudioRig;

// Adds a bare hazard and a way to turn it. The Controller calls in these tests go to the rig's own
// helper, which takes the clip's length in seconds.
class HazardAudio : public AudioRig {
protected:
    ZBPhysicsHazard* Hazard(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        return go->AddComponent<ZBPhysicsHazard>();
    }
    // Sets an absolute angle and does not add to the current one, so the numbers in the tests are
    // positions to compare with the component's reference.
    static void TurnX(engine::Transform* t, float degrees) { t->SetEulerAngles(engine::Vector3(degrees, 0, 0)); }
};

TEST_F(HazardAudio, ARollingStoneRumblesPerTurnOnTheGroundAndThudsOncePerEnabling) {
    ZBPhysicsHazard* hazard = Hazard("Stone");
    ZBAudioController* rolling = Controller("Rolling", 0.05f);
    ZBAudioController* fall = Controller("Thud", 0.05f);
    auto* audio = hazard->gameObject()->AddComponent<ZBRollingStoneAudioController>();
    audio->zbPhysicsHazard = hazard;
    audio->rollingAudioController = rolling;
    audio->fallAudioController = fall;
    audio->diferenceBetweenAngles = 10.0f;
    engine::Transform* t = hazard->transform();
    Frames(1);  // Start takes the reference, 0

    // In the air nothing plays and the reference stays where it was.
    hazard->isMoving = true;
    // Fifteen degrees is beyond the threshold of 10, so being off the ground is what holds the
    // sound back here.
    TurnX(t, 15.0f);
    Frames(1);
    EXPECT_EQ(rolling->oneShotsRequested, 0);
    EXPECT_FLOAT_EQ(audio->lastXRotation, 0.0f);

    // Rolling on the ground: each 10 degrees from the reference plays once and moves it.
    hazard->isGrounded = true;
    struct Step { float angle; int plays; float reference; };
    // The distance is taken from the last reference, not from the last angle: 20 is 5 from 15 and
    // stays silent, 26 is 11 from 15 and plays, 30 is 4 from 26, and 37 is 11 from 26.
    const Step steps[] = {{15, 1, 15}, {20, 1, 15}, {26, 2, 26}, {30, 2, 26}, {37, 3, 37}};
    for (const Step& s : steps) {
        TurnX(t, s.angle);
        Frames(3);  // the 0.05 s rumble is over by the next test
        EXPECT_EQ(rolling->oneShotsRequested, s.plays) << s.angle;
        EXPECT_NEAR(audio->lastXRotation, s.reference, 1e-3f) << s.angle;
    }
    // A turn while the rumble still sounds moves the reference without restarting it.
    TurnX(t, 50.0f);
    Frames(1);
    ASSERT_EQ(rolling->oneShotsRequested, 4);
    ASSERT_TRUE(rolling->IsPlaying());
    TurnX(t, 62.0f);
    Frames(1);
    EXPECT_EQ(rolling->oneShotsRequested, 4);
    EXPECT_NEAR(audio->lastXRotation, 62.0f, 1e-3f);

    // Two landings make one thud; enabled again, it may thud once more.
    hazard->isMoving = false;
    for (int landing = 0; landing < 2; ++landing) {
        // A landing is the change of isFalling from true to false between frames. Each value needs
        // a frame of its own, or the component would not see the change.
        hazard->isFalling = true;
        Frames(1);
        hazard->isFalling = false;
        Frames(1);
    }
    EXPECT_EQ(fall->oneShotsRequested, 1);
    // No frame runs between the two calls, so the thud has to be allowed again by the enabling
    // itself.
    audio->SetEnabled(false);
    audio->SetEnabled(true);
    hazard->isFalling = true;
    Frames(1);
    hazard->isFalling = false;
    Frames(1);
    EXPECT_EQ(fall->oneShotsRequested, 2);
}

TEST_F(HazardAudio, ARollingCrusherThudsAtEveryLandingUntilWaterStopsIt) {
    ZBPhysicsHazard* hazard = Hazard("Crusher");
    ZBAudioController* rolling = Controller("Rolling", 1.0f);
    ZBAudioController* fall = Controller("Thud", 0.05f);
    auto* audio = hazard->gameObject()->AddComponent<ZBRollingCrusherAudioController>();
    audio->zbPhysicsHazard = hazard;
    audio->rollingAudioController = rolling;
    audio->fallAudioController = fall;
    audio->diferenceBetweenAngles = 30.0f;
    Frames(1);
    // Its rumble restarts even while the long clip still plays, and marks the fall height.
    hazard->isGrounded = hazard->isMoving = true;
    // The fall height is marked 0.3 below the position held here: 2 gives the 1.7 expected after
    // the rumble.
    hazard->lastFramePosition = engine::Vector3(0, 2, 0);
    // Forty degrees is past the threshold of 30, and 80 is another 40 from there. Both turns count
    // although the 1 s clip has barely begun, unlike the stone, which waits for its rumble to end.
    TurnX(hazard->transform(), 40.0f);
    Frames(1);
    TurnX(hazard->transform(), 80.0f);
    Frames(1);
    EXPECT_EQ(rolling->oneShotsRequested, 2);
    EXPECT_FLOAT_EQ(audio->fallTrigger, 1.7f);
    for (int landing = 0; landing < 3; ++landing) {
        hazard->isFalling = true;
        Frames(1);
        hazard->isFalling = false;
        Frames(1);
    }
    EXPECT_EQ(fall->oneShotsRequested, 3);
    // Water silences the landings until the level is reset: the next one leaves the count at 3,
    // and the one after OnResetLevel brings it to 4.
    audio->OnHitWater();
    hazard->isFalling = true;
    Frames(1);
    hazard->isFalling = false;
    Frames(1);
    EXPECT_EQ(fall->oneShotsRequested, 3);
    audio->OnResetLevel();
    hazard->isFalling = true;
    Frames(1);
    hazard->isFalling = false;
    Frames(1);
    EXPECT_EQ(fall->oneShotsRequested, 4);
}

// Puts the hazard, the rigid body and the audio component on one object and calls Init once they
// are wired. Its helpers change the input and run the frames in which the component reacts.
class PushedBody : public HazardAudio {
protected:
    void SetUp() override {
        HazardAudio::SetUp();
        // This flag is static and outlives the test, so TearDown sets it back to false for the
        // tests that follow.
        ZBUIGameplay::startGame = true;
        hazard = Hazard("Block");
        body = hazard->gameObject()->AddComponent<engine::Rigidbody>();
        // Without gravity and drag, the velocity a test sets is not changed by either before the
        // component reads it.
        body->useGravity = false;
        body->drag = 0.0f;
        audio = hazard->gameObject()->AddComponent<ZBPusheableBodyAudioController>();
        audio->rb = body;
        audio->zbPhysicsHazard = hazard;
        audio->pushAudioController = Controller("Scrape", 0.1f, hazard->gameObject());
        audio->fallAudioController = Controller("Land", 0.1f, hazard->gameObject());
        audio->Init();
    }
    void TearDown() override {
        ZBUIGameplay::startGame = false;
        HazardAudio::TearDown();
    }
    void Velocity(float x, float z) {
        body->SetVelocity(engine::Vector3(x, 0, z));
        Frames(1);
    }
    // The height is written after the falling frame and before the landing frame, so it is the
    // value in place when the fall ends.
    void Land(float height) {
        hazard->isFalling = true;
        Frames(1);
        hazard->lastFramePosition.y = height;
        hazard->isFalling = false;
        Frames(1);
    }

    ZBPhysicsHazard* hazard = nullptr;
    engine::Rigidbody* body = nullptr;
    ZBPusheableBodyAudioController* audio = nullptr;
};

TEST_F(PushedBody, ScrapesOnlyAboveThePushTolerance) {
    struct Case { float x, z; bool pushed; };
    // The third case moves along negative x and still counts as a push, so the size of the
    // velocity decides and not its sign.
    for (const Case c : {Case{0.2f, 0.2f, true}, Case{0.15f, 0.1f, false}, Case{-0.31f, 0.0f, true}, Case{0, 0, false}}) {
        Velocity(c.x, c.z);
        EXPECT_EQ(audio->isBeingPushed, c.pushed) << c.x << "," << c.z;
        EXPECT_EQ(audio->ActivedPushAudio(), c.pushed) << c.x << "," << c.z;
    }
    // While pushed the scrape keeps itself going: a new clip whenever the last one ended.
    Velocity(1.0f, 0.0f);
    bool wasSilent = false;
    // Twelve frames are 0.4 s, enough for the 0.1 s scrape to end and start again several times. A
    // single silent frame between two clips is accepted.
    for (int i = 0; i < 12; ++i) {
        Velocity(1.0f, 0.0f);
        const bool silent = !audio->pushAudioController->IsPlaying();
        EXPECT_FALSE(silent && wasSilent) << "silent two frames running at " << i;
        wasSilent = silent;
    }
    EXPECT_TRUE(audio->PushPlayerRunning());
    Velocity(0.0f, 0.0f);
    EXPECT_FALSE(audio->ActivedPushAudio());
    // The push flag drops in the frame where the body stops; the player behind it gets one more
    // frame to finish.
    Frames(1);
    EXPECT_FALSE(audio->PushPlayerRunning());
}

TEST_F(PushedBody, LandsOnlyBelowTheFallTriggerAndThenStaysQuietUntilInit) {
    // Set before the push begins, since the trigger is taken from this height: 2 less 0.3 is 1.7.
    // Landing at 1.8 is therefore ignored and landing at 0 counts.
    hazard->lastFramePosition.y = 2.0f;
    Velocity(1.0f, 0.0f);
    ASSERT_TRUE(audio->ActivedPushAudio());
    EXPECT_FLOAT_EQ(audio->fallTrigger, 1.7f);
    Land(1.8f);  // less than 0.3 below: no landing
    EXPECT_FALSE(audio->ActivedFallAudio());
    Land(0.0f);
    EXPECT_TRUE(audio->ActivedFallAudio());
    EXPECT_FALSE(audio->ActivedPushAudio());
    EXPECT_TRUE(audio->fallAudioController->IsPlaying());
    Velocity(1.0f, 0.0f);
    EXPECT_FALSE(audio->ActivedPushAudio());
    audio->Init();
    EXPECT_FALSE(audio->ActivedFallAudio());
    Velocity(1.0f, 0.0f);
    EXPECT_TRUE(audio->ActivedPushAudio());
    // A dead source is silent and stays so until Init.
    audio->OnDieSource();
    EXPECT_FALSE(audio->ActivedPushAudio());
    // Stopping and pushing again makes a fresh start of a push, which would bring the scrape back
    // if the dead state did not hold it.
    Velocity(0.0f, 0.0f);
    Velocity(1.0f, 0.0f);
    EXPECT_FALSE(audio->ActivedPushAudio());
}

TEST_F(HazardAudio, ThePendulumWhooshesPartWayIntoItsSwing) {
    engine::GameObject* go = engine::GameObject::Create("Pendulum");
    auto* tween = go->AddComponent<engine::tween::TweenAnimation>();
    tween->autoPlay = false;
    tween->duration = 1.0f;
    auto* pendulum = go->AddComponent<ZBPendulumAudio>();
    pendulum->swingAnimation = tween;
    pendulum->swing = Controller("Swing");
    // With a swing of 1 s the whoosh is due after 0.5 s: 14 frames fall just short of that, and 16
    // frames, 0.53 s, are past it.
    pendulum->swingAudioTolerance = 0.5f;
    pendulum->PlaySwingAudio();
    Frames(14);  // 0.47 s
    EXPECT_FALSE(pendulum->swing->IsPlaying());
    Frames(2);
    EXPECT_TRUE(pendulum->swing->IsPlaying());
    // Switched off, it does nothing.
    Frames(10);
    go->SetActive(false);
    // The request made while the object is inactive is dropped and not kept for later. The 20
    // frames after it, 0.67 s, go well past the delay and stay silent.
    pendulum->PlaySwingAudio();
    go->SetActive(true);
    Frames(20);
    EXPECT_FALSE(pendulum->swing->IsPlaying());
}

TEST_F(HazardAudio, PropsPlayOnEnableAndTheArrowChimeIsNotRestarted) {
    ZBAudioController* arrowSound = Controller("Arrow", 0.5f);
    engine::GameObject* arrow = engine::GameObject::Create("Arrow");
    auto* anims = arrow->AddComponent<ZBStatSFXAnims>();
    anims->greenArrowSFX = arrowSound;
    anims->PlayGreenArrowSFX();
    // No frame passes between the calls, so the first chime is still sounding and the second
    // request is ignored.
    anims->PlayGreenArrowSFX();
    EXPECT_EQ(arrowSound->oneShotsRequested, 1);

    // Enabled objects play their sound: a sequence its current clip, the others one at random.
    ZBAudioController* ball = Controller("Ball");
    ZBAudioController* thunder = Controller("Thunder");
    ZBAudioController* sequence = Controller("Seq");
    sequence->selectionType = SelectionAudioType::secuency;
    engine::GameObject* props = engine::GameObject::Create("Props");
    // Inactive while the components are added, so that their reaction to being enabled comes at
    // SetActive(true), when the controllers are already assigned.
    props->SetActive(false);
    props->AddComponent<SpookballAudioController>()->spookBallAudio = ball;
    props->AddComponent<ZeusThun_AuCon>()->zeusThun = thunder;
    props->AddComponent<OnEnablePlayAudio>()->audioFile = sequence;
    props->SetActive(true);
    EXPECT_EQ(ball->oneShotsRequested, 1);
    EXPECT_TRUE(thunder->IsPlaying());
    EXPECT_TRUE(sequence->IsPlaying());
    // The sequence is playing, yet no one-shot was requested: its current clip is started by
    // another route than the ball's random sound.
    EXPECT_EQ(sequence->oneShotsRequested, 0);

    ZBAudioController* tick = Controller("Tick");
    engine::GameObject* glass = engine::GameObject::Create("Hourglass");
    auto* hourglass = glass->AddComponent<ZBHourglassAudio>();
    hourglass->tickAudioController = tick;
    hourglass->PlayRandomTick();
    hourglass->PlayRandomMovement();  // no controller: nothing
    EXPECT_EQ(tick->oneShotsRequested, 1);
}

}  // namespace
