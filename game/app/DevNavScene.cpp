/*
 * Builds a yard in code and sends an animated worker across it wherever the floor is clicked.
 * StartDevNavScene registers BuildYard under the scene's name and asks for that scene; BuildYard
 * then makes the view, the hint, the blocks and the worker. Blocks carry a mesh to draw and a
 * navigation source of the same size, so what is seen and what bars the way agree. At run time
 * ClickToWalk turns clicks into destinations for the agent and passes the agent's speed to the
 * animator. The content root must be set before the yard is built, because the worker is a
 * template from the content pack.
 */
#include "DevNavScene.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/content/ContentPack.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshDebugView.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/Navigation.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

using engine::Vec3;

/// Sends the worker where the yard is clicked and tells its animator how fast it walks.
class ClickToWalk : public engine::Component {
public:
    // BuildYard fills both refs after adding the component. Update tests them before use, so a
    // worker without an agent or an animator loses just that part of the behaviour.
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Animator> animator;
    /// Where the first click lands, in world space (made for the player at start).
    Vec3 firstClick{6, 0, 7};

protected:
    void Start() override { StartRoutine(ClickOnce()); }

    void Update() override {
        auto& input = Owner().GetWorld().Service<engine::InputState>();
        engine::Camera* camera = engine::Camera::Main();
        // A press over the UI belongs to the UI; without this test it would also send the worker
        // to the floor behind it.
        if (agent && camera && input.GetMouseButtonDown(0) && !PointerOverUi()) {
            // When no mesh point is found under the pointer, the worker keeps the destination it
            // had.
            if (auto point = engine::ScreenPointToNavMesh(*camera, input.MousePosition())) {
                agent->SetDestination(*point);
            }
        }
        if (animator && input.GetKeyDown(engine::Key::W)) {
            animator->SetTrigger("Wave");
        }
        if (agent && animator) {
            Vec3 v = agent->Velocity();
            // Leaves out the vertical part, so climbing does not count as faster walking: a
            // velocity of {3, 1, 4} gives 5, and standing still gives 0.
            animator->SetFloat("Speed", std::sqrt(v.x * v.x + v.z * v.z));
        }
    }

private:
    static bool PointerOverUi() {
        engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
        // Without an event system the answer is false, and the click goes to the yard.
        return events && events->IsPointerOverGameObject();
    }

    /// A real click through the input path, at the screen point over `firstClick`.
    engine::Routine ClickOnce() {
        co_await engine::WaitSeconds{0.3f};
        engine::Camera* camera = engine::Camera::Main();
        if (!camera) {
            co_return;
        }
        // Projected at the moment of the click, after the wait, so the point fits the camera as it
        // stands then.
        Vec3 screen = camera->WorldToScreenPoint(firstClick);
        auto& input = Owner().GetWorld().Service<engine::InputState>();
        input.MouseMove({screen.x, screen.y});
        input.MouseButtonDown(0);
        // Keeps the button down across a frame, so that Update gets a chance to see the press
        // before the release.
        co_await engine::WaitFrame{};
        input.MouseButtonUp(0);
    }
};

engine::SceneObject& Block(const std::string& name, Vec3 position, Vec3 size, engine::Color color,
                           engine::NavArea area) {
    engine::SceneObject& o = engine::SceneObject::Create(name);
    o.GetTransform().SetPosition(position);
    auto& renderer = o.AddComponent<engine::MeshRenderer>();
    renderer.mesh = engine::Mesh::Box(size);
    renderer.GetMaterial().color = color;
    auto& source = o.AddComponent<engine::NavMeshSource>();
    source.area = area;
    source.size = size;
    return o;
}

void BuildView() {
    using engine::SceneObject;
    SceneObject& camera = SceneObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition({0, 14, -13.5f});
    camera.GetTransform().LookAt({0, 0, 0.5f});
    camera.AddComponent<engine::Camera>().backgroundColor = {0.55f, 0.75f, 0.95f, 1};
    SceneObject& sun = SceneObject::Create("Sun");
    sun.GetTransform().LookAt({-0.4f, -1, 0.6f});
    sun.AddComponent<engine::DirectionalLight>().intensity = 0.85f;
}

