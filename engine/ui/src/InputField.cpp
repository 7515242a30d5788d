/*
 * Edits one line of UTF-8 text while the field has focus. Replacing the whole text goes through
 * Assign, while typed text and keys work at the caret; both refresh the display before listeners
 * hear of a change. Focus follows the event system's selection: selecting an interactable field
 * starts an edit and deselecting ends it. The caret is stored as a byte offset, not as a character
 * count.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"

namespace engine::ui {

namespace {

/// The first `count` characters of a UTF-8 text.
std::string_view FirstChars(std::string_view utf8, int count) {
    std::size_t end = 0;
    for (int i = 0; i < count && end < utf8.size(); ++i) {
        end = Utf8Next(utf8, end);
    }
    return utf8.substr(0, end);
}

}  // namespace

std::string InputField::Filter(std::string_view utf8) const {
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        // Going byte by byte keeps longer characters whole, since their UTF-8 bytes are all 0x80
        // or higher. The cast matters: where char is signed, those bytes would be negative and
        // count as control characters.
        auto u = static_cast<unsigned char>(c);
        // One line only: no line breaks, tabs or other control characters.
        if (u < 0x20 || u == 0x7f) {
            continue;
        }
        // Digits only, so a sign or decimal point is dropped as well: "-1.5" becomes "15".
        if (contentType_ == ContentType::IntegerNumber && !(c >= '0' && c <= '9')) {
            continue;
        }
        out.push_back(c);
    }
    return out;
}

void InputField::SetText(std::string_view text) {
    Assign(Filter(text), true);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    Assign(Filter(text), false);
}

void InputField::SetContentType(ContentType type) {
    contentType_ = type;
    Assign(Filter(text_), true);
}

void InputField::SetCharacterLimit(int limit) {
    // Zero means no limit, and a negative limit becomes zero. A lower limit cuts the present text
    // at once and notifies.
    characterLimit_ = std::max(0, limit);
    Assign(text_, true);
}

// Expects text that is already filtered. The caret goes to the end and the display is refreshed
// even when the text is the same, but listeners are called only for a real change.
void InputField::Assign(std::string text, bool notify) {
    if (characterLimit_ > 0) {
        text = std::string(FirstChars(text, characterLimit_));
    }
    bool changed = text != text_;
    text_ = std::move(text);
    caret_ = text_.size();
    RefreshDisplay();
    if (changed && notify) {
        onValueChanged.Invoke(text_);
    }
}

int InputField::CaretPosition() const {
    return Utf8Length(std::string_view(text_).substr(0, caret_));
}

std::string InputField::DisplayText() const {
    if (contentType_ == ContentType::Password) {
        // One mask character per character, not per byte, so a two-byte letter shows as one.
        return std::string(static_cast<std::size_t>(Utf8Length(text_)), asteriskChar);
    }
    return text_;
}

void InputField::RefreshDisplay() {
    if (Text* shown = textComponent.Get()) {
        // Typed text is shown as typed, never read as markup.
        shown->SetRichText(false);
        shown->SetText(DisplayText());
    }
    if (Graphic* hint = placeholder.Get()) {
        hint->SetEnabled(text_.empty());
    }
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) {
        return;
    }
    // Focus is also set directly below, so activation works without an event system and when this
    // object is already selected.
    if (EventSystem* events = EventSystem::Current();
        events && events->CurrentSelectedGameObject() != &Owner()) {
        events->SetSelectedGameObject(&Owner());
    }
    focused_ = true;
    caret_ = text_.size();
}

void InputField::DeactivateInputField() {
    if (!focused_) {
        return;
    }
    EventSystem* events = EventSystem::Current();
    if (events && events->CurrentSelectedGameObject() == &Owner()) {
        events->SetSelectedGameObject(nullptr);  // deselecting ends the edit
    } else {
        EndEdit();
    }
}

void InputField::EndEdit() {
    if (!focused_) {
        return;
    }
    // Cleared before the listeners run, so a listener that deselects or disables the field does
    // not end the same edit twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::ProcessTextInput(std::string_view utf8) {
    if (!focused_ || !IsInteractable()) {
        return;
    }
    std::string typed = Filter(utf8);
    // Only the new text is cut, never what stands after the caret: with a limit of 10 and 8
    // characters present, 2 of 5 typed ones go in.
    if (characterLimit_ > 0) {
        int room = std::max(0, characterLimit_ - Utf8Length(text_));
        typed = std::string(FirstChars(typed, room));
    }
    if (typed.empty()) {
        return;
    }
    text_.insert(caret_, typed);
    caret_ += typed.size();
    RefreshDisplay();
    onValueChanged.Invoke(text_);
}

void InputField::ProcessKey(EditKey key) {
    if (!focused_ || !IsInteractable()) {
        return;
    }
    // Each edit below changes the byte length and a caret move does not, so comparing sizes shows
    // whether to refresh and notify.
    std::size_t before = text_.size();
    switch (key) {
        case EditKey::Backspace:
            if (caret_ > 0) {
                // A character may take several bytes, so the whole stretch back to its start is
                // erased.
                std::size_t start = Utf8Previous(text_, caret_);
                text_.erase(start, caret_ - start);
                caret_ = start;
            }
            break;
        case EditKey::Delete:
            if (caret_ < text_.size()) {
                text_.erase(caret_, Utf8Next(text_, caret_) - caret_);
            }
            break;
        case EditKey::Left:
            caret_ = Utf8Previous(text_, caret_);
            break;
        case EditKey::Right:
            caret_ = Utf8Next(text_, caret_);
            break;
        case EditKey::Home:
            caret_ = 0;
            break;
        case EditKey::End:
            caret_ = text_.size();
            break;
        case EditKey::Enter:
        case EditKey::Escape:
            // Enter and Escape do the same: the edit ends and the text is kept, not restored.
            DeactivateInputField();
            return;
    }
    if (text_.size() != before) {
        RefreshDisplay();
        onValueChanged.Invoke(text_);
    }
}

void InputField::OnPointerClick(PointerEventData& /*data*/) {
    ActivateInputField();
}

void InputField::OnSelect() {
    if (IsInteractable()) {
        focused_ = true;
        caret_ = text_.size();
    }
}

void InputField::OnDeselect() {
    EndEdit();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    // Text set by a content file arrives unchecked.
    Assign(Filter(text_), false);
}

void InputField::OnDisable() {
    EndEdit();
    Selectable::OnDisable();
}

}  // namespace engine::ui
