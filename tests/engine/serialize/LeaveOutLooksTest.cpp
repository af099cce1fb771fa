// A template read without its looks: the children its file marks "look" are left out with all
// they hold, and what named them finds nothing, quietly; the rest reads as the whole template's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/Probe.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

namespace zbtest {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Resources;

class LeaveOutLooks : public EngineFixture {};

std::vector<std::string> ChildNames(const GameObject& root) {
    std::vector<std::string> names;
    for (const auto& child : root.children()) names.push_back(child->name);
    return names;
}

TEST_F(LeaveOutLooks, MarkedChildrenGoAndWhatNamedThemFindsNothing) {
    LogCapture log;
    const GameObject* whole = Resources::LoadTemplate("Templates/Dressed");
    const GameObject* bare = Resources::LoadTemplateWithoutLooks("Templates/Dressed");
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_NE(bare, whole);  // kept apart: the whole one is untouched
    EXPECT_EQ(Resources::LoadTemplateWithoutLooks("Templates/Dressed"), bare);
    EXPECT_EQ(Resources::LoadTemplate("Templates/Dressed"), whole);

    EXPECT_EQ(ChildNames(*whole), (std::vector<std::string>{"Keep", "Coat", "Hat", "Gloves"}));
    EXPECT_EQ(ChildNames(*bare), (std::vector<std::string>{"Keep", "Gloves"}));

    const Probe* wholeBody = whole->GetComponent<Probe>();
    const Probe* bareBody = bare->GetComponent<Probe>();
    ASSERT_TRUE(wholeBody && bareBody);
    EXPECT_EQ(wholeBody->buddy->label, "coat");
    EXPECT_EQ(wholeBody->onPoke.bindings.size(), 2u);
    // References into a left-out look, an object's, a component's and an override's id, stay
    // empty; those to what stays still bind.
    EXPECT_EQ(bareBody->buddy.Get(), nullptr);
    EXPECT_EQ(bareBody->target.Get(), nullptr);
    EXPECT_EQ(bareBody->anchor.Get(), bare->transform()->Find("Keep"));
    ASSERT_EQ(bareBody->onPoke.bindings.size(), 1u);
    EXPECT_EQ(bareBody->onPoke.bindings[0].method, "SetActive");
    EXPECT_NE(whole->transform()->Find("Gloves")->gameObject()->GetComponent<Probe>()->buddy.Get(), nullptr);
    EXPECT_EQ(bare->transform()->Find("Gloves")->gameObject()->GetComponent<Probe>()->buddy.Get(), nullptr);
}

// A look left out hides no fault of what stays: an id nothing declares is still an error, as is
// a mark that is not true or false; both read the same whole and without looks, told once.
TEST_F(LeaveOutLooks, FaultsOfWhatStaysNameFileAndPlaceOnce) {
    LogCapture log;
    const GameObject* bare = Resources::LoadTemplateWithoutLooks("Templates/MisDressed");
    ASSERT_NE(bare, nullptr);
    const std::string file = Resources::DataRoot() + "/resources/Templates/MisDressed.template.json";
    const std::vector<std::string> expected = {file + ": children[1].look: expected true or false",
                                               file + ": components[0].target: no object with id 'nobody'"};
    EXPECT_EQ(Resources::TemplateErrors("Templates/MisDressed"), expected);
    ASSERT_NE(Resources::LoadTemplate("Templates/MisDressed"), nullptr);
    EXPECT_EQ(Resources::TemplateErrors("Templates/MisDressed"), expected);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    // A mark that is not true leaves the child in.
    EXPECT_EQ(ChildNames(*bare), (std::vector<std::string>{"Shoes"}));
}

}  // namespace
}  // namespace zbtest
