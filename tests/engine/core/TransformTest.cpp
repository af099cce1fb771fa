/*
 * Builds small chains of game objects and checks that world poses, per-pass matrices, active
 * state, change stamps and parent links stay right as objects move and change parents. The earlier
 * tests compare worked positions for one parent and one child. The last two run a table of named
 * moves over a single hierarchy and check the same conditions after each. Those tables are
 * sequences: an entry starts from the state the one before it left, so reordering them changes
 * what is tested.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/serialize/Instantiate.h"
#include "support/EngineFixture.h"

namespace zbtest {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Compares with a tolerance of 1e-4 because rotations built from Euler angles bring rounding
// error. A failure is reported at the line in this helper, not the caller's, so the printed
// vectors are what tells one comparison from another.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_TRUE(Vector3::Approximately(a, b, 1e-4f)) << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                                     << ", " << b.y << ", " << b.z << ")";
}

class TransformTest : public EngineFixture {};

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetLocalPosition(Vector3(10, 0, 0));
    parent->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent->transform()->SetLocalScale(Vector3(2, 2, 2));
    GameObject* child = GameObject::Create("Child", parent->transform());
    // The parent's scale applies first, then its rotation, then its position: (0, 0, 1) doubles to
    // (0, 0, 2), turns to (2, 0, 0) and moves to (12, 0, 0).
    child->transform()->SetLocalPosition(Vector3(0, 0, 1));

    // Left-handed, y up: a quarter turn about y takes forward (+z) to right (+x).
    ExpectNear(child->transform()->position(), Vector3(12, 0, 0));
    ExpectNear(child->transform()->forward(), Vector3(1, 0, 0));
    // A direction takes the rotation but not the scale or position, so its length stays 1 under a
    // parent scaled by 2.
    ExpectNear(parent->transform()->TransformDirection(Vector3(0, 0, 1)), Vector3(1, 0, 0));
    ExpectNear(parent->transform()->InverseTransformPoint(Vector3(12, 0, 0)), Vector3(0, 0, 1));
    ExpectNear(child->transform()->localToWorldMatrix().MultiplyPoint(Vector3::zero), Vector3(12, 0, 0));

    // Setting a world position solves for the local one: (10, 4, 0) less the parent's position is
    // (0, 4, 0), the turn about y leaves that alone, and dividing by the scale of 2 gives (0, 2,
    // 0).
    child->transform()->SetPosition(Vector3(10, 4, 0));
    ExpectNear(child->transform()->localPosition(), Vector3(0, 2, 0));
}

// A pass's matrix is the plain one, held only for that pass: the next pass (or none, 0) sees a
// parent that moved in between.
TEST_F(TransformTest, APassKeepsTheWorldMatrixTillTheNextPass) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetLocalPosition(Vector3(10, 0, 0));
    GameObject* child = GameObject::Create("Child", parent->transform());
    child->transform()->SetLocalPosition(Vector3(0, 0, 1));
    const engine::Transform* t = child->transform();
    // The first request under number 1 fills the held matrix, which must equal the plain one
    // exactly, not just within a tolerance.
    EXPECT_EQ(t->PassLocalToWorld(1), t->localToWorldMatrix());

    parent->transform()->SetLocalPosition(Vector3(20, 0, 0));
    ExpectNear(t->PassLocalToWorld(1).MultiplyPoint(Vector3::zero), Vector3(10, 0, 1));  // still pass 1
    ExpectNear(t->PassLocalToWorld(2).MultiplyPoint(Vector3::zero), Vector3(20, 0, 1));
    // Pass 2 is still held with the parent at 20, so getting 30 for number 0 shows that it
    // bypasses the held matrix.
    parent->transform()->SetLocalPosition(Vector3(30, 0, 0));
    ExpectNear(t->PassLocalToWorld(0).MultiplyPoint(Vector3::zero), Vector3(30, 0, 1));
    EXPECT_EQ(t->PassLocalToWorld(3), t->localToWorldMatrix());
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    GameObject* a = GameObject::Create("A");
    a->transform()->SetLocalPosition(Vector3(5, 0, 0));
    GameObject* b = GameObject::Create("B");
    b->transform()->SetLocalPosition(Vector3(1, 1, 1));

    // With true the world position is kept and the local one is worked out again: (1, 1, 1) less
    // the parent's (5, 0, 0) is (-4, 1, 1).
    b->transform()->SetParent(a->transform(), true);
    ExpectNear(b->transform()->position(), Vector3(1, 1, 1));
    ExpectNear(b->transform()->localPosition(), Vector3(-4, 1, 1));
    EXPECT_EQ(a->transform()->GetChild(0), b->transform());
    // Only A is left as a root, since an object that gains a parent must leave the scene's root
    // list.
    EXPECT_EQ(engine::SceneManager::ActiveScene().roots().size(), 1u);

    // With false the local values are kept as they are, so (-4, 1, 1) becomes the world position
    // once there is no parent to add to it.
    b->transform()->SetParent(nullptr, false);
    ExpectNear(b->transform()->position(), Vector3(-4, 1, 1));
    EXPECT_EQ(a->transform()->childCount(), 0);

    // A parent cannot move under its own child.
    b->transform()->SetParent(a->transform());
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
}

TEST_F(TransformTest, MovingUnderAnInactiveParentDeactivates) {
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    GameObject* mover = GameObject::Create("Mover");
    EXPECT_TRUE(mover->activeInHierarchy());
    mover->transform()->SetParent(hidden->transform());
    // The object's own flag is untouched by the move; only the state combined with its parents
    // turns false.
    EXPECT_TRUE(mover->activeSelf());
    EXPECT_FALSE(mover->activeInHierarchy());
}

// A cache of a world pose holds while the chain's stamp reads the same: every way of moving an
// object or any of its parents changes it, and reading the pose does not.
TEST_F(TransformTest, TheChainStampChangesWithEveryMoveOfTheObjectOrItsParents) {
    GameObject* grand = GameObject::Create("Grand");
    GameObject* parent = GameObject::Create("Parent", grand->transform());
    GameObject* child = GameObject::Create("Child", parent->transform());
    GameObject* other = GameObject::Create("Other");
    engine::Transform* t = child->transform();
    // Each entry is run once, in order, on the same objects. The last one returns to the old
    // parent, so it needs the entry before it to have moved the object away.
    const struct {
        const char* what;
        std::function<void()> move;
    } moves[] = {
        {"own local position", [&] { t->SetLocalPosition(Vector3(1, 0, 0)); }},
        {"own local rotation", [&] { t->SetLocalRotation(Quaternion::Euler(0, 30, 0)); }},
        {"own local scale", [&] { t->SetLocalScale(Vector3(2, 2, 2)); }},
        {"own world position", [&] { t->SetPosition(Vector3(3, 0, 0)); }},
        {"own world rotation", [&] { t->SetRotation(Quaternion::Euler(10, 0, 0)); }},
        {"own rotation about itself", [&] { t->Rotate(Vector3(0, 5, 0)); }},
        {"the same value written again", [&] { t->SetLocalPosition(t->localPosition()); }},
        {"a parent's position", [&] { parent->transform()->SetLocalPosition(Vector3(0, 1, 0)); }},
        {"a grandparent's rotation", [&] { grand->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 9)); }},
        {"a new parent", [&] { t->SetParent(other->transform(), false); }},
        {"back under the old one", [&] { t->SetParent(parent->transform(), true); }},
    };
    for (const auto& m : moves) {
        // Taken afresh for each entry, so a stamp raised by an earlier move can't make a later one
        // pass.
        const uint64_t before = t->ChainChangeStamp();
        (void)t->position(), (void)t->localToWorldMatrix(), (void)t->PassLocalToWorld(7);
        EXPECT_EQ(t->ChainChangeStamp(), before) << "reading, before: " << m.what;
        m.move();
        // The stamp must grow, not merely differ. That matters most when the object goes under
        // another parent: the new chain has fewer links and was not moved itself, yet the stamp
        // may not fall back to a value already seen.
        EXPECT_GT(t->ChainChangeStamp(), before) << m.what;
        // The world position read before the move is kept by the stamp: it must not outlive it.
        ExpectNear(t->position(), t->localToWorldMatrix().MultiplyPoint(Vector3::zero));
    }
    // A sibling's move is not this object's.
    GameObject* sibling = GameObject::Create("Sibling", parent->transform());
    // Read after the sibling is created, so the check covers only the sibling's move and not its
    // arrival under the shared parent.
    const uint64_t before = t->ChainChangeStamp();
    sibling->transform()->SetLocalPosition(Vector3(5, 5, 5));
    EXPECT_EQ(t->ChainChangeStamp(), before);
}

// The transform keeps its parent's transform itself: every way an object comes under a parent or
// leaves one must keep it the parent object's, down a copied tree too.
TEST_F(TransformTest, TheParentLinkFollowsEveryChangeOfParent) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* child = GameObject::Create("Child", a->transform());
    // This extra level gives the copies something below them, so the link is also checked on a
    // child that Instantiate made rather than only on the copied root.
    GameObject::Create("Grandchild", child->transform());
    // Compares the transform's own parent link with the one reached through the parent object; for
    // a root both must be null.
    auto linked = [](const GameObject* go) {
        const GameObject* p = go->parentObject();
        return go->transform()->parent() == (p ? p->transform() : nullptr);
    };
    const struct {
        const char* what;
        // Returns the object to check, because the copying entries make a new one while the others
        // hand back the same child.
        std::function<GameObject*()> move;
    } moves[] = {
        {"made under a parent", [&] { return child; }},
        {"moved to another, the pose kept", [&] { child->transform()->SetParent(b->transform(), true); return child; }},
        {"moved to the root", [&] { child->transform()->SetParent(nullptr, false); return child; }},
        {"back under a parent", [&] { child->transform()->SetParent(a->transform()); return child; }},
        {"a copy under a parent", [&] { return engine::Instantiate(*child, b->transform()); }},
        {"a copy at the root", [&] { return engine::Instantiate(*child); }},
    };
    for (const auto& m : moves) {
        GameObject* moved = m.move();
        ASSERT_NE(moved, nullptr) << m.what;
        EXPECT_TRUE(linked(moved)) << m.what;
        // An assertion that stops the test, since the next line reads child 0 and would have
        // nothing to read if the copy came without its child.
        ASSERT_EQ(moved->transform()->childCount(), 1) << m.what;
        EXPECT_TRUE(linked(moved->transform()->GetChild(0)->gameObject())) << m.what << ": its child";
    }
}

}  // namespace
}  // namespace zbtest
