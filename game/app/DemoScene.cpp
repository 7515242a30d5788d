/*
 * Sets up a small harbour in code and lets it run: a ship sails to a pier, a crane turns, a
 * lighthouse blinks and a story is told in the log and on the canvas. StartDemoScene only
 * registers BuildHarbour and asks for the scene; the objects are made when it loads. From then on
 * the components share the ship's state: the slider changes its speed, the button its position,
 * and DemoDay watches whether it is docked.
 */
#include "DemoScene.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "DemoCanvas.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

/// Sails along x towards the pier and stops there.
class Ship : public engine::Component {
public:
    float speed = 4;   // units per second
    float pierX = 10;  // where it docks
    // Update caps x at exactly pierX, so the comparison becomes true on the frame of arrival and
    // stays true until the ship is moved.
    bool Docked() const { return GetTransform().Position().x >= pierX; }

protected:
    void Update() override {
        engine::Vec3 p = GetTransform().Position();
        // Scaled by the frame time, so the speed does not depend on the frame rate: 10 units at
        // speed 4 take 2.5 seconds. The min keeps a long frame from carrying the ship past the
        // pier.
        p.x = std::min(pierX, p.x + speed * engine::Time::DeltaTime());
        // Computed from the clock and not added to the old height, so no drift builds up. It stays
        // within 0.1 of zero and repeats about every 3.1 seconds.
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
        // At 30 degrees per second a full turn takes 12 seconds.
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
            // Half a second on and half a second off. The wait is also what hands control back to
            // the engine; without it this loop would never end.
            co_await engine::WaitSeconds{0.5f};
            if (light) {
                // The light is a child object, so switching it off leaves the lighthouse that runs
                // this routine active.
                light->SetActive(!light->ActiveSelf());
            }
        }
    }
};

/// Tells the day's story in the log and on the canvas, again each time the ship is sent back.
class DemoDay : public engine::Component {
public:
    engine::Ref<Ship> ship;
    engine::Ref<engine::ui::Text> status;

protected:
    void Start() override { StartRoutine(Run()); }

private:
    // Takes two texts because the log gets plain words while the canvas line may hold rich-text
    // tags.
    void Say(const char* log, const char* shown) {
        engine::Log::Info(log);
        if (status) {
            status->SetText(shown);
        }
    }

    engine::Routine Run() {
        engine::Log::Info("Demo day started");
        co_await engine::WaitSeconds{1};
        while (true) {
            Say("Ship approaching the pier", "Kapal mendekati dermaga...");
            // A ship that no longer exists also ends the wait, which would otherwise last forever.
            co_await engine::WaitUntil{[this] { return !ship || ship->Docked(); }};
            engine::Log::Info(
                fmt::format("Ship docked after {:.1f} s", engine::Time::TimeSinceStart()));
            if (status) {
                status->SetText("<color=#7CFC00>Kapal bersandar</color>");
            }
            co_await engine::WaitSeconds{1.5f};
            Say("Cargo unloaded", "Muatan dibongkar. <i>Kerja bagus!</i>");
            engine::Log::Info("Demo day finished");
            // Holds the story until the ship has left. Without this wait the loop would find it
            // still docked and tell the arrival again every 1.5 seconds.
            co_await engine::WaitUntil{[this] { return !ship || !ship->Docked(); }};
            if (!ship) {
                co_return;
            }
        }
    }
};

/// A part of the harbour: a primitive with its own colour under `parent`.
engine::SceneObject& Part(const std::string& name, std::shared_ptr<const engine::Mesh> mesh,
                          engine::Color color, engine::Vec3 localPosition,
                          engine::Transform* parent = nullptr) {
    // Without a parent the part is a root object, and its local position is its place in the
    // world.
    engine::SceneObject& o = engine::SceneObject::Create(name, parent);
    o.GetTransform().SetLocalPosition(localPosition);
    auto& renderer = o.AddComponent<engine::MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.GetMaterial().color = color;
    return o;
}

void BuildView() {
    using engine::SceneObject;
    SceneObject& camera = SceneObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition({4, 7, -11});
    camera.GetTransform().LookAt({7, 1.5f, 8});
    camera.AddComponent<engine::Camera>().backgroundColor = {0.55f, 0.75f, 0.95f, 1};
    SceneObject& sun = SceneObject::Create("Sun");
    // The sun is not moved first, so the point it looks at serves as the light's direction:
    // steeply down, and a little towards -x and +z.
    sun.GetTransform().LookAt({-0.4f, -1, 0.7f});
    sun.AddComponent<engine::DirectionalLight>().intensity = 0.9f;
}

