/*
 * Gives interface tests a world with one canvas and the helpers to fill it, advance it and press
 * its buttons. Popups are assembled from the rectangle and button helpers, and Step advances them
 * in fixed frames of 0.05 s, so expected animation values can be worked out by hand. The canvas is
 * made in the constructor, so derived fixtures can build popups in their own member initialisers.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"

namespace game::testing {

using engine::ui::RectTransform;

/// A world with a full-HD canvas on which popups are built as the user-interface scene
/// lays them out: a panel with a message text and buttons.
class UiWorld : public ::testing::Test {
protected:
    UiWorld() {
        engine::SceneObject& root = world.CreateObjectWith<RectTransform>("Canvas");
        root.AddComponent<engine::ui::Canvas>();
        canvas = root.GetTransformAs<RectTransform>();
    }

    RectTransform& MakeRect(const std::string& name, RectTransform* parent, engine::Vec2 at,
                            engine::Vec2 size) {
        engine::SceneObject& o = world.CreateObjectWith<RectTransform>(name, parent);
        auto& rt = *o.GetTransformAs<RectTransform>();
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(at);
        return rt;
    }

    engine::ui::Button& MakeButton(const std::string& name, RectTransform* parent,
                                   engine::Vec2 at) {
        RectTransform& rt = MakeRect(name, parent, at, {200, 80});
        rt.Owner().AddComponent<engine::ui::Image>();
        return rt.Owner().AddComponent<engine::ui::Button>();
    }

    /// A popup component of type P on an object holding its panel, text and buttons.
    template <class P>
    P& MakePopup(const std::string& name) {
        RectTransform& holder = MakeRect(name, canvas, {0, 0}, {800, 500});
        RectTransform& panel = MakeRect("Panel", &holder, {0, 0}, {800, 500});
        panel.Owner().AddComponent<engine::ui::Image>();
        RectTransform& message = MakeRect("Message", &panel, {0, 100}, {700, 200});
        // The references are wired after the component is added, which works because its setup
        // waits for the first Step. Until then a test may still replace them, as the one that
        // clears the panel does.
        P& popup = holder.Owner().AddComponent<P>();
        popup.panel = &panel.Owner();
        popup.text = &message.Owner().AddComponent<engine::ui::Text>();
        popup.okButton = &MakeButton("Ok", &panel, {-150, -150});
        return popup;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Step(kFrame);
        }
    }
    void Tap(const engine::ui::Button& button) {
        engine::Status tapped = engine::ui::UiQuery::Tap(world, button.Owner());
        // A failed assertion returns from this helper only; the calling test carries on with its
        // next line.
        ASSERT_TRUE(tapped.Ok()) << tapped.Message();
    }

    static constexpr float kFrame = 0.05f;
    engine::World world;
    // Points into an object of the world above, so it must not be used once that object is
    // destroyed.
    RectTransform* canvas = nullptr;
    engine::LogCapture log;
};

}  // namespace game::testing
