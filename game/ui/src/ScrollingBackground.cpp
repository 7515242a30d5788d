#include "game/ui/ScrollingBackground.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace game {

namespace {
// The strip is three images; only these move and wrap.
constexpr std::size_t kStripLength = 3;
}  // namespace

engine::Transform* ScrollingBackground::Image(std::size_t index) const {
    if (index >= scrollingImages.size()) {
        return nullptr;
    }
    engine::SceneObject* image = scrollingImages[index].Get();
    return image ? &image->GetTransform() : nullptr;
}

void ScrollingBackground::Start() {
    if (scrollingImages.size() <= 1) {
        SetEnabled(false);
        return;
    }
    if (MoveToLeft) {
        directionMultiplier = -1;
    }
    if (engine::Transform* second = Image(1)) {
        secondXvalue = second->LocalPosition().x;
    }
    if (engine::Transform* last = Image(scrollingImages.size() - 1)) {
        outerXvalue = last->LocalPosition().x;
    }
    isInitialized = true;
}

void ScrollingBackground::OnEnable() {
    if (!isInitialized) {
        return;
    }
    const float rest[kStripLength] = {0, secondXvalue, outerXvalue};
    for (std::size_t i = 0; i < kStripLength; ++i) {
        if (engine::Transform* image = Image(i)) {
            image->SetLocalPosition({rest[i], 0, 0});
        }
    }
}

void ScrollingBackground::Update() {
    // A strip of two images is broken content; it scrolls what there is instead of failing.
    const std::size_t count = std::min(kStripLength, scrollingImages.size());
    float distance =
        secondXvalue * static_cast<float>(directionMultiplier) * engine::Time::DeltaTime();
    for (std::size_t i = 0; i < count; ++i) {
        if (engine::Transform* image = Image(i)) {
            // Along the image's own x axis, in world units.
            image->Translate(image->Rotation() * engine::Vec3{distance, 0, 0});
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        engine::Transform* image = Image(i);
        if (image && image->LocalPosition().x < -secondXvalue) {
            image->SetLocalPosition({outerXvalue, 0, 0});
        }
    }
}

}  // namespace game
