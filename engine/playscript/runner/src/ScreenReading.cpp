// Finding what a play script names on screen, and describing the screen when a line fails.
#include "engine/playscript/ScreenReading.h"

#include <vector>

#include "engine/playscript/PlayScript.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"

namespace engine::playscript {

namespace {

namespace UiQuery = ui::UiQuery;

/// The shown, non-empty texts under a canvas, in drawing order.
std::vector<ui::Text*> TextsShownOn(const ui::Canvas& canvas) {
    std::vector<ui::Text*> shown;
    for (ui::Text* text : canvas.Owner().GetComponentsInChildren<ui::Text>()) {
        if (text->IsActiveAndEnabled() && UiQuery::IsShown(text->Owner()) &&
            !text->PlainText().empty()) {
            shown.push_back(text);
        }
    }
    return shown;
}

/// Root canvases that show something, topmost first.
std::vector<ui::Canvas*> ShownCanvases(World& world) {
    std::vector<ui::Canvas*> canvases;
    std::vector<ui::Canvas*> all = ui::Canvas::RootCanvases(world);
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (UiQuery::IsShown((*it)->Owner())) {
            canvases.push_back(*it);
        }
    }
    return canvases;
}

}  // namespace

SceneObject* FindWidget(World& world, std::string_view pathNameOrText) {
    SceneObject* named = UiQuery::Find(world, pathNameOrText);
    if (named && UiQuery::IsShown(*named)) {
        return named;
    }
    for (ui::Canvas* canvas : ShownCanvases(world)) {
        for (ui::Text* text : TextsShownOn(*canvas)) {
            if (text->PlainText() == pathNameOrText) {
                return &text->Owner();
            }
        }
    }
    return named;
}

std::string DescribeScreen(World& world) {
    std::vector<ui::Canvas*> canvases = ShownCanvases(world);
    if (canvases.empty()) {
        return "  no canvas is shown\n";
    }
    // A canvas over the others may show no text (an empty overlay): the texts a player reads
    // are those of the topmost canvas that has any.
    const ui::Canvas* top = canvases.front();
    std::vector<ui::Text*> texts;
    for (const ui::Canvas* canvas : canvases) {
        if (texts = TextsShownOn(*canvas); !texts.empty()) {
            top = canvas;
            break;
        }
    }
    std::string out =
        "  on screen (canvas " + QuotePlayArgument(UiQuery::PathOf(top->Owner())) + "):\n";
    if (texts.empty()) {
        out += "    no text is shown\n";
    }
    for (const ui::Text* text : texts) {
        out += "    " + UiQuery::PathOf(text->Owner()) + ": " +
               QuotePlayArgument(text->PlainText()) + "\n";
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> ShownTexts(World& world) {
    std::vector<std::pair<std::string, std::string>> shown;
    for (ui::Canvas* canvas : ShownCanvases(world)) {
        for (const ui::Text* text : TextsShownOn(*canvas)) {
            shown.emplace_back(UiQuery::PathOf(text->Owner()), text->PlainText());
        }
    }
    return shown;
}

}  // namespace engine::playscript
