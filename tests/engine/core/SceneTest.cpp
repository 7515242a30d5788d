/*
 * Checks loading, unloading and replacing scenes that are built from code. The fixture registers a
 * source with three named builders; a test asks for a scene, steps the world once so that the
 * request is carried out, and then looks at the loaded names, objects and singletons. Service and
 * Registry register themselves on waking, which shows two different rules for a second instance.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Keeps the first registered instance; a later one gives way and its component is gone after the
// load.
struct Service : Component {
    void Awake() override { Singleton<Service>::RegisterFirstWins(*this); }
};
// Lets the latest instance take over, the opposite of Service, so one scene holding both can show
// the two rules side by side.
struct Registry : Component {
    void Awake() override { Singleton<Registry>::RegisterReplacing(*this); }
};

class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        auto source = std::make_unique<CodeSceneSource>();
        source->Add("Main", [](Scene&) { SceneObject::Create("MainThing"); });
        source->Add("Map", [](Scene&) { SceneObject::Create("MapThing"); });
        source->Add("WithService", [](Scene&) {
            SceneObject::Create("Service").AddComponent<Service>();
            SceneObject::Create("Registry").AddComponent<Registry>();
        });
        world.Scenes().AddSource(std::move(source));
    }
    // Keeps the order of LoadedScenes, so comparing with a list checks the load order as well as
    // the names.
    std::vector<std::string> LoadedNames() {
        std::vector<std::string> names;
        for (Scene* s : world.Scenes().LoadedScenes()) {
            names.push_back(s->Name());
        }
        return names;
    }
    World world;
};

TEST_F(Scenes, LoadsCompleteOnALaterFrameAndNotify) {
    std::vector<std::string> notified;
    // The listener holds notified by reference and is never removed, while the world outlives this
    // function, so loads must complete before the body ends.
    world.Scenes().AddSceneLoadedListener(
        [&](Scene& s, LoadSceneMode) { notified.push_back(s.Name()); });
    auto op = world.Scenes().LoadSceneAsync("Main");
    EXPECT_FALSE(op->IsDone());
    world.Step(0.1f);
    EXPECT_TRUE(op->IsDone());
    EXPECT_NE(world.FindObject("MainThing"), nullptr);

    auto additive = world.Scenes().LoadSceneAsync("Map", LoadSceneMode::Additive);
    // The world has already stepped once, yet a new request still waits for a step of its own.
    EXPECT_FALSE(additive->IsDone());
    world.Step(0.1f);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Main", "Map"}));
    EXPECT_EQ(world.Scenes().ActiveScene()->Name(), "Main") << "additive loads keep the active";
    EXPECT_EQ(notified, (std::vector<std::string>{"Main", "Map"}));

    auto unload = world.Scenes().UnloadSceneAsync("Map");
    EXPECT_FALSE(unload->IsDone());
    world.Step(0.1f);
    EXPECT_TRUE(unload->IsDone());
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Main"}));
    EXPECT_EQ(world.FindObject("MapThing"), nullptr);
}

TEST_F(Scenes, SingleLoadReplacesScenesButKeepsSurvivors) {
    world.Scenes().LoadSceneAsync("Main");
    world.Step(0.1f);
    SceneObject& keeper = SceneObject::Create("Keeper");
    // Parented to the keeper so that marking the child has to reach up to the root and bring both
    // objects along.
    SceneObject& child = SceneObject::Create("KeeperChild", &keeper.GetTransform());
    KeepAcrossSceneLoads(child);  // keeps the whole root
    // A Ref turns false once its object is destroyed, whereas a raw pointer kept over the load
    // could not be tested.
    Ref<SceneObject> mainThing(world.FindObject("MainThing"));

    world.Scenes().LoadSceneAsync("Map");
    world.Step(0.1f);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Map"}));
    EXPECT_FALSE(mainThing);
    EXPECT_NE(world.FindObject("Keeper"), nullptr);
    // Both objects left the scene they were created in, which is why replacing that scene did not
    // take them.
    EXPECT_EQ(keeper.GetScene(), &world.Scenes().PersistentScene());
    EXPECT_EQ(child.GetScene(), &world.Scenes().PersistentScene());
}

TEST_F(Scenes, UnknownSceneCompletesWithAnErrorAndChangesNothing) {
    LogCapture log;
    world.Scenes().LoadSceneAsync("Main");
    world.Step(0.1f);
    EXPECT_FALSE(world.Scenes().CanLoadScene("Nowhere"));
    EXPECT_TRUE(world.Scenes().CanLoadScene("Map"));
    auto op = world.Scenes().LoadSceneAsync("Nowhere");
    // The failed request is finished by a step like any other, so a caller waiting on IsDone does
    // not hang; the reason is in Error().
    world.Step(0.1f);
    EXPECT_TRUE(op->IsDone());
    EXPECT_NE(op->Error().find("Nowhere"), std::string::npos);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere"));
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Main"}));
}

TEST_F(Scenes, FirstWinsSingletonSurvivesAndDuplicateDestroysItself) {
    world.Scenes().LoadSceneAsync("WithService");
    world.Step(0.1f);
    Service* first = Singleton<Service>::Instance();
    Registry* firstRegistry = Singleton<Registry>::Instance();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(firstRegistry, nullptr);

    // The first Service outlives the scene that created it, so waking a second one here is a true
    // duplicate.
    world.Scenes().LoadSceneAsync("WithService");  // single: the old scene goes
    world.Step(0.1f);
    EXPECT_EQ(Singleton<Service>::Instance(), first) << "the first one survived the load";
    EXPECT_NE(Singleton<Registry>::Instance(), nullptr);
    // firstRegistry is compared as an address and not dereferenced, since its object went with the
    // old scene.
    EXPECT_NE(Singleton<Registry>::Instance(), firstRegistry) << "newer replaces older";
    EXPECT_EQ(world.FindObjectsOfType<Service>().size(), 1u) << "the duplicate destroyed itself";
}

TEST_F(Scenes, SingletonReadsAbsentAfterItsObjectIsDestroyed) {
    SceneObject& o = SceneObject::Create("S");
    o.AddComponent<Service>();
    EXPECT_NE(Singleton<Service>::Instance(), nullptr);
    Destroy(&o);
    world.Step(0.1f);
    EXPECT_EQ(Singleton<Service>::Instance(), nullptr);
}

TEST_F(Scenes, FailedBuildLeavesNothingAwake) {
    // Creates an object with a component and then reports failure, so there is something half made
    // for the loader to throw away.
    struct Failing : SceneSource {
        bool HasScene(std::string_view n) const override { return n == "Broken"; }
        Status BuildScene(Scene&) override {
            SceneObject::Create("HalfBuilt").AddComponent<Service>();
            return Status::Error("broken.scene.json: object 'HalfBuilt': bad field");
        }
    };
    // Joins the source added in SetUp, and only this one knows the name "Broken".
    world.Scenes().AddSource(std::make_unique<Failing>());
    LogCapture log;
    auto op = world.Scenes().LoadSceneAsync("Broken", LoadSceneMode::Additive);
    world.Step(0.1f);
    EXPECT_TRUE(op->IsDone());
    EXPECT_NE(op->Error().find("bad field"), std::string::npos);
    EXPECT_EQ(world.FindObject("HalfBuilt"), nullptr);
    // The component was added during the build, so a null instance shows that Awake is held back
    // until the build has succeeded.
    EXPECT_EQ(Singleton<Service>::Instance(), nullptr) << "never woke up";
    EXPECT_TRUE(world.Scenes().LoadedScenes().empty());
}

}  // namespace
}  // namespace engine
