/*
 * Checks how a push travels from one target to another and what it does to a pawn. SendKnockback
 * asks the sender's users first, then the receiver takes off its resistance, asks its own users
 * and queues what is left as a force on its body. Scripted users write to a shared log, so tests
 * can see who was asked and in what order. The pawn tests put ZBPawnKnockback in the user's place,
 * where it turns a push into ragdoll time instead of a force; the last test covers stun. Time
 * passes only through explicit FixedTick calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "pawns/ZBKnockback.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnKnockback.h"
#include "pawns/ZBPawnStun.h"
#include "pawns/ZBPhysicBody.h"
#include "pawns/ZBTarget.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"
#include "support/TestStep.h"

namespace knockback_test {

using engine::GameObject;
using engine::Vector3;

constexpr float kStep = 0.02f;

// Answers as told and records what it was asked.
class ScriptedUser : public iZBKnockbackUser {
public:
    bool allowSend = true;
    bool allowReceive = true;
    // Must be set before the user is registered with anything that pushes, since both callbacks
    // write through it without a null check.
    std::vector<std::string>* log = nullptr;
    std::string name;
    bool OnReceiveKnockBack(ZBKnockbackInfo&) override {
        // Logged before the answer is given, so a user that refuses still shows up as asked.
        log->push_back(name + ".receive");
        return allowReceive;
    }
    bool OnSendKnockBack(ZBKnockbackInfo&) override {
        log->push_back(name + ".send");
        return allowSend;
    }
};

// Plain pointers to components of one game object. `knockback` stays null for a target built
// without one.
struct Knockable {
    ZBTarget* target = nullptr;
    ZBKnockback* knockback = nullptr;
    ZBPhysicBody* body = nullptr;
};

class Knockback : public zbtest::EngineFixture {
protected:
    // Links target and knockback both ways and gives the target its body, all before Init, so Init
    // finds the component complete.
    Knockable Make(const char* name, const Vector3& position, bool withKnockback = true) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        Knockable k;
        k.target = go->AddComponent<ZBTarget>();
        k.body = go->AddComponent<ZBPhysicBody>();
        k.target->physicObject = k.body;
        if (withKnockback) {
            k.knockback = go->AddComponent<ZBKnockback>();
            k.knockback->thisTarget = k.target;
            k.target->knockback = k.knockback;
            k.knockback->Init();
        }
        return k;
    }
    // Shared by the users of a test, so one list shows the order of calls across sender and
    // receiver.
    std::vector<std::string> log;
};

// With a resistance of 3, a strength of 2.9 is dropped, 3.0 passes with 0 left and 5.0 passes with
// 2 left.
TEST_F(Knockback, ResistanceFiltersAndReducesThePush) {
    struct Case {
        float strength;
        bool usersAsked;
        float amountLeft;
    };
    // Equal to the resistance passes with nothing left; below it nothing happens at all.
    for (const Case& c : {Case{2.9f, false, -1.0f}, Case{3.0f, true, 0.0f}, Case{5.0f, true, 2.0f}}) {
        SCOPED_TRACE(c.strength);
        Knockable sender = Make("Sender", {4, 0, 0});
        Knockable receiver = Make("Receiver", {0, 0, 0});
        receiver.knockback->knockbackResistance = 3.0f;
        // A value no accepted push can leave, so finding it again proves that the dropped push
        // never wrote the amount.
        receiver.knockback->currKnockbackAmount = -1.0f;
        ScriptedUser user;
        user.name = "r";
        user.log = &log;
        receiver.knockback->AddUser(&user);
        log.clear();

        // Returns true even for the push that is too weak: the result says the push was sent, not
        // that it had an effect.
        EXPECT_TRUE(sender.knockback->SendKnockback(receiver.target, Vector3(-1, 1, 0), c.strength, 0.0f, false, 0.5f));
        EXPECT_EQ(!log.empty(), c.usersAsked);
        EXPECT_FLOAT_EQ(receiver.knockback->currKnockbackAmount, c.amountLeft);
        EXPECT_EQ(receiver.knockback->lastKnockbackSender.Get(), c.usersAsked ? sender.target : nullptr);
        EXPECT_EQ(receiver.knockback->knockInfo.has_value(), c.usersAsked);
        // A zero force is dropped by the body, so only a push above the resistance is queued.
        const bool queued = c.amountLeft > 0.0f;
        ASSERT_EQ(receiver.body->currframeForces.size(), queued ? 1u : 0u);
        if (queued) {
            const ZBForceInfo& f = receiver.body->currframeForces[0];
            // Strength left is 2, so (-1, 1, 0) becomes (-2, 2, 0), and the multiplier of 0.5
            // halves y to 1. The direction is used at its given length, not normalised.
            EXPECT_EQ(f.force, Vector3(-2.0f, 1.0f, 0.0f));  // y scaled by yMultiplier
            EXPECT_EQ(f.position, Vector3(4, 0, 0));         // pushed from the sender
            EXPECT_EQ(f.forceMode, engine::ForceMode::Force);
        }
    }
}

TEST_F(Knockback, VetoesStopTheExchangeWhereTheyHappen) {
    Knockable sender = Make("Sender", {1, 0, 0});
    Knockable receiver = Make("Receiver", {0, 0, 0});
    // Has a target and a body but no knockback component.
    Knockable inert = Make("Inert", {0, 0, 0}, false);
    ScriptedUser out, in;
    out.name = "out";
    in.name = "in";
    out.log = in.log = &log;
    sender.knockback->AddUser(&out);
    sender.knockback->AddUser(&out);  // registered once only
    receiver.knockback->AddUser(&in);

    // No knockback on the target: false before any user is asked.
    EXPECT_FALSE(sender.knockback->SendKnockback(inert.target, Vector3(1, 0, 0), 5, 0, false, 1));
    EXPECT_TRUE(log.empty());

    out.allowSend = false;
    // A sender's veto ends the exchange with false, before the receiver's user is asked or any
    // push info is stored.
    EXPECT_FALSE(sender.knockback->SendKnockback(receiver.target, Vector3(1, 0, 0), 5, 0, false, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"out.send"}));
    EXPECT_FALSE(receiver.knockback->knockInfo.has_value());

    // The receiver's veto still counts as a sent push, but no force and no sender are kept.
    out.allowSend = true;
    in.allowReceive = false;
    log.clear();
    EXPECT_TRUE(sender.knockback->SendKnockback(receiver.target, Vector3(1, 0, 0), 5, 0, false, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"out.send", "in.receive"}));
    EXPECT_EQ(receiver.knockback->lastKnockbackSender.Get(), nullptr);
    EXPECT_TRUE(receiver.body->currframeForces.empty());
}

TEST_F(Knockback, APushWithoutSenderRecordsTheAmountButMovesNothing) {
    Knockable receiver = Make("Receiver", {0, 0, 0});
    Knockable sender = Make("Sender", {1, 0, 0});
    // Calls the receiving half directly, so no sender's users take part. The whole strength of 4
    // arrives, as no resistance is set here.
    receiver.knockback->ReceiveKnockback(sender.target, Vector3(1, 0, 0), 4, 0, true, 1);
    ASSERT_EQ(receiver.body->currframeForces.size(), 1u);
    EXPECT_EQ(receiver.body->currframeForces[0].force, Vector3(4, 0, 0));
    // Emptied so that the last check speaks only of the push without a sender.
    receiver.body->currframeForces.clear();

    receiver.knockback->ReceiveKnockback(nullptr, Vector3(0, 1, 0), 7, 0, false, 1);
    EXPECT_FLOAT_EQ(receiver.knockback->currKnockbackAmount, 7.0f);
    EXPECT_EQ(receiver.knockback->lastKnockbackSender.Get(), nullptr);
    EXPECT_TRUE(receiver.body->currframeForces.empty());
}

// --- Pawns -----------------------------------------------------------------------------

class PawnKnockback : public Knockback {
protected:
    // Init registers the component as a user of the victim's knockback, so knockbackComp has to be
    // assigned first.
    void SetUp() override {
        Knockback::SetUp();
        victim = Make("Victim", {0, 0, 0});
        hitter = Make("Hitter", {2, 0, 0});
        pawnKnock = victim.target->gameObject()->AddComponent<ZBPawnKnockback>();
        pawnKnock->knockbackComp = victim.knockback;
        pawnKnock->Init(nullptr);
    }
    // Fixed strength of 6 and y multiplier of 0.5; tests vary the ragdoll time, the direction and
    // whether y is ignored.
    bool Hit(float ragdollDuration, const Vector3& dir = Vector3(-1, 0, 0), bool ignoreY = false) {
        return hitter.knockback->SendKnockback(victim.target, dir, 6.0f, ragdollDuration, ignoreY, 0.5f);
    }
    void Run(float seconds) {
        // The added half rounds to the nearest step, because 0.02 is not exact in binary and plain
        // truncation could lose one: 0.96 s gives 48 steps.
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) pawnKnock->FixedTick(*pawn(), zbtest::Step(kStep));
    }
    // Created on first use, as only ticking and stun need a pawn. It is a separate object from the
    // victim.
    ZBPawn* pawn() {
        if (!pawn_) pawn_ = zbtest::MakeCompletePawn("PawnStub");
        return pawn_;
    }
    Knockable victim, hitter;
    ZBPawnKnockback* pawnKnock = nullptr;
    ZBPawn* pawn_ = nullptr;
};

// A ragdoll time of 12 leaves 2 s on the timer, so the resistance in force is 10; 3 s falls below
// it and does not knock.
TEST_F(PawnKnockback, RagdollTimeIsWhatExceedsTheResistance) {
    // The push is converted, never taken as a force, and the send still reports success.
    EXPECT_TRUE(Hit(3.0f));
    EXPECT_FALSE(pawnKnock->knocked);
    EXPECT_FLOAT_EQ(pawnKnock->currRagdollTimer, 0.0f);
    EXPECT_TRUE(victim.body->currframeForces.empty());

    EXPECT_TRUE(Hit(12.0f));
    EXPECT_TRUE(pawnKnock->knocked);
    EXPECT_FLOAT_EQ(pawnKnock->currRagdollTimer, 2.0f);
    EXPECT_EQ(pawnKnock->pushForceDirection, Vector3(-1, 0, 0));
    // The strength of 6 on each axis, with y halved by the multiplier. Direction and magnitude are
    // kept apart here instead of being multiplied into one force.
    EXPECT_EQ(pawnKnock->pushForceMagnitude, Vector3(6.0f, 3.0f, 6.0f));
    EXPECT_TRUE(victim.body->currframeForces.empty());

    // While knocked a further push, ragdoll time included, is ignored.
    Run(1.0f);
    EXPECT_TRUE(Hit(30.0f, Vector3(0, 0, 1)));
    // Compared with a tolerance, since fifty subtractions of 0.02 gather rounding error.
    EXPECT_NEAR(pawnKnock->currRagdollTimer, 1.0f, 1e-4f);
    EXPECT_EQ(pawnKnock->pushForceDirection, Vector3(-1, 0, 0));

    // 1.96 s of the 2 s have passed, so the pawn is still down; the three steps after this bring
    // it to 2.02 s and free it.
    Run(0.96f);
    EXPECT_TRUE(pawnKnock->knocked);
    Run(0.06f);
    EXPECT_FALSE(pawnKnock->knocked);

    // Free again: the next long push knocks anew.
    EXPECT_TRUE(Hit(11.0f, Vector3(0, 0, 2)));
    EXPECT_TRUE(pawnKnock->knocked);
    // The push was given as (0, 0, 2), so the stored direction is normalised.
    EXPECT_EQ(pawnKnock->pushForceDirection, Vector3(0, 0, 1));
}

// Ignoring y leaves a vector of length zero, which cannot be normalised. The direction must come
// out as zero rather than as invalid numbers, and the pawn is knocked all the same.
TEST_F(PawnKnockback, AHorizontalPushStraightUpHasNoDirection) {
    Hit(15.0f, Vector3(0, 1, 0), true);
    EXPECT_TRUE(pawnKnock->knocked);
    EXPECT_EQ(pawnKnock->pushForceDirection, Vector3::zero);
}

// Init has run three times by the end, once in SetUp and twice here, yet the user list holds a
// single entry. The same calls also cut short a ragdoll in progress.
TEST_F(PawnKnockback, InitFreesThePawnAndRegistersOnce) {
    Hit(15.0f);
    ASSERT_TRUE(pawnKnock->knocked);
    pawnKnock->Init(nullptr);
    pawnKnock->Init(nullptr);
    EXPECT_FALSE(pawnKnock->knocked);
    EXPECT_FLOAT_EQ(pawnKnock->currRagdollTimer, 0.0f);
    ASSERT_EQ(victim.knockback->knockbackUsers.size(), 1u);
    EXPECT_EQ(victim.knockback->knockbackUsers[0], pawnKnock);
}

// --- Stun ------------------------------------------------------------------------------

TEST_F(PawnKnockback, StunLengthGrowsUpToTheMaximumAndHoldsThePawn) {
    // The focus goes to 4, then 8, and the third application is held at maxFocus, 10.
    ZBPawnStun* stun = GameObject::Create("Stun")->AddComponent<ZBPawnStun>();
    stun->transform()->SetPosition(Vector3(3, 1, 3));
    stun->maxFocus = 10.0f;
    stun->focusRegenPerSecond = 2.0f;
    stun->ApplyStun(2.0f, pawn());
    EXPECT_FLOAT_EQ(stun->stunBase, 4.0f);
    stun->ApplyStun(2.0f, pawn());
    EXPECT_FLOAT_EQ(stun->stunBase, 8.0f);
    stun->ApplyStun(2.0f, pawn());
    EXPECT_FLOAT_EQ(stun->stunBase, 10.0f);

    // 10 seconds of focus at 2 a second: stunned for 5 seconds, held where it is drawn.
    pawn()->SetPhysicPosition(Vector3(0, 0, 0));
    int steps = 0;
    // The limit of 1000 ends the loop with a failed check, not a hang, should the stun never wear
    // off.
    while (stun->IsStunned() && steps < 1000) {
        stun->FixedTick(*pawn(), zbtest::Step(0.25f));
        ++steps;
    }
    // 5 s in steps of 0.25 s. That step is exact in binary, so the count can be compared exactly.
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(pawn()->physicPosition(), Vector3(3, 1, 3));
    EXPECT_FLOAT_EQ(stun->currStumTime, 0.0f);
}

}  // namespace
