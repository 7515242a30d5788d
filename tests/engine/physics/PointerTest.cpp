// Taps on colliders through the event system, played as touches by the headless runner.
#include <cmath>
#include <optional>

#include "PhysicsFixture.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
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
    // Borrowed from the test and not checked for null, so it has to be set before the first event
    // arrives.
    std::vector<std::string>* lines = nullptr;
    void OnPointerDown(ui::PointerEventData& d) override { Write("down", d); }
    void OnPointerUp(ui::PointerEventData&) override { lines->push_back(Owner().Name() + " up"); }
    void OnPointerClick(ui::PointerEventData&) override {
        lines->push_back(Owner().Name() + " click");
    }

private:
    // Adds where the press landed, which tells a tap that came through to a collider from one on
    // the interface.
    void Write(const char* what, const ui::PointerEventData& d) {
        lines->push_back(Owner().Name() + " " + what + (d.pressedWorld ? " world" : " ui"));
    }
};

// The camera stands at z = -10 and looks along +z at a 1600 x 900 screen whose left half is
// covered by a panel. A tap with x below 800 therefore meets the interface, and one to the right
// of it the world.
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
        // The panel is 800 wide and its middle is moved 400 left of the screen's middle at 800, so
        // it spans x from 0 to 800 over the full height.
        rect.SetSizeDelta({800, 900});
        rect.SetAnchoredPosition({-400, 0});
        panel.AddComponent<ui::Image>();
    }
    HeadlessRunner runner{world, 1.0f / 50};
};

TEST_F(PointerTest, ATapOnTheWorldReachesTheColliderAndOneOnTheInterfaceDoesNot) {
    // A wall across the whole view, behind the panel on the left.
    BoxCollider& wall = Make<BoxCollider>("Wall", {0, 0, 0});
    // At a distance of 10 the view is about 20.5 wide and 11.5 high, so a 40 x 40 wall fills it
    // and both taps have the wall behind them.
    wall.size = {40, 40, 1};
    wall.Owner().AddComponent<Tappable>().lines = &events;
    runner.Tap({400, 450});
    EXPECT_EQ(Take(), Lines{});
    runner.Tap({1200, 450});
    EXPECT_EQ(Take(), (Lines{"Wall down world", "Wall up", "Wall click"}));
}

TEST_F(PointerTest, TriggersAndMaskedLayersLetTheTapThroughToWhatIsBehind) {
    // With a half-angle of 30 degrees, the ray through x = 1200 moves sideways by 400 / 450 *
    // tan(30°), about 0.513, per unit of depth. At depths 10, 12 and 15 it is at x = 5.1, 6.2 and
    // 7.7, which are the positions of the glass, the zone and the character. Move one of them in z
    // and its x must follow.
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
    // Clears just the glass's layer and leaves the others tappable. The glass has a Tappable as
    // well, so a tap that stopped there would show up in the events.
    PhysicsWorld::Of(world).pointerLayerMask = ~LayerBit(2);
    runner.Tap({1200, 450});
    EXPECT_EQ(Take(), (Lines{"Npc down world", "Npc up", "Npc click"}));
}

TEST_F(PointerTest, ReleasingOffTheColliderIsNoClick) {
    BoxCollider& crate = Make<BoxCollider>("Crate", {5, 0, 0});
    crate.size = {2, 2, 2};
    crate.Owner().AddComponent<Tappable>().lines = &events;
    // The press meets the crate's front face near x = 4.6, within its 4 to 6, while the release is
    // far up and to the right of it. The crate still gets the "up" because it took the press, but
    // a click needs both ends on it.
    runner.Drag({1200, 450}, {1550, 850}, 3);
    EXPECT_EQ(Take(), (Lines{"Crate down world", "Crate up"}));
}

