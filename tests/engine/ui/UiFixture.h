#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui::testing {

/// A fresh world with a full-HD screen and one canvas whose units are screen pixels.
class UiTest : public ::testing::Test {
protected:
    UiTest() {
        world.screenWidth = 1920;
        world.screenHeight = 1080;
        SceneObject& root = world.CreateObjectWith<RectTransform>("Canvas");
        canvas = &root.AddComponent<Canvas>();
    }

    RectTransform& CanvasRect() { return *canvas->Rect(); }

    /// An object with a RectTransform under `parent` (the canvas when null), anchors at the
    /// parent's centre, placed by anchored position and size.
    RectTransform& MakeRect(const std::string& name, Vec2 anchored, Vec2 size,
                            RectTransform* parent = nullptr) {
        SceneObject& o =
            world.CreateObjectWith<RectTransform>(name, parent ? parent : &CanvasRect());
        auto& rt = *o.GetTransformAs<RectTransform>();
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(anchored);
        return rt;
    }

    Image& MakeImage(const std::string& name, Vec2 anchored, Vec2 size,
                     RectTransform* parent = nullptr) {
        return MakeRect(name, anchored, size, parent).Owner().AddComponent<Image>();
    }

    /// A button with an image and a click counter.
    Button& MakeButton(const std::string& name, Vec2 anchored, Vec2 size, int& clicks,
                       RectTransform* parent = nullptr) {
        Image& image = MakeImage(name, anchored, size, parent);
        Button& button = image.Owner().AddComponent<Button>();
        button.onClick.AddListener([&clicks] { ++clicks; });
        return button;
    }

    EventSystem& Events() { return EventSystem::Of(world); }
    void Tap(Vec2 p) {
        Events().PointerDown(0, p);
        Events().PointerUp(0, p);
    }

    World world;
    Canvas* canvas = nullptr;
};

}  // namespace engine::ui::testing
