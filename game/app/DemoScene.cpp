#include "DemoScene.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace game {

namespace {

/// Sails along x towards the pier and stops there.
class Ship : public engine::Component {
public:
    float speed = 4;   // units per second
    float pierX = 10;  // where it docks
    bool Docked() const { return GetTransform().Position().x >= pierX; }

protected:
    void Update() override {
        engine::Vec3 p = GetTransform().Position();
        p.x = std::min(pierX, p.x + speed * engine::Time::DeltaTime());
        p.y = 0.1f * std::sin(static_cast<float>(engine::Time::TimeSinceStart()) * 2);  // swell
        GetTransform().SetPosition(p);
    }
};

/// Turns about the vertical axis.
class Crane : public engine::Component {
public:
    float degreesPerSecond = 30;

protected:
    void Update() override {
        engine::Vec3 angles = GetTransform().LocalEulerAngles();
        angles.y += degreesPerSecond * engine::Time::DeltaTime();
        GetTransform().SetLocalEulerAngles(angles);
    }
};

/// Switches its light object on and off.
class Lighthouse : public engine::Component {
public:
    engine::Ref<engine::SceneObject> light;

protected:
    void Start() override { StartRoutine(Blink()); }

private:
    engine::Routine Blink() {
        while (true) {
            co_await engine::WaitSeconds{0.5f};
            if (light) {
                light->SetActive(!light->ActiveSelf());
            }
        }
    }
};

/// Tells the day's story in the log.
class DemoDay : public engine::Component {
public:
    engine::Ref<Ship> ship;

protected:
    void Start() override { StartRoutine(Run()); }

private:
    engine::Routine Run() {
        engine::Log::Info("Demo day started");
        co_await engine::WaitSeconds{1};
        engine::Log::Info("Ship approaching the pier");
        co_await engine::WaitUntil{[this] { return !ship || ship->Docked(); }};
        engine::Log::Info(
            fmt::format("Ship docked after {:.1f} s", engine::Time::TimeSinceStart()));
        co_await engine::WaitSeconds{1.5f};
        engine::Log::Info("Cargo unloaded");
        engine::Log::Info("Demo day finished");
    }
};

void BuildHarbour(engine::Scene&) {
    using engine::SceneObject;
    SceneObject& ship = SceneObject::Create("Ship");
    ship.GetTransform().SetPosition({0, 0, 5});
    Ship& sailing = ship.AddComponent<Ship>();

    SceneObject& crane = SceneObject::Create("Crane");
    crane.GetTransform().SetPosition({12, 0, 3});
    crane.AddComponent<Crane>();
    SceneObject::Create("Hook", &crane.GetTransform()).GetTransform().SetLocalPosition({0, 6, 4});

    SceneObject& lighthouse = SceneObject::Create("Lighthouse");
    lighthouse.GetTransform().SetPosition({-4, 0, 12});
    SceneObject& light = SceneObject::Create("Light", &lighthouse.GetTransform());
    lighthouse.AddComponent<Lighthouse>().light = &light;

    SceneObject::Create("Harbour Master").AddComponent<DemoDay>().ship = &sailing;
}

}  // namespace

void StartDemoScene(engine::World& world) {
    auto source = std::make_unique<engine::CodeSceneSource>();
    source->Add(kDemoSceneName, BuildHarbour);
    world.Scenes().AddSource(std::move(source));
    world.Scenes().LoadSceneAsync(kDemoSceneName);
}

}  // namespace game
