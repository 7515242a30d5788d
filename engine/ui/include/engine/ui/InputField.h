#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace engine::ui {

class Graphic;
class Text;

/// What an input field accepts and how it shows it.
enum class ContentType {
    Standard,
    /// Shown as one mask character per character typed.
    Password,
    /// Digits only (an employee number).
    IntegerNumber,
};

/// The editing keys an input field understands.
enum class EditKey { Backspace, Delete, Left, Right, Home, End, Enter, Escape };

/// A one-line text entry: focus by tapping it, typing from text-input events, editing keys,
/// password masking and a character limit (in characters, not bytes).
class InputField : public Selectable, public IPointerClickHandler {
public:
    const std::string& GetText() const { return text_; }
    /// Replaces the text (filtered by the content type and cut to the limit); the caret
    /// goes to the end. Listeners hear of a change.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    ContentType GetContentType() const { return contentType_; }
    void SetContentType(ContentType type);
    /// Most characters accepted; 0 for no limit. Longer text is cut at once.
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    /// Character shown for each masked character.
    char asteriskChar = '*';

    /// The text widget that shows the (masked) text.
    Ref<Text> textComponent;
    /// Shown while the text is empty (optional).
    Ref<Graphic> placeholder;

    /// Heard with the text after every change.
    Signal<const std::string&> onValueChanged;
    /// Heard with the text when editing ends (Enter, Escape, or focus moving away).
    Signal<const std::string&> onEndEdit;

    bool IsFocused() const { return focused_; }
    /// Takes the focus (selects the field); the caret goes to the end.
    void ActivateInputField();
    /// Gives the focus up and ends editing.
    void DeactivateInputField();
    /// Caret position in characters from the start.
    int CaretPosition() const;

    /// Inserts typed text at the caret (while focused and interactable).
    void ProcessTextInput(std::string_view utf8);
    /// Applies an editing key (while focused and interactable).
    void ProcessKey(EditKey key);
    /// What the text widget shows: the text, or its mask for passwords.
    std::string DisplayText() const;

    void OnPointerClick(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

    /// The designer fields content files set.
    static void Describe(FieldList<InputField>& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string Filter(std::string_view utf8) const;
    void Assign(std::string text, bool notify);
    void RefreshDisplay();
    void EndEdit();

    std::string text_;
    ContentType contentType_ = ContentType::Standard;
    int characterLimit_ = 0;
    std::size_t caret_ = 0;  // byte offset, always on a character boundary
    bool focused_ = false;
};

}  // namespace engine::ui
