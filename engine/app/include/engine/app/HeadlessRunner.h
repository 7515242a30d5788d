#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

/// Drives a world without a window, for tests and the autoplay bot: steps frames of a fixed
/// time, plays gestures and key presses through the world's input, and reads the scene tree.
/// Gestures step the frames they need, so that each phase is seen on a frame of its own.
/// Points are screen points (pixels, origin bottom-left, y up).
class HeadlessRunner {
public:
    /// Installs the input system on `world` (which must outlive the runner).
    explicit HeadlessRunner(World& world, float frameSeconds = 1.0f / 60);

    World& GetWorld() const { return world_; }
    InputState& Input() const { return input_; }
    float FrameSeconds() const { return frameSeconds_; }

    /// Steps `frames` frames.
    void Step(int frames = 1);
    /// Steps whole frames until at least `seconds` of frame time have passed.
    void StepSeconds(float seconds);
    /// Steps until `condition` holds, checking it before each frame; gives the number of
    /// frames stepped, or an error once `maxFrames` frames have passed without it.
    Result<int> StepUntil(const std::function<bool()>& condition, int maxFrames);

    /// A finger down and up at one point (2 frames: began, ended).
    void Tap(Vec2 point);
    /// A finger down at `from`, moved in `moveFrames` even steps to `to`, and lifted
    /// (moveFrames + 2 frames).
    void Drag(Vec2 from, Vec2 to, int moveFrames = 10);
    /// Two fingers on a horizontal line through `center`, from `fromDistance` to `toDistance`
    /// pixels apart in `moveFrames` even steps, then lifted (moveFrames + 2 frames).
    void Pinch(Vec2 center, float fromDistance, float toDistance, int moveFrames = 10);
    /// A key down and up (2 frames). Escape is the phone's back key.
    void PressKey(Key key);
    /// Text typed into the focused field (1 frame).
    void Type(std::string text);

    /// A fresh finger id for hand-made gestures through Input().
    int NewFingerId() { return nextFinger_++; }

    /// See SceneTree.h.
    SceneObject* Find(std::string_view path) const;
    /// The children of the object at `path` (empty when there is none).
    std::vector<SceneObject*> Children(std::string_view path) const;
    std::string DescribeTree() const;

    /// True once something asked the application to quit.
    bool QuitRequested() const;

private:
    World& world_;
    InputState& input_;
    float frameSeconds_;
    int nextFinger_ = 1;
};

}  // namespace engine
