/*
 * Plays the sign-in from the splash to the main scene against a running test server, acting
 * through taps and typed text and judging by panels, popups, log lines and files on disk. A first
 * start goes through the number panel and then the password panel; a start that finds an account
 * file skips the form and has the device validated instead. The tests share the singletons
 * GameData and GameManager, so a second start is staged inside one process by reloading the splash
 * and destroying the manager's object. Server calls and scene loads finish while the runner steps,
 * so each one is followed by a wait before its result is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "LoginFixture.h"
#include "engine/ui/Button.h"
#include "game/login/LoginManager.h"

namespace game::testing {
namespace {

TEST_F(LoginTest, ANewPlayerSignsInWithTheDemoAccountAndReachesTheMainScene) {
    // The capture is created before the splash starts, so the log lines of the whole sign-in fall
    // inside its lifetime.
    engine::LogCapture log;
    StartAtSplash();
    EXPECT_FALSE(GameData::Instance().IsLoggedIn);
    EXPECT_EQ(GameData::Instance().PlayerStats.size(), 5u) << "the stats preset of the splash";
    SignIn("1000001", "demo1234");
    ASSERT_TRUE(WaitForScene("MainScene"));
    ASSERT_TRUE(WaitForGame());

    const GameData& model = GameData::Instance();
    EXPECT_EQ(model.PlayerId, "1000001");
    EXPECT_EQ(model.PlayerName, "Demo Player");
    EXPECT_EQ(model.Gender, "male");
    EXPECT_EQ(model.EventId, 1);
    // The flag stays false although the sign-in succeeded: it tells whether this start found a
    // stored account, not whether a session is open. A returning player has it true on the title
    // scene, before the server has been asked.
    EXPECT_FALSE(model.IsLoggedIn) << "a first sign-in: the HUD opens the tutorial";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "LOGIN result for 1000001 : ok"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "RETRIEVE SAVE result for 1000001 : ok"));

    // The account file names the player, and only what the next start needs.
    auto account = LoadAccountData();
    ASSERT_TRUE(account) << account.Message();
    EXPECT_EQ(account->PlayerId, "1000001");
    EXPECT_EQ(account->PlayerName, "Demo Player");
    EXPECT_EQ(account->Gender, "male");
    EXPECT_EQ(account->BranchId, "") << "the branch is not stored";
    EXPECT_EQ(account->PlayerUserName, "");
    // Searches the raw bytes rather than the loaded account, because a password written under some
    // other field would not show in the parsed values.
    EXPECT_EQ(ReadBytes(AccountFile()).find("demo1234"), std::string::npos)
        << "the password reached the account file";
    EXPECT_TRUE(std::filesystem::exists(SaveFile())) << "the save is written before the game";
}

TEST_F(LoginTest, TheFormRefusesAnEmptyNumberAndAShortPasswordWithoutAsking) {
    engine::LogCapture log;
    StartAtSplash();
    Tap("TapToStart");
    ASSERT_TRUE(StepUntil([this] { return Shown("NumberPanel"); }, "the number panel"));

    // Nothing has been typed yet. The refusal appears twice, in the shared popup and in the form's
    // own error line, and the panel does not advance to the password.
    Tap("numberNext");
    EXPECT_EQ(SharedPopupText().value_or(""), "Wemp tidak boleh kosong.");
    EXPECT_EQ(TextOf("loginError"), "Wemp tidak boleh kosong.");
    EXPECT_TRUE(Shown("NumberPanel"));
    ConfirmSharedPopup();

    struct Case {
        const char* password;
        bool sent;
    };
    // The accepted password has to come last: its pass leaves the server's popup open, while the
    // two refused ones confirm theirs and end on the number panel, ready for the next pass. The
    // number is typed anew in each pass because a refusal clears it.
    for (const Case c : {Case{"abc", false}, Case{"", false}, Case{"abcd", true}}) {
        SCOPED_TRACE(c.password);
        if (!Shown("NumberPanel")) {
            StepUntil([this] { return Shown("NumberPanel"); }, "the number panel");
        }
        Type("numberField", "1000001");
        Tap("numberNext");
        ASSERT_TRUE(Shown("PasswordPanel"));
        Type("passwordField", c.password);
        Tap("passwordLogin");
        if (!c.sent) {
            EXPECT_EQ(SharedPopupText().value_or(""), "Password minimal 4 karakter.");
            EXPECT_TRUE(Shown("NumberPanel"));
            EXPECT_EQ(TextOf("numberField"), "") << "back to a cleared number";
            ConfirmSharedPopup();
        } else {
            // Four characters go to the server, which refuses this one.
            ASSERT_TRUE(WaitForSharedPopup());
        }
    }
    const auto& lines = log.Entries();
    // Counts the answers to login requests as evidence of what was sent. Of the three passwords,
    // "abc" and the empty one stop in the form and leave no such line, so the single line belongs
    // to "abcd".
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const engine::LogEntry& e) {
                                return e.text.find("LOGIN result for ") != std::string::npos;
                            }),
              1)
        << "only the 4-character password was sent";
}

TEST_F(LoginTest, AWrongPasswordShowsTheServersCodeAndReturnsToTheForm) {
    StartAtSplash();
    SignIn("1000001", "salah123");
    ASSERT_TRUE(WaitForSharedPopup());
    const std::string text = *SharedPopupText();
    // rfind with position 0 can match at the very start alone, so this is a prefix test. The code
    // between the prefix and the number is left open; the number 3002 is checked separately below.
    EXPECT_EQ(text.rfind("Error connecting to server \n Code: ", 0), 0u) << text;
    EXPECT_NE(text.find("(3002)"), std::string::npos) << text;
    EXPECT_EQ(TextOf("loginError"), "Nomor pegawai atau password salah.");
    EXPECT_TRUE(Shown("NumberPanel"));
    EXPECT_EQ(TextOf("numberField"), "");
    ConfirmSharedPopup();
    EXPECT_FALSE(std::filesystem::exists(AccountFile())) << "nobody signed in";

    // The login button works again: the right password goes through.
    SignIn("1000001", "demo1234");
    EXPECT_TRUE(WaitForScene("MainScene"));
}

TEST_F(LoginTest, AReturningPlayerIsValidatedWithoutTheForm) {
    // A first start signs in; the account file and the device binding stay.
    StartAtSplash();
    SignIn("1000001", "demo1234");
    ASSERT_TRUE(WaitForGame());
    // An arbitrary amount that a fresh game would not show by chance. It has to be saved before
    // the restart, since the last check of this test looks for it after the save has been fetched
    // again.
    GameData::Instance().Coins = 321;
    GameData::Instance().SaveToDevice(true);

    // Stages a restart without leaving the process: the splash replaces the loaded scenes, and the
    // game manager's object is destroyed explicitly so that its old state does not carry over. The
    // account file on disk is what links the two starts.
    world.Scenes().LoadSceneAsync("SplashScreen", engine::LoadSceneMode::Single);
    engine::Destroy(&GameManager::Instance().Owner());
    ASSERT_TRUE(WaitForScene("TitleScene"));
    ASSERT_TRUE(StepUntil([this] { return Shown("TapToStart"); }, "the tap prompt"));
    EXPECT_TRUE(GameData::Instance().IsLoggedIn);

    engine::LogCapture log;
    Tap("TapToStart");
    bool formShown = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            // The condition runs again and again while the game steps, and the flag keeps a true
            // once seen. Checking the panel just at the end would miss a form that appeared
            // briefly and closed before the main scene loaded.
            formShown = formShown || Shown("LoginPanel");
            return world.Scenes().GetSceneByName("MainScene") != nullptr;
        },
        "the main scene"));
    EXPECT_FALSE(formShown);
    // The text has to match the log line letter for letter, including its odd capital and the
    // double space.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "DEVICE VAlIDATE  result for 1000001"));
    ASSERT_TRUE(WaitForGame());
    EXPECT_EQ(GameData::Instance().Coins, 321) << "the server's copy of the save was restored";
}

TEST_F(LoginTest, ADeviceSignedInElsewhereLosesItsLocalDataAndShowsTheForm) {
    StartAtSplash();
    SignIn("1000001", "demo1234");
    ASSERT_TRUE(WaitForGame());
    // Another device takes over the account while this one still has its account file and save.
    // The local start therefore looks like that of a returning player, and the difference comes to
    // light when the tap triggers the validation.
    LoginElsewhere();
    world.Scenes().LoadSceneAsync("SplashScreen", engine::LoadSceneMode::Single);
    engine::Destroy(&GameManager::Instance().Owner());
    ASSERT_TRUE(WaitForScene("TitleScene"));
    ASSERT_TRUE(StepUntil([this] { return Shown("TapToStart"); }, "the tap prompt"));

    engine::LogCapture log;
    Tap("TapToStart");
    ASSERT_TRUE(StepUntil([this] { return Shown("NumberPanel"); }, "the login form"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "DEVICE ID NOT VALID, NEED RELOGIN"));
    // The server's refusal is a verdict, so both files go. Compare the dead server in the next
    // test, where no verdict arrives and both stay.
    EXPECT_FALSE(std::filesystem::exists(AccountFile()));
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
}

TEST_F(LoginTest, ADeadServerShowsAPopupAtEachStepAndLosesNothing) {
    // At the login form: the popup, no account, the form again.
    StartAtSplash();
    // The server stops after the splash is up but before the form is sent, so the failure falls on
    // the login request itself.
    StopServer();
    SignIn("1000001", "demo1234");
    ASSERT_TRUE(WaitForSharedPopup());
    EXPECT_NE(SharedPopupText()->find("SERVER_UNREACHABLE"), std::string::npos)
        << *SharedPopupText();
    ConfirmSharedPopup();
    EXPECT_TRUE(Shown("NumberPanel"));
    EXPECT_FALSE(std::filesystem::exists(AccountFile()));
    EXPECT_FALSE(runner.QuitRequested());

    // A returning player's device validation: the popup, then the tap prompt to try again;
    // the account file and the save stay.
    StartServer();
    SignIn("1000001", "demo1234");
    ASSERT_TRUE(WaitForGame());
    world.Scenes().LoadSceneAsync("SplashScreen", engine::LoadSceneMode::Single);
    engine::Destroy(&GameManager::Instance().Owner());
    ASSERT_TRUE(WaitForScene("TitleScene"));
    ASSERT_TRUE(StepUntil([this] { return Shown("TapToStart"); }, "the tap prompt"));
    // The snapshot is taken after the restart and before the tap. Comparing the bytes later shows
    // that the failed validation did not rewrite the save, which a mere check for existence would
    // miss.
    const std::string save = ReadBytes(SaveFile());
    StopServer();
    Tap("TapToStart");
    ASSERT_TRUE(WaitForSharedPopup());
    EXPECT_EQ(SharedPopupText()->rfind("Error connecting to server \n Code: SERVER_UNREACHABLE", 0),
              0u)
        << *SharedPopupText();
    ConfirmSharedPopup();
    EXPECT_FALSE(runner.QuitRequested()) << "no verdict of the server: the game stays";
    EXPECT_TRUE(Shown("TapToStart"));
    EXPECT_TRUE(std::filesystem::exists(AccountFile()));
    EXPECT_EQ(ReadBytes(SaveFile()), save);

    // The server is back: the next tap goes through.
    StartServer();
    // No restart is needed here: confirming the popup brought the tap prompt back, and the same
    // tap now repeats the validation with the account file that was kept.
    Tap("TapToStart");
    EXPECT_TRUE(WaitForScene("MainScene"));
}

TEST_F(LoginTest, ACorruptAccountFileIsSetAsideAndThePlayerSignsInAgain) {
    // The file has to be in place before the splash starts, because the stored account is read
    // during the start. Its folder is created first, since opening a stream does not create
    // missing directories.
    std::filesystem::create_directories(AccountFile().parent_path());
    std::ofstream(AccountFile(), std::ios::binary) << "not an account";
    engine::LogCapture log;
    StartAtSplash();
    EXPECT_FALSE(GameData::Instance().IsLoggedIn);
    EXPECT_FALSE(std::filesystem::exists(AccountFile()));
    int setAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(AccountFile().parent_path())) {
        // Adds one for each file whose name begins with "user.dat". The account file was just
        // found to be gone, so the single match is the copy kept under a longer name.
        setAside += entry.path().filename().string().rfind("user.dat", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(setAside, 1) << "the unreadable file is kept aside";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "user.dat"));
    Tap("TapToStart");
    EXPECT_TRUE(StepUntil([this] { return Shown("NumberPanel"); }, "the login form"));
}

TEST_F(LoginTest, ThePasswordIsMaskedUntilShownAndBackKeepsTheNumber) {
    StartAtSplash();
    Tap("TapToStart");
    ASSERT_TRUE(StepUntil([this] { return Shown("NumberPanel"); }, "the number panel"));
    Type("numberField", "1000001");
    Tap("numberNext");
    Type("passwordField", "demo1234");
    // The mask has one asterisk per character, eight for "demo1234". The check reads the label
    // drawn inside the field, not the field's value.
    EXPECT_EQ(TextOf("passwordFieldText"), "********");
    Tap("passwordShow");
    EXPECT_EQ(TextOf("passwordFieldText"), "demo1234");
    EXPECT_EQ(TextOf("passwordShowLabel"), "Sembunyikan");
    Tap("passwordShow");
    EXPECT_EQ(TextOf("passwordFieldText"), "********");

    // Back to the number, which stays as typed.
    Tap("passwordBack");
    EXPECT_TRUE(Shown("NumberPanel"));
    EXPECT_FALSE(Shown("PasswordPanel"));
    // Going back by the button keeps the number, whereas a refused password returns to the same
    // panel with the number cleared.
    EXPECT_EQ(TextOf("numberField"), "1000001");
}

TEST(GenderFromServer, OnlyFMeansFemale) {
    // Both cases of the letter count as female; an unknown letter and an empty text fall back to
    // male rather than failing.
    for (const auto& [letter, gender] : std::vector<std::pair<std::string, std::string>>{
             {"f", "female"}, {"F", "female"}, {"M", "male"}, {"X", "male"}, {"", "male"}}) {
        EXPECT_EQ(GenderFromServer(letter), gender) << letter;
    }
}

}  // namespace
}  // namespace game::testing