TEST_F(PointerTest, AnObjectsScreenPointIsWhereATapReachesIt) {
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    ui::EventSystem& pointers = ui::EventSystem::Of(world);
    ui::WorldPointerTarget& target = *pointers.WorldTarget();
    auto clearOfPanel = [&pointers](Vec2 p) { return !pointers.IsPointerOverUI(p); };
    // A hit on a child's collider counts for its parent, and a hit on the object itself counts
    // too. An empty point gives false rather than a ray cast.
    auto reaches = [&](SceneObject& object, std::optional<Vec2> point) {
        SceneObject* hit = point ? target.Raycast(*point) : nullptr;
        return hit && hit->GetTransform().IsChildOf(&object.GetTransform());
    };

    // The crate's middle, with nothing in front of it, is the point.
    BoxCollider& crate = Make<BoxCollider>("Crate", {5, 0, 0});
    crate.size = {2, 2, 2};
    std::optional<Vec2> middle = target.ScreenPointOf(crate.Owner(), clearOfPanel);
    ASSERT_TRUE(reaches(crate.Owner(), middle));
    // 0.5236 is 30 degrees in radians, half the view's vertical angle. For x = 5 at depth 10 this
    // gives 800 + 5 / 0.577 / 10 * 450, about 1190.
    EXPECT_NEAR(middle->x, 800 + 5 / std::tan(0.5236f) / 10 * 450, 1);
    EXPECT_NEAR(middle->y, 450, 1);

    // A post on the ray to its middle: another part of the crate.
    BoxCollider& post = Make<BoxCollider>("Post", {4, 0, -2});
    post.size = {0.6f, 4, 0.2f};
    // No frame is stepped between placing a collider and asking about it, so the physics world has
    // to be told to take up the new one first.
    physics.SyncTransforms();
    std::optional<Vec2> beside = target.ScreenPointOf(crate.Owner(), clearOfPanel);
    EXPECT_TRUE(reaches(crate.Owner(), beside));
    // A point only a pixel or two from the middle would still be on the post.
    EXPECT_GT(std::abs(beside->x - middle->x), 20);

    // A character's body is a child's collider; one across the panel's edge shows right of it.
    SceneObject& character = world.CreateObject("Character");
    // The body reaches from x = -1.6 to 0.4 and world x = 0 is the panel's edge at pixel 800. Its
    // middle is thus covered, and only the strip from 0 to 0.4 can be tapped.
    character.GetTransform().SetPosition({-0.6f, 3, 0});
    SceneObject& body = world.CreateObject("Body", &character.GetTransform());
    body.GetTransform().SetLocalPosition({0, 0, 0});
    body.AddComponent<BoxCollider>().size = {2, 1, 1};
    physics.SyncTransforms();
    std::optional<Vec2> onBody = target.ScreenPointOf(character, clearOfPanel);
    EXPECT_TRUE(reaches(character, onBody));
    EXPECT_GE(onBody->x, 800);
    EXPECT_TRUE(target.ScreenPointOf(character, {})) << "no check: any point";

    struct Hidden {
        const char* name;
        Vec3 at;
        bool trigger;
    };
    // Each box fails for its own reason: the first lands near pixel 410, under the panel; the
    // second is far outside the view; the third is behind the camera at z = -10; the last is in
    // plain view, but a tap passes through triggers. The answer has to be empty, not the nearest
    // point that would do.
    for (const Hidden& h :
         {Hidden{"UnderThePanel", {-5, 0, 0}, false}, Hidden{"OffTheScreen", {100, 0, 0}, false},
          Hidden{"BehindTheCamera", {0, 0, -20}, false}, Hidden{"OnlyAZone", {5, -3, 0}, true}}) {
        BoxCollider& box = Make<BoxCollider>(h.name, h.at);
        box.isTrigger = h.trigger;
        physics.SyncTransforms();
        EXPECT_FALSE(target.ScreenPointOf(box.Owner(), clearOfPanel)) << h.name;
    }
}

}  // namespace
}  // namespace engine::physics_test
