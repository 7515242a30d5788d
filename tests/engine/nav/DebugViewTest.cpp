// The navigation debug view: F3 shows and hides the mesh and the agents' paths.
#include "NavFixture.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/nav/NavMeshDebugView.h"
#include "engine/nav/Navigation.h"
#include "engine/render/MeshRenderer.h"

namespace nav_test {
namespace {

// Gives -1 when the layer, its renderer or its mesh is missing, which keeps that apart from a mesh
// with 0 triangles.
int Triangles(SceneObject* layer) {
    auto* renderer = layer ? layer->GetComponent<MeshRenderer>() : nullptr;
    return renderer && renderer->mesh ? renderer->mesh->TriangleCount() : -1;
}

TEST_F(NavTest, F3ShowsAndHidesTheMeshAndThePaths) {
    WriteScene("Yard", {Surface(R"(, "useCache": false)"), Floor(), Box("crate", 0, 0, 2, 2),
                        AgentObject("walker", -5, 0),
                        R"({"id": "view", "components": [{"type": "NavMeshDebugView"}]})"});
    HeadlessRunner runner(world);
    ASSERT_EQ(Load("Yard"), "");
    SceneObject* view = world.FindObject("view");
    ASSERT_NE(view, nullptr);
    Scene* scene = world.Scenes().GetSceneByName("Yard");
    // Both layers are still hidden here, so the lookup has to find inactive objects as well.
    SceneObject* surface = scene->FindObject("NavMesh Surface", true);
    SceneObject* paths = scene->FindObject("NavMesh Paths", true);
    ASSERT_NE(surface, nullptr);
    ASSERT_NE(paths, nullptr);
    EXPECT_FALSE(surface->ActiveSelf()) << "hidden until asked for";

    // The path is computed by a later step, so the paths layer has nothing to draw until the
    // runner has stepped.
    Agent("walker")->SetDestination({5, 0, 0});
    runner.PressKey(Key::F3);
    runner.StepSeconds(0.2f);
    EXPECT_TRUE(surface->ActiveSelf());
    EXPECT_TRUE(paths->ActiveSelf());
    // One drawn triangle for each triangle of the navigation mesh, so the view neither drops nor
    // doubles any.
    EXPECT_EQ(Triangles(surface),
              static_cast<int>(Navigation::Of(world).Mesh()->Triangles().size()));
    EXPECT_GT(Triangles(paths), 0) << "the walker's path around the crate";

    // No stepping follows: PressKey() has to run the frame in which the view reacts.
    runner.PressKey(Key::F3);
    EXPECT_FALSE(surface->ActiveSelf());
    EXPECT_FALSE(paths->ActiveSelf());
}

}  // namespace
}  // namespace nav_test
