#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace game::autoplay {

/// What the bot reads off the screen: widgets by name as a play script names them, and the
/// whole screen for the stall watch and its report.
class Screen {
public:
    explicit Screen(engine::World& world) : world_(world) {}

    /// The widget of that path or name when it is shown; when no object has that name, a
    /// shown text that reads so; else nullptr.
    engine::SceneObject* Shown(std::string_view name) const;
    /// The middle of that widget on screen when it is shown and takes taps (it is no control,
    /// or it lies on an interactable one).
    std::optional<engine::Vec2> Tappable(std::string_view name) const;
    /// The middle of the object's widget when it is shown and takes taps.
    static std::optional<engine::Vec2> Tappable(const engine::SceneObject* object);
    /// The text a widget shows (empty for none).
    std::string Text(std::string_view name) const;
    /// The scene of that name is loaded.
    bool SceneLoaded(const std::string& name) const;
    /// Every shown text, one "  path: "text"" line each, topmost canvas first.
    std::string Dump() const;
    /// A hash of the loaded scenes and every shown text: what the player sees changed when
    /// it changes.
    std::size_t Fingerprint() const;

private:
    /// The object of that path or name (hidden or not), or nullptr.
    engine::SceneObject* Named(std::string_view name) const;

    engine::World& world_;
    mutable std::map<std::string, engine::Ref<engine::SceneObject>, std::less<>> named_;
};

}  // namespace game::autoplay
