// Taps on colliders through the event system, played as touches by the headless runner.
#include "PhysicsFixture.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::physics_test {
namespace {

/// Writes the pointer events its object receives.
class Tappable : public Component,
                 public ui::IPointerDownHandler,
                 public ui::IPointerUpHandler,
                 public ui::IPointerClickHandler {
public:
    std::vector<std::string>* lines = nullptr;
    void OnPointerDown(ui::PointerEventData& d) override { Write("down", d); }
    void OnPointerUp(ui::PointerEventData&) override { lines->push_back(Owner().Name() + " up"); }
    void OnPointerClick(ui::PointerEventData&) override {
        lines->push_back(Owner().Name() + " click");
    }

private:
    void Write(const char* what, const ui::PointerEventData& d) {
        lines->push_back(Owner().Name() + " " + what + (d.pressedWorld ? " world" : " ui"));
    }
};

class PointerTest : public PhysicsTest {
protected:
    PointerTest() {
        Screen::SetSize(1600, 900);
        SceneObject& cam = world.CreateObject("Camera");
        cam.SetTag("MainCamera");
        cam.GetTransform().SetPosition({0, 0, -10});
        cam.AddComponent<Camera>();
        // A panel over the left half of the screen.
        SceneObject& canvas = world.CreateObjectWith<ui::RectTransform>("Canvas");
        canvas.AddComponent<ui::Canvas>();
        SceneObject& panel =
            world.CreateObjectWith<ui::RectTransform>("Panel", &canvas.GetTransform());
        auto& rect = *panel.GetTransformAs<ui::RectTransform>();
        rect.SetSizeDelta({800, 900});
        rect.SetAnchoredPosition({-400, 0});
        panel.AddComponent<ui::Image>();
    }
    HeadlessRunner runner{world, 1.0f / 50};
};

TEST_F(PointerTest, ATapOnTheWorldReachesTheColliderAndOneOnTheInterfaceDoesNot) {
    // A wall across the whole view, behind the panel on the left.
    BoxCollider& wall = Make<BoxCollider>("Wall", {0, 0, 0});
    wall.size = {40, 40, 1};
    wall.Owner().AddComponent<Tappable>().lines = &events;
    runner.Tap({400, 450});
    EXPECT_EQ(Take(), Lines{});
    runner.Tap({1200, 450});
    EXPECT_EQ(Take(), (Lines{"Wall down world", "Wall up", "Wall click"}));
}

TEST_F(PointerTest, TriggersAndMaskedLayersLetTheTapThroughToWhatIsBehind) {
    BoxCollider& npc = Make<BoxCollider>("Npc", {7.7f, 0, 5});
    npc.Owner().AddComponent<Tappable>().lines = &events;
    npc.size = {4, 4, 1};
    // Along the ray through (1200, 450): a glass pane nobody may tap, the perception volume
    // in front of the character, and the character.
    Zone("Perception", {6.2f, 0, 2}, {4, 4, 1});
    BoxCollider& glass = Make<BoxCollider>("Glass", {5.1f, 0, 0});
    glass.size = {4, 4, 0.1f};
    glass.layer = 2;
    glass.Owner().AddComponent<Tappable>().lines = &events;
    PhysicsWorld::Of(world).pointerLayerMask = ~LayerBit(2);
    runner.Tap({1200, 450});
    EXPECT_EQ(Take(), (Lines{"Npc down world", "Npc up", "Npc click"}));
}

TEST_F(PointerTest, ReleasingOffTheColliderIsNoClick) {
    BoxCollider& crate = Make<BoxCollider>("Crate", {5, 0, 0});
    crate.size = {2, 2, 2};
    crate.Owner().AddComponent<Tappable>().lines = &events;
    runner.Drag({1200, 450}, {1550, 850}, 3);
    EXPECT_EQ(Take(), (Lines{"Crate down world", "Crate up"}));
}

}  // namespace
}  // namespace engine::physics_test
