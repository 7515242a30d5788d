#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Image;
class Text;

/// A clickable widget: runs its click listeners when pressed and released on it while it is
/// interactable. A button that is not interactable still stops taps (nothing beneath it gets
/// them) but does nothing.
class Button : public Selectable, public IPointerClickHandler {
public:
    /// Listeners of a click (AddListener, RemoveListener, RemoveAllListeners).
    Signal<> onClick;

    /// Runs the listeners as a click would, when interactable (for code and the bot).
    void Press();
    /// The image it tints (its target graphic when that is an Image), or nullptr.
    Image* GetImage() const;
    /// Its child text (the first Text on it or below it), or nullptr.
    Text* GetText() const;

    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine::ui
