/*
 * Runs a world without a display by stepping it in frames of fixed length and feeding it scripted
 * input. Each gesture puts its touch, key or text events into input_ and then calls Step, so the
 * world runs on one change before the next arrives. The lookups and the tree dump pass through to
 * the scene tree functions.
 */
#include "engine/app/HeadlessRunner.h"

#include <tuple>
#include <utility>

#include "engine/app/SceneTree.h"
#include "engine/platform/Platform.h"

namespace engine {

HeadlessRunner::HeadlessRunner(World& world, float frameSeconds)
    : world_(world), input_(InstallInput(world)), frameSeconds_(frameSeconds) {}

void HeadlessRunner::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        world_.Step(frameSeconds_);
    }
}

void HeadlessRunner::StepSeconds(float seconds) {
    // The microsecond of slack keeps rounding in the summed clock from costing an extra frame. The
    // loop ends only if each world step moves unscaledTime forward.
    double end = world_.unscaledTime + seconds - 1e-6;
    while (world_.unscaledTime < end) {
        world_.Step(frameSeconds_);
    }
}

// Tests the condition before the first step and again after the last, so a condition that already
// holds returns 0 and a maxFrames of 3 allows four tests around three steps.
Result<int> HeadlessRunner::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int frames = 0;; ++frames) {
        if (condition()) {
            return frames;
        }
        if (frames == maxFrames) {
            return Result<int>::Error("condition not met within " + std::to_string(maxFrames) +
                                      " frames");
        }
        world_.Step(frameSeconds_);
    }
}

void HeadlessRunner::Tap(Vec2 point) {
    int finger = NewFingerId();
    input_.TouchDown(finger, point);
    // Without a step here, press and release would fall in the same frame.
    Step();
    input_.TouchUp(finger, point);
    Step();
}

void HeadlessRunner::Drag(Vec2 from, Vec2 to, int moveFrames) {
    int finger = NewFingerId();
    input_.TouchDown(finger, from);
    Step();
    for (int i = 1; i <= moveFrames; ++i) {
        // Starts at 1 because the press already reported `from`, and the last move lands exactly
        // on `to`: x from 0 to 100 in 4 frames gives 25, 50, 75, 100. The cast avoids integer
        // division.
        input_.TouchMove(finger, from + (to - from) * (static_cast<float>(i) / moveFrames));
        Step();
    }
    input_.TouchUp(finger, to);
    Step();
}

void HeadlessRunner::Pinch(Vec2 center, float fromDistance, float toDistance, int moveFrames) {
    int first = NewFingerId();
    int second = NewFingerId();
    // Puts the fingers level with the center, half the distance to each side: center x 100 and
    // distance 40 give 80 and 120.
    auto place = [&](float distance) {
        return std::pair<Vec2, Vec2>{center - Vec2{distance / 2, 0},
                                     center + Vec2{distance / 2, 0}};
    };
    auto [a, b] = place(fromDistance);
    input_.TouchDown(first, a);
    input_.TouchDown(second, b);
    Step();
    for (int i = 1; i <= moveFrames; ++i) {
        std::tie(a, b) = place(fromDistance +
                               (toDistance - fromDistance) * (static_cast<float>(i) / moveFrames));
        input_.TouchMove(first, a);
        input_.TouchMove(second, b);
        Step();
    }
    // a and b still hold the last placement, so the fingers lift where they last were.
    input_.TouchUp(first, a);
    input_.TouchUp(second, b);
    Step();
}

void HeadlessRunner::PressKey(Key key) {
    input_.KeyDown(key);
    Step();
    input_.KeyUp(key);
    Step();
}

void HeadlessRunner::Type(std::string text) {
    input_.TypeText(std::move(text));
    Step();
}

SceneObject* HeadlessRunner::Find(std::string_view path) const {
    return FindByPath(world_, path);
}

std::vector<SceneObject*> HeadlessRunner::Children(std::string_view path) const {
    SceneObject* object = Find(path);
    // A path that matches nothing gives the same empty list as an object without children.
    return object ? ChildrenOf(*object) : std::vector<SceneObject*>{};
}

std::string HeadlessRunner::DescribeTree() const {
    return engine::DescribeTree(world_);
}

bool HeadlessRunner::QuitRequested() const {
    return world_.Service<Platform>().QuitRequested();
}

}  // namespace engine
