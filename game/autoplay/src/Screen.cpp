// Reading widgets and the whole screen.
#include "Screen.h"

#include <functional>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/playscript/PlayScript.h"
#include "engine/playscript/ScreenReading.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiQuery.h"

namespace game::autoplay {

namespace UiQuery = engine::ui::UiQuery;

engine::SceneObject* Screen::Named(std::string_view name) const {
    // The bot looks for the same few dozen widgets many times a second: each is looked up in
    // the scenes once, and again only when its object is gone (its scene was unloaded).
    auto known = named_.find(name);
    if (known != named_.end() && known->second) {
        return known->second.Get();
    }
    engine::SceneObject* widget = UiQuery::Find(world_, name);
    if (widget) {
        named_.insert_or_assign(std::string(name), engine::Ref<engine::SceneObject>(widget));
    }
    return widget;
}

engine::SceneObject* Screen::Shown(std::string_view name) const {
    engine::SceneObject* widget = Named(name);
    if (!widget) {
        // No object of that name: a text that reads so, as a script's tap on a label.
        widget = engine::playscript::FindWidget(world_, name);
    }
    return widget && UiQuery::IsShown(*widget) ? widget : nullptr;
}

std::optional<engine::Vec2> Screen::Tappable(std::string_view name) const {
    return Tappable(Shown(name));
}

std::optional<engine::Vec2> Screen::Tappable(const engine::SceneObject* object) {
    if (!object || !UiQuery::IsShown(*object)) {
        return std::nullopt;
    }
    // A label takes the taps of the button it lies on.
    const auto* control = object->GetComponentInParent<engine::ui::Selectable>();
    if (control && !control->IsInteractable()) {
        return std::nullopt;
    }
    std::optional<engine::Rect> rect = UiQuery::ScreenRect(*object);
    if (!rect) {
        return std::nullopt;
    }
    return rect->Center();
}

std::string Screen::Text(std::string_view name) const {
    engine::SceneObject* widget = Named(name);
    return widget ? UiQuery::TextOf(*widget) : std::string();
}

bool Screen::SceneLoaded(const std::string& name) const {
    engine::Scene* scene = world_.Scenes().GetSceneByName(name);
    return scene && scene->IsLoaded();
}

std::string Screen::Dump() const {
    std::string out = "  loaded scenes:";
    for (engine::Scene* scene : world_.Scenes().LoadedScenes()) {
        out += " " + scene->Name();
    }
    out += "\n";
    for (const auto& [path, text] : engine::playscript::ShownTexts(world_)) {
        out += "  " + path + ": " + engine::QuotePlayArgument(text) + "\n";
    }
    return out;
}

std::size_t Screen::Fingerprint() const {
    std::size_t hash = 0;
    auto mix = [&hash](const std::string& part) {
        hash = hash * 1000003u ^ std::hash<std::string>{}(part);
    };
    for (engine::Scene* scene : world_.Scenes().LoadedScenes()) {
        mix(scene->Name());
    }
    for (const auto& [path, text] : engine::playscript::ShownTexts(world_)) {
        mix(path);
        mix(text);
    }
    return hash;
}

}  // namespace game::autoplay
