/*
 * Builds the demo's user interface entirely in code: a panel with flag, title and status line at
 * the top left, and one with the speed slider and restart button at the bottom left. Place creates
 * each rectangle under its parent, Stretch makes one that fills its parent, and AddText puts a
 * label on it. Input leaves through the callbacks in DemoControls, so nothing here knows the ship.
 */
#include "DemoCanvas.h"

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

using engine::ui::RectTransform;

/// A rectangle under `parent` placed by its corner nearest to `anchor` (0/1 per axis), in
/// reference units (1920 x 1080).
RectTransform& Place(const std::string& name, RectTransform& parent, engine::Vec2 anchor,
                     engine::Vec2 offset, engine::Vec2 size) {
    engine::SceneObject& o =
        engine::World::Current().CreateObjectWith<RectTransform>(name, &parent);
    auto& rt = *o.GetTransformAs<RectTransform>();
    // Anchor and pivot are the same point, so the offset runs from a corner of the parent to the
    // same corner of the rectangle. Y points up: {0, 1} with {40, -40} is 40 right of and 40 below
    // the top left corner.
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(offset);
    return rt;
}

RectTransform& Stretch(const std::string& name, RectTransform& parent) {
    RectTransform& rt = Place(name, parent, {0, 0}, {0, 0}, {0, 0});
    // With the anchors on opposite corners and a size delta of zero, the rectangle takes on its
    // parent's size and follows it.
    rt.SetAnchors({0, 0}, {1, 1});
    return rt;
}

engine::ui::Text& AddText(RectTransform& rt, const std::string& text, int size,
                          engine::ui::TextAnchor alignment) {
    auto& t = rt.Owner().AddComponent<engine::ui::Text>();
    t.SetFontSize(size);
    t.SetAlignment(alignment);
    t.SetText(text);
    return t;
}

/// The harbour's flag, red over white with a blue anchor stripe, drawn in code.
engine::ui::SpritePtr MakeFlag() {
    constexpr int kW = 24, kH = 16;
    auto flag = std::make_shared<engine::ui::Sprite>();
    flag->name = "DemoFlag";
    flag->width = kW;
    flag->height = kH;
    // Four bytes per pixel: 24 x 16 x 4 = 1536.
    flag->rgba.reserve(kW * kH * 4);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            bool stripe = x >= 2 && x < 5;
            // Columns 2 to 4 are the stripe, (30, 60, 160). Elsewhere rows 0 to 7 are red, (230,
            // 40, 40), and rows 8 to 15 nearly white, (230, 235, 235).
            std::uint8_t r = stripe ? 30 : 230, g = stripe ? 60 : (y < kH / 2 ? 40 : 235);
            std::uint8_t b = stripe ? 160 : (y < kH / 2 ? 40 : 235);
            flag->rgba.insert(flag->rgba.end(), {r, g, b, 255});
        }
    }
    return flag;
}

}  // namespace

engine::ui::Text& BuildDemoCanvas(DemoControls controls) {
    using namespace engine::ui;
    engine::SceneObject& root = engine::World::Current().CreateObjectWith<RectTransform>("Canvas");
    root.AddComponent<Canvas>().matchWidthOrHeight = 0.5f;
    RectTransform& canvas = *root.GetTransformAs<RectTransform>();

    RectTransform& panel = Place("Panel", canvas, {0, 1}, {40, -40}, {760, 250});
    panel.Owner().AddComponent<Image>().color = {0.05f, 0.08f, 0.12f, 0.8f};
    Place("Flag", panel, {0, 1}, {30, -30}, {120, 80}).Owner().AddComponent<Image>().sprite =
        MakeFlag();
    AddText(Place("Title", panel, {0, 1}, {180, -24}, {560, 110}),
            "<b>Dermaga</b> <i>Pelabuhan</i>\n<color=#FFCC00>Hari 1</color> <size=30>Selamat "
            "bekerja!</size>",
            40, TextAnchor::UpperLeft);
    Text& status = AddText(Place("Status", panel, {0, 1}, {30, -150}, {700, 70}),
                           "Menunggu kapal...", 32, TextAnchor::MiddleLeft);

    RectTransform& controlsPanel = Place("Controls", canvas, {0, 0}, {40, 40}, {760, 150});
    controlsPanel.Owner().AddComponent<Image>().color = {0.05f, 0.08f, 0.12f, 0.8f};
    AddText(Place("SpeedLabel", controlsPanel, {0, 1}, {30, -16}, {400, 50}), "Kecepatan kapal", 30,
            TextAnchor::MiddleLeft);
    RectTransform& bar = Place("Speed", controlsPanel, {0, 0}, {30, 30}, {420, 36});
    bar.Owner().AddComponent<Image>().color = {0.3f, 0.3f, 0.35f, 1};
    Slider& slider = bar.Owner().AddComponent<Slider>();
    RectTransform& fill = Stretch("Fill", bar);
    fill.Owner().AddComponent<Image>().color = {0.1f, 0.7f, 0.9f, 1};
    slider.fillRect = &fill.Owner();
    // The range comes before the value, so the starting speed is judged against 0.5 to 10 and not
    // the slider's earlier limits. The listener is added last, so setting up the slider does not
    // call setShipSpeed.
    slider.SetRange(0.5f, 10);
    slider.SetValue(controls.shipSpeed);
    slider.onValueChanged.AddListener(controls.setShipSpeed);

    // Anchored to the bottom right corner, so the negative x offset moves it inwards.
    RectTransform& button = Place("Restart", controlsPanel, {1, 0}, {-30, 30}, {250, 90});
    button.Owner().AddComponent<Image>().color = {0.85f, 0.45f, 0.1f, 1};
    button.Owner().AddComponent<Button>().onClick.AddListener(controls.restart);
    AddText(Stretch("Label", button), "<b>Ulangi</b>", 34, TextAnchor::MiddleCenter);
    return status;
}

}  // namespace game
