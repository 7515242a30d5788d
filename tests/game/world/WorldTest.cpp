/*
 * Drives the game through simulated touches and stepped frames, then checks where the avatar, the
 * camera and the map colours end up. A test calls StartOn first, which fills the player model and
 * starts the game; the accessors below it dereference objects that exist only after that. World
 * points become screen points through the main camera, so a tap depends on where the view is at
 * that moment. Most waits step until a condition holds or for a fixed stretch of game time, and
 * WalkToTheEnd leaves the walked positions in `path` for the test to inspect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "HudFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/playscript/PlayInput.h"
#include "engine/playscript/PlayScript.h"
#include "engine/playscript/PlayScriptRunner.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/hud/UILoadingScreen.h"
#include "game/world/AppearanceSelector.h"
#include "game/world/CameraRig.h"
#include "game/world/DestinationTrigger.h"
#include "game/world/MapProperties.h"
#include "game/world/MovementController.h"
#include "game/world/ObjectPanner.h"
#include "game/world/PlayerLoader.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

// Distance on the ground plane: height is ignored, so a difference between a point's y and the
// avatar's doesn't count.
float Flat(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

/// The real game on its real maps, headless.
class WorldTest : public testing::HudTest {
protected:
    // The model must be filled before StartGame, which reads it to choose map, avatar and time of
    // day. `minutes` goes into CurrentEnergy, the value the map's dusk depends on.
    void StartOn(const std::string& map, const std::string& gender = "male", int minutes = 0) {
        Model().Gender = gender;
        Model().CurrentEnergy = minutes;
        // The map is held still until the receptionist has been met: these players have.
        Model().hasTalkToReceptionist = true;
        // The office is where a game starts without a last map, so the field is written only for
        // another one.
        if (map != "Map-Office") {
            Model().LastLoadedMap = map;
        }
        StartGame();
        runner.StepSeconds(1);  // the receptionist gate opens 1.8 s after the map loads
        ASSERT_NE(Avatar(), nullptr);
    }
    PlayerLoader& Loader() { return *world.FindObjectOfType<PlayerLoader>(); }
    // Returns nullptr while no player loader or no player exists, as can happen during a map
    // change. Tests use that in their wait conditions; Agent and AvatarAt need a non-null result.
    engine::SceneObject* Avatar() {
        auto* loader = world.FindObjectOfType<PlayerLoader>();
        return loader ? loader->player.Get() : nullptr;
    }
    engine::NavMeshAgent& Agent() { return *Avatar()->GetComponent<engine::NavMeshAgent>(); }
    Vec3 AvatarAt() { return Avatar()->GetTransform().Position(); }
    CameraRig& Rig() { return *CameraRig::Instance(); }
    // The point the camera rig heads for. It can run ahead of the rig's own position, which eases
    // after it.
    Vec3 PointerAt() { return Rig().TouchRig->GetTransform().Position(); }

    /// The screen point (pixels, y up) of a world point.
    Vec2 ScreenOf(Vec3 point) {
        Vec3 s = engine::Camera::Main()->WorldToScreenPoint(point);
        return {s.x, s.y};
    }
    void TapWorld(Vec3 point) {
        // A point covered by the HUD would send the tap to the interface and the walk would never
        // begin, so that is reported here as the cause.
        Vec2 at = ScreenOf(point);
        ASSERT_FALSE(engine::ui::EventSystem::Of(world).IsPointerOverUI(at))
            << "the point is under the HUD: " << at.x << ", " << at.y;
        runner.Tap(at);
    }
    /// Steps until the avatar has stopped walking; the positions it passed are kept.
    void WalkToTheEnd() {
        // Three frames pass first, so that an agent which hasn't set off yet isn't mistaken for
        // one that has arrived.
        path.clear();
        runner.Step(3);
        auto stopped = runner.StepUntil(
            [this] {
                // The condition records a position each time it is evaluated, which is how `path`
                // gets the trail between start and stop.
                path.push_back(AvatarAt());
                // Low speed alone isn't enough: while a path is still being computed the agent
                // stands still too.
                return !Agent().PathPending() && Agent().Velocity().Length() < 0.01f;
            },
            600);
        ASSERT_TRUE(stopped) << stopped.Message();
    }
    /// An object standing on the map with a capsule collider.
    engine::SceneObject& Stand(const std::string& name, const std::string& tag, Vec3 at) {
        engine::SceneObject& o = engine::SceneObject::Create(name);
        o.SetTag(tag);
        o.GetTransform().SetPosition(at);
        auto& capsule = o.AddComponent<engine::CapsuleCollider>();
        capsule.radius = 0.35f;
        capsule.height = 1.8f;
        // Half the height of 1.8, so the capsule's lower end rests on the object's own position.
        capsule.center = {0, 0.9f, 0};
        return o;
    }
    bool Loaded(const std::string& scene) {
        for (const engine::Scene* s : world.Scenes().LoadedScenes()) {
            if (s->Name() == scene) {
                return true;
            }
        }
        return false;
    }

    // Filled by WalkToTheEnd and cleared at the start of each walk.
    std::vector<Vec3> path;
};

TEST_F(WorldTest, ATapWalksTheAvatarAroundTheReceptionDeskToThePoint) {
    StartOn("Map-Office");
    // The receptionist stands behind the desk a metre from the point; the walk is the avatar's
    // alone.
    world.FindObject("NPC_kantor_resepsionis")->SetActive(false);
    const Vec3 behindTheDesk{-8, 0, -2.6f};
    TapWorld(behindTheDesk);
    WalkToTheEnd();
    EXPECT_LT(Flat(AvatarAt(), behindTheDesk), 0.2f) << "it stops exactly at a ground point";
    bool roundTheEastEnd = false;
    for (const Vec3& p : path) {
        // The rectangle is the desk's footprint. A sample at (-8, -4.6) would be inside it and
        // fail.
        EXPECT_FALSE(p.x > -9.8f && p.x < -6.2f && p.z > -4.95f && p.z < -4.25f)
            << "walked through the desk at " << p.x << ", " << p.z;
        // The same z band but east of the desk: a sample at (-5.8, -4.6) proves that the way led
        // round this end and not the other.
        roundTheEastEnd |= p.x > -6.2f && p.z > -4.95f && p.z < -4.25f;
    }
    EXPECT_TRUE(roundTheEastEnd) << "the straight line crosses the desk; the way goes round it";
    // Leaves the animator time to get from walking back to idle before its state is read.
    runner.StepSeconds(0.5f);
    auto* movement = Avatar()->GetComponent<MovementController>();
    EXPECT_EQ(movement->Animator()->CurrentState(), "Idle") << "idle again once stopped";
}

TEST_F(WorldTest, TheAvatarWalksWithTheWalkAnimationWhileItMoves) {
    StartOn("Map-Office");
    TapWorld({2, 0, -1.2f});
    // Twelve frames are enough to be under way but not to arrive, so the animator is read in the
    // middle of the walk.
    runner.Step(12);
    auto* movement = Avatar()->GetComponent<MovementController>();
    EXPECT_GT(movement->Animator()->GetFloat("Speed"), 1);
    EXPECT_EQ(movement->Animator()->CurrentState(), "Walk");
}

TEST_F(WorldTest, TouchesThatAreNoTapOnTheWorldNeverMoveTheAvatar) {
    StartOn("Map-Office");
    const Vec3 start = AvatarAt();
    // a tap on a HUD button (the ground lies under it)
    Tap("ButtonRecenter");
    // Any walk started by mistake would carry the avatar far beyond the 0.01 allowed in this time.
    runner.StepSeconds(1.5f);
    EXPECT_LT(Flat(AvatarAt(), start), 0.01f) << "a tap on the HUD";
    // a drag of 60 pixels over the ground
    Vec2 from = ScreenOf({-3, 0, -5});
    runner.Drag(from, from + Vec2{60, 0}, 6);
    runner.StepSeconds(1.5f);
    EXPECT_LT(Flat(AvatarAt(), start), 0.01f) << "a drag";
    // a press on the HUD released over the ground
    engine::SceneObject* button = Find("ButtonRecenter");
    auto rect = engine::ui::UiQuery::ScreenRect(*button);
    ASSERT_TRUE(rect.has_value());
    Vec2 centre{rect->x + rect->width / 2, rect->y + rect->height / 2};
    int finger = runner.NewFingerId();
    // The touch is built by hand because press and release belong to different places. A frame
    // runs after each, so that the game sees them as separate events.
    runner.Input().TouchDown(finger, centre);
    runner.Step();
    runner.Input().TouchUp(finger, centre + Vec2{-20, 0});
    runner.Step();
    runner.StepSeconds(1.5f);
    EXPECT_LT(Flat(AvatarAt(), start), 0.01f) << "a touch that began on the HUD";
}

TEST_F(WorldTest, ATappedCharacterIsFacedAndApproachedToOneAndAHalfMetres) {
    StartOn("Map-Office");
    const Vec3 npcAt{-3, 0, -3};
    Stand("Colleague", "NPC", npcAt);
    runner.Step();
    // Aims one metre up the 1.8 m capsule, so the tap meets the character's body and not the
    // ground.
    TapWorld(npcAt + Vec3{0, 1, 0});
    WalkToTheEnd();
    // 1.5 m short of the point tapped on the character's near side
    EXPECT_GT(Flat(AvatarAt(), npcAt), 1.5f);
    // The upper bound adds up the 1.5 m gap, the capsule's radius of 0.35, since the tapped point
    // lies on its surface, and 0.1 of slack: 1.95 m from the centre.
    EXPECT_LT(Flat(AvatarAt(), npcAt), 1.5f + 0.35f + 0.1f);
    Vec3 facing = Avatar()->GetTransform().Forward();
    Vec3 toNpc = npcAt - AvatarAt();
    // Dot product on the ground plane divided by the distance, which gives the cosine for a level,
    // unit-length forward vector. Above 0.9 means less than about 26 degrees off.
    float cosine = (facing.x * toNpc.x + facing.z * toNpc.z) / Flat(npcAt, AvatarAt());
    EXPECT_GT(cosine, 0.9f) << "turned toward the character";

    // a tapped object within 2.5 m is not walked to, whatever it is
    const Vec3 here = AvatarAt();
    // Two metres away, inside the 2.5 m within which a tapped object causes no walk.
    Stand("Plant", "Untagged", here + Vec3{2, 0, 0});
    runner.Step();
    TapWorld(here + Vec3{2, 1, 0});
    runner.StepSeconds(1);
    EXPECT_LT(Flat(AvatarAt(), here), 0.05f) << "the dead zone";
    // The earlier approach kept a gap to the character; that gap must not carry over to taps on
    // other things.
    EXPECT_FLOAT_EQ(Agent().stoppingDistance, 0) << "a tap on no character stops at the point";
}

TEST_F(WorldTest, TheCameraStaysInsideItsBoundsAndTheHudButtonRecentresIt) {
    StartOn("Map-Office");
    CameraRig& rig = Rig();
    ASSERT_TRUE(rig.UseBoundary);
    const Vec3 home = PointerAt();
    Vec3 avatar = AvatarAt();
    // The camera's point sits 15 units from the avatar along both x and z, an offset that the
    // recentring check below uses again.
    EXPECT_NEAR(home.x, avatar.x + 15, 0.01f);
    EXPECT_NEAR(home.z, avatar.z + 15, 0.01f);

    Vec2 middle{640, 360};
    runner.Drag(middle, middle + Vec2{-200, 0}, 10);
    // Read straight after the release, so that the movement measured two seconds later is the
    // glide alone.
    Vec3 dragged = PointerAt();
    EXPECT_GT(Flat(dragged, home), 1) << "a one-finger drag moves the view";
    runner.StepSeconds(2);
    EXPECT_GT(Flat(PointerAt(), dragged), 0.05f) << "and it glides on after the release";

    // Eight drags in each direction, up to 3200 pixels in total, push the view hard against its
    // edge, with a pause after each for the glide. The bounds must hold after dragging and gliding
    // together.
    for (Vec2 way : {Vec2{-400, 0}, Vec2{400, 0}, Vec2{0, 300}, Vec2{0, -300}}) {
        for (int i = 0; i < 8; ++i) {
            runner.Drag(middle, middle + way, 4);
            runner.StepSeconds(0.3f);
        }
        Vec3 p = PointerAt();
        EXPECT_GE(p.x, rig.LeftBoundary);
        EXPECT_LE(p.x, rig.RightBoundary);
        EXPECT_GE(p.z, rig.BottomBoundary);
        EXPECT_LE(p.z, rig.TopBoundary);
    }
    EXPECT_GT(Flat(PointerAt(), home), 3);

    // Passers-by walking by may have nudged the avatar meanwhile: it is where it is now.
    avatar = AvatarAt();
    // The target is worked out from the avatar's present position, with only the height taken from
    // the first reading.
    const Vec3 above{avatar.x + 15, home.y, avatar.z + 15};
    Tap("ButtonRecenter");
    runner.StepSeconds(1.5f);
    // The point itself is held to 0.05, while the rig following it may still be up to 0.2 behind.
    EXPECT_LT(Flat(PointerAt(), above), 0.05f) << "re-centred on the avatar";
    EXPECT_LT(Flat(rig.GetTransform().Position(), above), 0.2f) << "the rig has eased there";
}

TEST_F(WorldTest, APinchZoomsWithinTheLimits) {
    StartOn("Map-Office");
    CameraRig& rig = Rig();
    engine::Camera& camera = *rig.cameraClass;
    const float before = camera.orthographicSize;
    // The two numbers are the finger distances at the start and end, here 300 closing to 200. A
    // larger orthographic size shows more of the map.
    runner.Pinch({640, 360}, 300, 200, 5);
    EXPECT_GT(camera.orthographicSize, before) << "fingers closing show more";
    // Spreading from 100 to 600 twice asks for more than the limit allows, so the size must come
    // to rest exactly on MaxZoomIn, the smaller of the two limits.
    runner.Pinch({640, 360}, 100, 600, 5);
    runner.Pinch({640, 360}, 100, 600, 5);
    EXPECT_FLOAT_EQ(camera.orthographicSize, rig.MaxZoomIn);
    // Repeated closing pinches overshoot the other end in the same way, which shows that the size
    // is clamped and doesn't drift past MaxZoomOut.
    for (int i = 0; i < 4; ++i) {
        runner.Pinch({640, 360}, 700, 50, 5);
    }
    EXPECT_FLOAT_EQ(camera.orthographicSize, rig.MaxZoomOut);
}

TEST_F(WorldTest, PastFifteenHundredTheMapTurnsToItsDuskColour) {
    StartOn("Map-Office", "male", 0);
    MapProperties& map = *MapProperties::Instance();
    EXPECT_FALSE(map.MapTintChanged());
    auto* part = map.WorldModelMaterial->GetComponentInChildren<engine::MeshRenderer>();
    ASSERT_NE(part, nullptr);
    // Copied before the clock moves, because the material's colour changes during the tween and
    // the final check needs the original.
    const engine::Color day = part->GetMaterial().color;
    const engine::Color tint = map.DayMaterialColor;
    // grey leaves the colours as the model has them
    EXPECT_NEAR(tint.r * 2, 1, 0.01f);

    // Moving the clock in the running game is what sets off the gradual change; a single frame is
    // enough for the map to notice.
    Model().CurrentEnergy = 430;
    runner.Step();
    EXPECT_TRUE(map.MapTintChanged()) << "a tween started";
    runner.StepSeconds(5);
    // Five seconds in, the tint has to lie strictly between day and dusk, which shows a blend and
    // not a jump. After 10.5 seconds it must have arrived.
    engine::Color halfway = map.CurrentTint();
    EXPECT_GT(halfway.r, tint.r);
    EXPECT_LT(halfway.r, map.DuskMaterialColor.r);
    runner.StepSeconds(5.5f);
    engine::Color dusk = map.DuskMaterialColor;
    EXPECT_FLOAT_EQ(map.CurrentTint().r, dusk.r);
    // Dividing by the doubled day tint recovers the model's own colour, which the doubled dusk
    // tint then multiplies. With 0.4 by day, a day tint of 0.5 and a dusk tint of 0.3 the result
    // is 0.4 / 1 * 0.6 = 0.24.
    EXPECT_NEAR(part->GetMaterial().color.b, day.b / (tint.b * 2) * dusk.b * 2, 1e-4f);
}

TEST_F(WorldTest, AMapLoadedAfterFifteenHundredShowsDuskAtOnce) {
    StartOn("Map-Docks1", "female", 480);
    MapProperties& map = *MapProperties::Instance();
    EXPECT_TRUE(map.MapTintChanged());
    EXPECT_FLOAT_EQ(map.CurrentTint().g, map.DuskMaterialColor.g);
    // KillAll returns how many tweens it ended for the map. Zero means the dusk colour was set
    // directly during loading.
    EXPECT_EQ(engine::Tween::KillAll(map), 0) << "no tween follows";
}

TEST_F(WorldTest, TheAvatarIsDressedByGenderAndByMap) {
    struct Case {
        const char* map;
        const char* gender;
        const char* model;
    };
    // Gender is compared without regard to case, and an empty one is dressed as female. The office
    // cases come first so that the map has to be changed only once.
    for (const Case& c :
         {Case{"Map-Office", "male", "maleOffice"}, Case{"Map-Office", "Male", "maleOffice"},
          Case{"Map-Office", "female", "femaleOffice"}, Case{"Map-Office", "", "femaleOffice"},
          Case{"Map-Docks1", "MALE", "maleDock"}, Case{"Map-Docks1", "female", "femaleDock"}}) {
        SCOPED_TRACE(std::string(c.map) + " " + c.gender);
        Model().Gender = c.gender;
        // Only the first case starts the game; later ones reuse it and move to another map when
        // the case asks for one.
        if (!Avatar()) {
            StartOn(c.map, c.gender);
        } else if (Loader().Owner().GetScene()->Name() != c.map) {
            Manager().ChangeSceneAdditive(c.map);
            // Waits for all three: the new map loaded, the office gone and a player present.
            // Stopping earlier could find the old avatar or none.
            ASSERT_TRUE(runner.StepUntil(
                [&] { return Loaded(c.map) && !Loaded("Map-Office") && Avatar(); }, 400));
        }
        // Dresses the avatar again for the gender just written to the model, without another load.
        Loader().SetupPlayer();
        auto* appearance = Avatar()->GetComponent<AppearanceSelector>();
        int shown = 0;
        for (auto* list : {&appearance->modelObjectsMale, &appearance->modelObjectsFemale}) {
            for (auto& model : *list) {
                if (model->ActiveSelf()) {
                    // Counts over both lists, so a model of the other gender left visible fails
                    // the test as well.
                    ++shown;
                    EXPECT_EQ(model->Name(), c.model);
                }
            }
        }
        EXPECT_EQ(shown, 1);
        auto* movement = Avatar()->GetComponent<MovementController>();
        // The movement controller must drive the animator of the model now shown; otherwise the
        // visible figure would slide without walking.
        EXPECT_EQ(movement->Animator()->Owner().Name(), c.model) << "the shown model walks";
    }
    // a list of one model always shows it
    AppearanceSelector& appearance = *Avatar()->GetComponent<AppearanceSelector>();
    // With just one entry left, index 1 is out of range and the single model is returned instead.
    appearance.modelObjectsFemale.resize(1);
    EXPECT_EQ(appearance.SetupAppearance(false, 1)->Name(), "femaleOffice");
}

TEST_F(WorldTest, ThePortalAsksEachTimeThePlayerStepsInAndMovesToTheDocks) {
    StartOn("Map-Office");
    engine::SceneObject* portal = nullptr;
    // Looks only among the root objects of the office scene, so a portal of the same name
    // elsewhere isn't taken.
    for (engine::SceneObject* o : world.Scenes().GetSceneByName("Map-Office")->RootObjects()) {
        if (o->Name() == "Portal") {
            portal = o;
        }
    }
    ASSERT_NE(portal, nullptr);
    const Vec3 inside = portal->GetTransform().Position();
    const Vec3 outside = inside + Vec3{4, 0, 0};
    // The second round proves that refusing doesn't silence the portal: once the player has been
    // outside, entering asks again.
    for (int entry = 0; entry < 2; ++entry) {
        Agent().Warp(inside);
        runner.StepSeconds(0.6f);
        ASSERT_TRUE(Shown("popupConfirmOk")) << "entry " << entry;
        EXPECT_EQ(TextOf("popupConfirmText"), "Pindah ke map Dermaga?");
        Tap("popupConfirmCancel");
        runner.StepSeconds(0.6f);
        EXPECT_FALSE(Shown("popupConfirmOk"));
        EXPECT_TRUE(Loaded("Map-Office"));
        // Four metres away the player has left the portal; without this step the next warp
        // wouldn't count as stepping in.
        Agent().Warp(outside);
        runner.StepSeconds(0.3f);
    }
    Agent().Warp(inside);
    runner.StepSeconds(0.6f);
    Tap("popupConfirmOk");
    // The condition checks Avatar as well because the docks can be loaded before their player
    // exists.
    ASSERT_TRUE(runner.StepUntil([&] { return Loaded("Map-Docks1") && Avatar(); }, 400));
    EXPECT_FALSE(Loaded("Map-Office")) << "the office is unloaded, not kept beside the docks";
    runner.Step(2);
    ASSERT_NE(CameraRig::Instance(), nullptr);
    // The rig instance must now belong to the docks, not to the unloaded office.
    EXPECT_EQ(CameraRig::Instance()->Owner().GetScene()->Name(), "Map-Docks1");
    EXPECT_TRUE(CameraRig::Instance()->IsActiveAndEnabled());
    EXPECT_NEAR(PointerAt().x, AvatarAt().x + 15, 0.01f) << "the docks' camera looks at the avatar";
    EXPECT_EQ(Model().LastLoadedMapName, "Dermaga");
    EXPECT_EQ(TextOf("locationValue"), "Dermaga");
    // The map's display name is checked at once, its scene name and the closed loading screen only
    // after these two seconds.
    runner.StepSeconds(2);
    EXPECT_EQ(Model().LastLoadedMap, "Map-Docks1");
    auto* loading = dynamic_cast<UILoadingScreen*>(Manager().UILoadingScreen.Get());
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->DefaultObject->ActiveSelf()) << "the loading screen was closed";
}

TEST_F(WorldTest, ADestinationTriggerMovesOnlyWalkersWithAMovementController) {
    StartOn("Map-Office");
    engine::SceneObject& point = engine::SceneObject::Create("Elsewhere");
    point.GetTransform().SetPosition({10, 0, -1.2f});
    point.GetTransform().SetEulerAngles({0, 90, 0});
    engine::SceneObject& volume = engine::SceneObject::Create("Volume");
    // With a size of 1.5 the volume covers x from -3.75 to -2.25 and z from -6.75 to -5.25. The
    // cart starts at x -4.5 and, with its radius of 0.35, reaches only to -4.15, so it is outside
    // until it is warped in.
    volume.GetTransform().SetPosition({-3, 0, -6});
    auto& box = volume.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {1.5f, 2, 1.5f};
    box.center = {0, 1, 0};
    auto& trigger = volume.AddComponent<DestinationTrigger>();
    trigger.NextAction = ActionToTake::Warp;
    trigger.DestinationPoints = {&point};

    engine::SceneObject& cart = Stand("Cart", "Untagged", {-4.5f, 0, -6});
    auto& cartAgent = cart.AddComponent<engine::NavMeshAgent>();
    runner.Step(2);
    cartAgent.Warp({-3, 0, -6});
    runner.StepSeconds(0.5f);
    EXPECT_LT(Flat(cart.GetTransform().Position(), {-3, 0, -6}), 0.3f)
        << "no movement controller: nothing happens";

    // The cart is taken out first, so the avatar enters a volume with nobody else in it.
    cartAgent.Warp({-6, 0, -8});
    Agent().Warp({-3, 0, -6.2f});
    runner.StepSeconds(0.5f);
    EXPECT_LT(Flat(AvatarAt(), point.GetTransform().Position()), 0.3f) << "warped";
    // The walker takes over the destination's rotation as well as its position; the point was
    // turned by 90 degrees for this check.
    EXPECT_NEAR(Avatar()->GetTransform().EulerAngles().y, 90, 1);
}

TEST_F(WorldTest, APlayScriptWalksTheAvatarAcrossTheOffice) {
    StartOn("Map-Office");
    // the lobby by the way into the corridor, as a screenshot shows it
    const Vec3 corridor{-3, 0, -2};
    Vec2 target = ScreenOf(corridor);
    std::ostringstream text;
    text << "tap-screen " << std::lround(target.x) << " "
         << std::lround(engine::Screen::Height() - target.y) << "\nwait 6\n";
    auto script = engine::ParsePlayScript(text.str(), "walk.play");
    ASSERT_TRUE(script) << script.Message();
    engine::StatePlayInput input(world);
    std::ostringstream out;
    engine::PlayScriptRunner player(std::move(script).Value(), input, out);
    for (int i = 0; i < 400 && !player.Succeeded(); ++i) {
        // The script acts before the frame runs, so its input is seen in that same frame. The loop
        // gives up after 400 frames if the script hasn't finished.
        player.BeforeFrame(world);
        runner.Step();
    }
    EXPECT_TRUE(player.Succeeded()) << out.str();
    EXPECT_LT(Flat(AvatarAt(), corridor), 0.3f) << out.str();
}

TEST_F(WorldTest, WalkersFollowTheirMapRouteOrWanderInTheirRectangle) {
    StartOn("Map-Office");
    engine::SceneObject& walker = Stand("Courier", "NPC", {-12, 0, 1.5f});
    // Switched off while the components are added and configured, so that they come to life with
    // speed, control type and route already set.
    walker.SetActive(false);
    auto& agent = walker.AddComponent<engine::NavMeshAgent>();
    agent.speed = 6;
    auto& movement = walker.AddComponent<MovementController>();
    movement.ControlType = MovementControlType::NPC_WAYPOINT;
    movement.WaypointPreset = "Corridor";
    movement.WaitDuration = 0.2f;
    walker.SetActive(true);
    runner.Step(2);
    const WaypointData* route = MapProperties::Instance()->GetRouteAt("Corridor");
    ASSERT_NE(route, nullptr);
    // The controller must have taken over the whole preset. This also guards the legs below, which
    // index the route's list.
    ASSERT_EQ(movement.Waypoints.size(), route->WaypointList.size());
    // the first waypoint is where it stands; it walks on to the second and the third
    for (int leg : {1, 2}) {
        Vec3 target = route->WaypointList[static_cast<std::size_t>(leg)]->GetTransform().Position();
        // Coming within 0.6 m counts as reached; the legs must be met in order, since each wait
        // begins where the previous one ended.
        auto reached = runner.StepUntil(
            [&] { return Flat(walker.GetTransform().Position(), target) < 0.6f; }, 400);
        EXPECT_TRUE(reached) << "waypoint " << leg;
    }

    engine::Destroy(&walker);  // out of the wanderer's way
    engine::SceneObject& wanderer = Stand("Visitor", "NPC", {5, 0, -5.2f});
    wanderer.SetActive(false);
    wanderer.AddComponent<engine::NavMeshAgent>().speed = 6;
    auto& wander = wanderer.AddComponent<MovementController>();
    wander.ControlType = MovementControlType::NPC_RANDOM_AREA;
    wander.XBoundaries = {1, 12};
    // The second pair limits world z, not height, as the checks on p.z below show.
    wander.YBoundaries = {-6, -4.5f};
    wander.WaitDuration = 0.1f;
    wanderer.SetActive(true);
    // Its destinations lie in the rectangle (the lane between the rows of desks, where
    // nobody stands); the office's passers-by may push it a little
    // past the edge while they walk by, so the check allows a metre around it.
    constexpr float kPushed = 1;
    // Six samples, one second apart, so that several destinations are covered and not only the
    // first.
    for (int i = 0; i < 6; ++i) {
        runner.StepSeconds(1);
        Vec3 p = wanderer.GetTransform().Position();
        EXPECT_GE(p.x, 1 - kPushed);
        EXPECT_LE(p.x, 12 + kPushed);
        EXPECT_GE(p.z, -6 - kPushed);
        EXPECT_LE(p.z, -4.5f + kPushed);
    }
    EXPECT_GT(Flat(wanderer.GetTransform().Position(), {5, 0, -5.2f}), 0.1f) << "it wandered";

    // The capture has to exist before the frame in which the controller starts, or the warning
    // would be missed.
    engine::LogCapture log;
    engine::SceneObject& statue = engine::SceneObject::Create("Statue");
    auto& still = statue.AddComponent<MovementController>();
    runner.Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Character Object Statue does not have navmesh agent component, "
                             "disabling."));
    // A controller without an agent turns itself off and leaves the object alone.
    EXPECT_FALSE(still.Enabled());
}

TEST_F(WorldTest, TheObjectPannerDragsItsObject) {
    StartOn("Map-Office");
    engine::SceneObject& map = engine::SceneObject::Create("TransportMap");
    engine::SceneObject& holder = engine::SceneObject::Create("Panner");
    auto& panner = holder.AddComponent<ObjectPanner>();
    panner.ObjectToPan = &map;
    runner.Step();
    // Five moves of 20 pixels each; that step size is what the glide repeats on release, giving
    // 100 + 20 = 120 pixels in the check below.
    runner.Drag({400, 300}, {500, 300}, 5);
    Vec3 dragged = map.GetTransform().Position();
    // 100 pixels of drag, and the release frame glides on by one 20-pixel step
    EXPECT_NEAR(dragged.x, 120 * ObjectPanner::kUnitsPerPixel, 0.02f);
    runner.Step();  // no touch: the glide waits for the next one
    panner.ResetPosition();
    EXPECT_FLOAT_EQ(map.GetTransform().Position().x, 0);
    // The object was put back to 0 first, so with panning off the same drag must leave it exactly
    // there.
    panner.AllowPanning = false;
    runner.Drag({400, 300}, {500, 300}, 5);
    EXPECT_FLOAT_EQ(map.GetTransform().Position().x, 0) << "panning switched off";
}

}  // namespace
}  // namespace game