void BuildHint() {
    using engine::ui::RectTransform;
    auto& world = engine::World::Current();
    engine::SceneObject& root = world.CreateObjectWith<RectTransform>("Canvas");
    root.AddComponent<engine::ui::Canvas>().matchWidthOrHeight = 0.5f;
    engine::SceneObject& panel =
        world.CreateObjectWith<RectTransform>("Hint", root.GetTransformAs<RectTransform>());
    auto& rt = *panel.GetTransformAs<RectTransform>();
    // Both anchors are the same point, the top centre, so the size delta is the panel's whole
    // size. With the pivot on the top edge, -30 leaves a gap of 30 above the panel.
    rt.SetAnchors({0.5f, 1}, {0.5f, 1});
    rt.SetPivot({0.5f, 1});
    rt.SetSizeDelta({1240, 90});
    rt.SetAnchoredPosition({0, -30});
    panel.AddComponent<engine::ui::Image>().color = {0.05f, 0.08f, 0.12f, 0.75f};
    engine::SceneObject& label = world.CreateObjectWith<RectTransform>("Label", &rt);
    auto& lt = *label.GetTransformAs<RectTransform>();
    // Anchors at opposite corners with a zero size delta make the label exactly as large as the
    // panel, so the text is centred in it.
    lt.SetAnchors({0, 0}, {1, 1});
    lt.SetSizeDelta({0, 0});
    auto& text = label.AddComponent<engine::ui::Text>();
    text.SetFontSize(40);
    text.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    text.SetText("Klik lantai untuk berjalan  \u00b7  F3: jaring navigasi  \u00b7  W: melambai");
}

void BuildYard(engine::Scene&) {
    using engine::NavArea;
    BuildView();
    BuildHint();
    engine::SceneObject& map = engine::SceneObject::Create("Yard");
    auto& surface = map.AddComponent<engine::NavMeshSurface>();
    surface.useCache = false;  // built in code: there is no scene file to keep it beside
    // Paths keep this far from the containers, so a gap must be wider than 0.7 to be walked
    // through.
    surface.settings.agentRadius = 0.35f;
    map.AddComponent<engine::NavMeshDebugView>().visible = true;

    // Positions are box centres: 0.2 thick at y -0.1 puts the top of the ground at 0.
    Block("Ground", {0, -0.1f, 0}, {26, 0.2f, 22}, {0.62f, 0.62f, 0.6f, 1}, NavArea::Walkable);
    struct Container {
        Vec3 position;
        Vec3 size;
        engine::Color color;
    };
    // Each y is half the height, which stands the box on the ground: 1.3 for 2.6, 0.6 for 1.2.
    const Container containers[] = {
        {{-6, 1.3f, 2}, {2.4f, 2.6f, 6}, {0.75f, 0.2f, 0.15f, 1}},
        {{-2.5f, 1.3f, -3}, {6, 2.6f, 2.4f}, {0.15f, 0.35f, 0.7f, 1}},
        {{3, 1.3f, 3}, {2.4f, 2.6f, 6}, {0.2f, 0.55f, 0.3f, 1}},
        {{8, 0.6f, -4}, {2, 1.2f, 2}, {0.6f, 0.42f, 0.22f, 1}},
        {{-9, 0.6f, -6}, {2, 1.2f, 2}, {0.6f, 0.42f, 0.22f, 1}},
    };
    for (const Container& c : containers) {
        Block("Container", c.position, c.size, c.color, NavArea::Obstacle);
    }

    auto& content = engine::World::Current().Service<engine::ContentPack>();
    auto worker = content.Assets().Get<engine::SceneTemplate>("DevWorker");
    // The yard stays on screen without its worker, but clicks do nothing, since ClickToWalk is
    // only made further down.
    if (!worker) {
        engine::Log::Error("The development scene needs its worker: " + worker.Message());
        return;
    }
    auto made = content.Instantiate(worker.Value(), {-5, 0, -7}, engine::Quat::Euler({0, 90, 0}));
    if (!made) {
        return;  // logged by Instantiate
    }
    auto& walk = engine::SceneObject::Create("Click To Walk").AddComponent<ClickToWalk>();
    walk.agent = made.Value()->GetComponent<engine::NavMeshAgent>();
    walk.animator = made.Value()->GetComponent<engine::Animator>();
}

}  // namespace

void StartDevNavScene(engine::World& world) {
    auto& content = world.Service<engine::ContentPack>();
    // A root that is already set is kept. This comes before the load request because BuildYard
    // looks up the worker under it.
    if (content.Root().empty()) {
        content.SetRoot(DERMAGA_CONTENT_DIR);
    }
    auto source = std::make_unique<engine::CodeSceneSource>();
    source->Add(kDevNavSceneName, BuildYard);
    // The source must be known to the world before the scene is asked for by name; ownership
    // passes to the world here.
    world.Scenes().AddSource(std::move(source));
    world.Scenes().LoadSceneAsync(kDevNavSceneName);
}

}  // namespace game
