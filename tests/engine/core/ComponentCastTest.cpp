/*
 * Compares engine::ComponentCast with dynamic_cast over components whose bases are laid out in
 * different ways: plain, multiple, private, virtual and repeated. Each target type is tried on the
 * whole set twice, so that an answer worked out first and the same answer read from the table must
 * both match. A few reads through the resulting pointers and a look at the type indices follow.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Script.h"

namespace zbtest {
namespace {

using engine::Component;

// The interfaces hold different values, so reading a member through a pointer with the wrong
// offset would show up as a wrong number.
struct IFirst {
    virtual ~IFirst() = default;
    int first = 1;
};
struct ISecond {
    virtual ~ISecond() = default;
    int second = 2;
};
struct IShared {
    virtual ~IShared() = default;
    int shared = 3;
};
// The inheritance is not virtual, so Twice ends up with two IShared parts. A cast to IShared is
// then ambiguous and dynamic_cast gives null, while ILeft is still found.
struct ILeft : IShared {};
struct IRight : IShared {};
class Both : public engine::Script, public IFirst, public ISecond {};
class SecondOnly : public engine::Behaviour, public ISecond {};
class Plain : public engine::Component {};
class Deeper : public Both {};
// Shapes the list of bases cannot answer alone: dynamic_cast does.
class Hidden : public engine::Script, private IFirst {};
// With a virtual base, the place of the ISecond part depends on the complete object rather than on
// this class alone.
class Shared : public engine::Script, public virtual ISecond {};
class Twice : public engine::Script, public ILeft, public IRight {};

template <class T> void ExpectSameAsDynamicCast(const std::vector<Component*>& components) {
    // Twice: the first answer fills the table, the second reads it.
    for (int pass = 0; pass < 2; ++pass)
        for (Component* c : components)
            EXPECT_EQ(engine::ComponentCast<T>(c), dynamic_cast<T*>(c)) << typeid(*c).name() << " as " << typeid(T).name();
}

// Cross-casts to interfaces sit at other offsets than the component part: the table keeps them.
TEST(ComponentCast, AnswersAsDynamicCastForEveryPairOfTypes) {
    // Both appears at 0 and 3, so a second object of a known type is looked up as well; the checks
    // below rely on these positions.
    std::vector<std::unique_ptr<Component>> owned;
    owned.push_back(std::make_unique<Both>());
    owned.push_back(std::make_unique<SecondOnly>());
    owned.push_back(std::make_unique<Plain>());
    owned.push_back(std::make_unique<Both>());
    owned.push_back(std::make_unique<engine::Transform>());
    owned.push_back(std::make_unique<Deeper>());
    owned.push_back(std::make_unique<Hidden>());
    owned.push_back(std::make_unique<Shared>());
    owned.push_back(std::make_unique<Twice>());
    std::vector<Component*> all;
    for (const auto& c : owned) all.push_back(c.get());

    ExpectSameAsDynamicCast<IFirst>(all);
    ExpectSameAsDynamicCast<ISecond>(all);
    ExpectSameAsDynamicCast<engine::Script>(all);
    ExpectSameAsDynamicCast<engine::Behaviour>(all);
    ExpectSameAsDynamicCast<Both>(all);
    ExpectSameAsDynamicCast<engine::Transform>(all);
    ExpectSameAsDynamicCast<Deeper>(all);
    ExpectSameAsDynamicCast<Hidden>(all);
    ExpectSameAsDynamicCast<Shared>(all);
    ExpectSameAsDynamicCast<ILeft>(all);
    ExpectSameAsDynamicCast<IShared>(all);
    // Index 5 is Deeper, which inherits ISecond through Both; 7 is Shared, with the virtual base;
    // 3 is the second Both.
    EXPECT_EQ(engine::ComponentCast<ISecond>(all[5])->second, 2);
    EXPECT_EQ(engine::ComponentCast<ISecond>(all[7])->second, 2);
    EXPECT_EQ(engine::ComponentCast<ISecond>(all[3])->second, 2);
    EXPECT_EQ(engine::ComponentCast<ISecond>(static_cast<Component*>(nullptr)), nullptr);
    EXPECT_EQ(owned[0]->TypeIndex(), owned[3]->TypeIndex());
    EXPECT_NE(owned[0]->TypeIndex(), owned[1]->TypeIndex());
}

}  // namespace
}  // namespace zbtest