void BuildHarbour(engine::Scene&) {
    using engine::Mesh;
    using engine::SceneObject;
    BuildView();
    Part("Sea", Mesh::Plane(300, 300), {0.15f, 0.35f, 0.55f, 1}, {0, 0, 0});
    Part("Pier", Mesh::Box({10, 0.8f, 3}), {0.45f, 0.32f, 0.2f, 1}, {14, 0.4f, 8});
    for (float x : {3.0f, 7.0f}) {
        Part("Buoy", Mesh::Sphere(0.35f), {0.9f, 0.15f, 0.1f, 1}, {x, 0.2f, 2});
    }

    SceneObject& ship = SceneObject::Create("Ship");
    // This object has no mesh of its own. Hull, cabin and funnel are its children, so moving it
    // moves the whole ship. Its z of 5 keeps the hull, 1.6 wide, clear of the pier, whose near
    // edge is at 6.5.
    ship.GetTransform().SetPosition({0, 0, 5});
    Ship& sailing = ship.AddComponent<Ship>();
    engine::Transform* hull = &ship.GetTransform();
    Part("Hull", Mesh::Box({4, 1, 1.6f}), {0.75f, 0.12f, 0.1f, 1}, {0, 0.5f, 0}, hull);
    Part("Cabin", Mesh::Box({1.2f, 1, 1.2f}), {0.95f, 0.95f, 0.9f, 1}, {-0.8f, 1.5f, 0}, hull);
    Part("Funnel", Mesh::Cylinder(0.25f, 1), {0.15f, 0.15f, 0.2f, 1}, {0.6f, 1.5f, 0}, hull);

    SceneObject& crane = SceneObject::Create("Crane");
    // The height is the top of the pier: centre 0.4 plus half of 0.8.
    crane.GetTransform().SetPosition({12, 0.8f, 8});
    crane.AddComponent<Crane>();
    Part("Tower", Mesh::Cylinder(0.3f, 6), {0.95f, 0.75f, 0.1f, 1}, {0, 3, 0},
         &crane.GetTransform());
    Part("Arm", Mesh::Box({0.4f, 0.4f, 6}), {0.95f, 0.75f, 0.1f, 1}, {0, 6, 2},
         &crane.GetTransform());
    Part("Hook", Mesh::Capsule(0.15f, 0.8f), {0.2f, 0.2f, 0.2f, 1}, {0, 5, 4},
         &crane.GetTransform());

    SceneObject& lighthouse = SceneObject::Create("Lighthouse");
    lighthouse.GetTransform().SetPosition({22, 0, 16});
    Part("Tower", Mesh::Cylinder(0.7f, 6), {0.95f, 0.95f, 0.95f, 1}, {0, 3, 0},
         &lighthouse.GetTransform());
    SceneObject& light = Part("Light", Mesh::Sphere(0.6f), {1, 0.9f, 0.3f, 1}, {0, 6.5f, 0},
                              &lighthouse.GetTransform());
    // Drawn without shading, so the lamp looks equally bright from all sides.
    light.GetComponent<engine::MeshRenderer>()->GetMaterial().unlit = true;
    lighthouse.AddComponent<Lighthouse>().light = &light;

    // The callbacks hold a Ref and test it on each call, because the canvas may still call them
    // after the ship is gone.
    engine::Ref<Ship> shipRef = &sailing;
    DemoControls controls;
    // Taken from the ship, so that the slider starts at the speed it really has.
    controls.shipSpeed = sailing.speed;
    controls.setShipSpeed = [shipRef](float speed) {
        if (shipRef) {
            shipRef->speed = speed;
        }
    };
    controls.restart = [shipRef] {
        if (shipRef) {
            // Moving the ship is enough to restart everything: its x falls below pierX, so Update
            // sails again and DemoDay's last wait ends.
            shipRef->GetTransform().SetPosition({0, 0, 5});
        }
    };
    engine::ui::Text& status = BuildDemoCanvas(std::move(controls));

    DemoDay& day = SceneObject::Create("Harbour Master").AddComponent<DemoDay>();
    // Filled in after the component is added. Run first reads these fields after its one-second
    // wait.
    day.ship = &sailing;
    day.status = &status;
}

}  // namespace

void StartDemoScene(engine::World& world) {
    auto source = std::make_unique<engine::CodeSceneSource>();
    source->Add(kDemoSceneName, BuildHarbour);
    // The source must be added before the load, which looks the scene up by name. Loading is
    // asynchronous, so callers cannot count on the harbour existing on return.
    world.Scenes().AddSource(std::move(source));
    world.Scenes().LoadSceneAsync(kDemoSceneName);
}

}  // namespace game
