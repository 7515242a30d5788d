/*
 * Checks how a text field takes focus, edits its text and reports changes. The fixture builds a
 * field with a text child that shows the content and a placeholder, and records each change and
 * each finished edit. Typing arrives either through the input module, which needs a world step to
 * deliver it, or straight through the field's Process calls, which act at once. In both cases the
 * field must be focused first, by a tap or by activating it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"

namespace engine::ui {
namespace {

class InputFieldTest : public testing::UiTest {
protected:
    InputFieldTest() {
        // This image is the area that taps hit, covering 760..1160 by 510..570 around (960, 540).
        Image& box = MakeImage("Field", {0, 0}, {400, 60});
        field = &box.Owner().AddComponent<InputField>();
        RectTransform& textRect = MakeRect("Text", {0, 0}, {380, 50}, box.Rect());
        shown = &textRect.Owner().AddComponent<Text>();
        field->textComponent = shown;
        Image& hint = MakeImage("Placeholder", {0, 0}, {380, 50}, box.Rect());
        field->placeholder = &hint;
        // Both listeners capture this and write into the fixture's own vectors, so they must be
        // gone before those vectors are destroyed.
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
        input = &InstallInput(world);
        Events();
    }
    // The world outlives these members and ends the edit when it goes.
    ~InputFieldTest() override {
        field->onValueChanged.RemoveAllListeners();
        field->onEndEdit.RemoveAllListeners();
    }

    /// Types through the input module, as the window front-end does, and steps a frame.
    void Type(const std::string& utf8) {
        input->TypeText(utf8);
        world.Step(0.02f);
    }
    // Press and release are stepped separately, so that a second PressKey of the same key counts
    // as a new press.
    void PressKey(Key key) {
        input->KeyDown(key);
        world.Step(0.02f);
        input->KeyUp(key);
        world.Step(0.02f);
    }

    InputField* field = nullptr;
    Text* shown = nullptr;
    InputState* input = nullptr;
    std::vector<std::string> changes, ended;
};

TEST_F(InputFieldTest, TapFocusesAndTypingEditsAtTheCaret) {
    // Text typed without focus is dropped, not kept back: it does not turn up once the field is
    // tapped.
    Type("ignored");
    EXPECT_EQ(field->GetText(), "") << "not focused yet";
    Tap({960, 540});
    EXPECT_TRUE(field->IsFocused());
    Type("Halo");
    Type(" dunia");
    EXPECT_EQ(field->GetText(), "Halo dunia");
    EXPECT_EQ(shown->GetText(), "Halo dunia");
    EXPECT_FALSE(field->placeholder->Enabled());
    // Home and Delete remove the "H", then End and Backspace remove the last "a": "Halo dunia"
    // becomes "alo duni".
    PressKey(Key::Home);
    PressKey(Key::Delete);
    PressKey(Key::End);
    PressKey(Key::Backspace);
    EXPECT_EQ(field->GetText(), "alo duni");
    EXPECT_EQ(changes.back(), "alo duni");
}

TEST_F(InputFieldTest, BackspaceRemovesAWholeCharacter) {
    field->ActivateInputField();
    field->ProcessTextInput("Kafé");
    // The caret counts characters, not bytes: "Kafé" has 4 characters but takes 5 bytes in UTF-8.
    // Deleting a single byte would leave a broken sequence behind.
    EXPECT_EQ(field->CaretPosition(), 4);
    field->ProcessKey(EditKey::Backspace);
    EXPECT_EQ(field->GetText(), "Kaf");
    // Moves the caret from 3 to 2, so the next character goes between "a" and "f".
    field->ProcessKey(EditKey::Left);
    field->ProcessTextInput("ñ");
    EXPECT_EQ(field->GetText(), "Kañf");
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersAndCutsSetText) {
    field->SetCharacterLimit(5);
    field->ActivateInputField();
    // Seven characters are cut to five, which are 10 bytes; a limit counted in bytes would have
    // stopped after two.
    field->ProcessTextInput("ééééééé");
    EXPECT_EQ(field->GetText(), "ééééé");
    field->ProcessTextInput("x");
    EXPECT_EQ(field->GetText(), "ééééé");
    field->SetText("1234567");
    EXPECT_EQ(field->GetText(), "12345");
}

TEST_F(InputFieldTest, PasswordIsMaskedButKeptInFull) {
    field->SetContentType(ContentType::Password);
    field->ActivateInputField();
    field->ProcessTextInput("rahasia1");
    EXPECT_EQ(field->GetText(), "rahasia1");
    // Only the shown text is masked, with one asterisk for each of the 8 characters.
    EXPECT_EQ(shown->GetText(), "********");
    EXPECT_EQ(field->DisplayText(), "********");
}

TEST_F(InputFieldTest, IntegerFieldKeepsOnlyDigitsAndNoFieldTakesLineBreaks) {
    field->SetContentType(ContentType::IntegerNumber);
    field->ActivateInputField();
    // The letter, the minus sign and the line break are dropped one by one, and the digits after
    // them are still accepted.
    field->ProcessTextInput("12a-3\n4");
    EXPECT_EQ(field->GetText(), "1234");
    field->SetContentType(ContentType::Standard);
    // Changing the content type keeps the text and the caret, so the filtered "abc" is appended to
    // "1234".
    field->ProcessTextInput("a\tb\nc");
    EXPECT_EQ(field->GetText(), "1234abc");
}

TEST_F(InputFieldTest, TypedMarkupIsShownAsTyped) {
    field->ActivateInputField();
    field->ProcessTextInput("<b>x</b>");
    // PlainText is what remains once markup is interpreted. Getting the tags back proves that they
    // were displayed as characters and not applied as bold.
    EXPECT_EQ(shown->PlainText(), "<b>x</b>");
}

TEST_F(InputFieldTest, EnterOrTappingElsewhereEndsTheEdit) {
    Tap({960, 540});
    Type("abc");
    PressKey(Key::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));
    // Return has ended the edit, so this text is ignored even though the field still exists and is
    // enabled.
    Type("zzz");
    EXPECT_EQ(field->GetText(), "abc");

    Tap({960, 540});
    EXPECT_TRUE(Events().IsAnySelected());
    Tap({10, 10});
    EXPECT_FALSE(field->IsFocused());
    // Each way of ending an edit reports exactly once: first Return, then the tap elsewhere.
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(InputFieldTest, FieldThatIsNotInteractableTakesNoFocusOrTyping) {
    field->SetInteractable(false);
    Tap({960, 540});
    EXPECT_FALSE(field->IsFocused());
    // Calls the field directly, past focus and routing, to show that the field itself refuses the
    // text.
    field->ProcessTextInput("x");
    EXPECT_EQ(field->GetText(), "");
}

TEST_F(InputFieldTest, LosingInteractabilityWhileFocusedEndsTheEdit) {
    Tap({960, 540});
    // The edit ends inside this call, with its end event sent; no world step follows before the
    // checks.
    field->SetInteractable(false);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended.size(), 1u);
}

}  // namespace
}  // namespace engine::ui
