#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace maskfire::test {
namespace {

class RenderRegistryTest : public EngineFixture {
protected:
    MeshRenderer& Add(const std::string& name) {
        GameObject& object = GetScene().CreateObject(name);
        return object.AddScript<MeshRenderer>(Primitives::Box(), Material{});
    }

    // The names of the listed renderers this test made, in list order.
    std::vector<std::string> Listed(const std::vector<MeshRenderer*>& mine) const {
        std::vector<std::string> names;
        for (const MeshRenderer* renderer : RenderRegistry::MeshRenderers()) {
            for (const MeshRenderer* own : mine) {
                if (renderer == own) {
                    names.push_back(renderer->Owner()->Name());
                }
            }
        }
        return names;
    }
};

TEST_F(RenderRegistryTest, KeepsEnableOrderThroughLeavesReturnsAndCopies) {
    MeshRenderer& a = Add("a");
    MeshRenderer& b = Add("b");
    MeshRenderer& c = Add("c");
    MeshRenderer& d = Add("d");
    std::vector<MeshRenderer*> mine{&a, &b, &c, &d};
    EXPECT_EQ(Listed(mine), (std::vector<std::string>{"a", "b", "c", "d"}));

    // Leaves between two reads: the rest keep their order; one that comes back goes last.
    b.Owner()->SetActive(false);
    d.Owner()->SetActive(false);
    b.Owner()->SetActive(true);
    EXPECT_EQ(Listed(mine), (std::vector<std::string>{"a", "c", "b"}));
    // Enabled twice, listed once; disabled twice, gone once.
    a.SetEnabled(true);
    c.SetEnabled(false);
    c.SetEnabled(false);
    EXPECT_EQ(Listed(mine), (std::vector<std::string>{"a", "b"}));

    // A copy of a listed renderer is listed by itself, and stays when the original goes.
    GameObject* copy = GetScene().Instantiate(*a.Owner(), nullptr, false, true);
    ASSERT_NE(copy, nullptr);
    MeshRenderer* copied = copy->GetScript<MeshRenderer>();
    mine.push_back(copied);
    a.Owner()->SetActive(false);
    d.Owner()->SetActive(true);
    EXPECT_EQ(Listed(mine), (std::vector<std::string>{"b", copy->Name(), "d"}));
    copied->SetEnabled(false);
    a.Owner()->SetActive(true);
    EXPECT_EQ(Listed(mine), (std::vector<std::string>{"b", "d", "a"}));
}

} // namespace
} // namespace maskfire::test
