#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game {

/// An endless strip of three equal images at local x 0, w and 2w, scrolling one image width
/// per second; an image that leaves on the left is put back at the far end. The strip starts
/// again from its rest places every time its object is shown again.
class ScrollingBackground : public engine::Component {
public:
    /// The images, in order (three).
    std::vector<engine::Ref<engine::SceneObject>> scrollingImages;
    /// Not read by any behaviour.
    int currentTargetIndex = 1;
    bool MoveToLeft = true;
    /// -1 when moving left.
    int directionMultiplier = 1;
    /// Local x of the last image at rest (where a wrapped image goes).
    float outerXvalue = 0;
    /// Local x of image 1 at rest: the width of one image.
    float secondXvalue = 0;
    /// Not read by any behaviour.
    bool startMoving = false;
    bool isInitialized = false;

    /// The designer fields content files set.
    static void Describe(engine::FieldList<ScrollingBackground>& fields);

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    engine::Transform* Image(std::size_t index) const;
};

}  // namespace game
