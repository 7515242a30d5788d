#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "TestSupport.h"

namespace gameserver::test {
namespace {

class LoginTest : public ServerFixture {
protected:
    void Configure(ServerConfig& config) override {
        config.Limits.FailuresPerAccount = 3;
        config.Limits.FailuresPerAddress = 8;
    }
};

TEST_P(LoginTest, EveryFailedLoginGetsTheSameAnswer) {
    AddAccounts({Account("1111111", "benar-sekali"), Account("2222222", "benar-sekali")});
    GameClient game = Client("device-a");
    const auto bodyOf = [&](const std::string& wemp, const std::string& password) {
        return game.Post(ServerApiUrl::Login, game.Seal(game.LoginMessage(wemp, password))).Body;
    };
    const std::string wrongPassword = bodyOf("1111111", "salah-sekali");
    const std::string unknownAccount = bodyOf("7777777", "benar-sekali");
    EXPECT_NE(wrongPassword.find(R"("Code":"3002")"), std::string::npos) << wrongPassword;
    EXPECT_EQ(unknownAccount, wrongPassword);
    // Locked by failures: even the right password gets the same answer.
    bodyOf("2222222", "salah");
    bodyOf("2222222", "salah");
    bodyOf("2222222", "salah");
    EXPECT_EQ(bodyOf("2222222", "benar-sekali"), wrongPassword);
    EXPECT_FALSE(game.Validate("2222222").IsDeviceValid);
}

TEST_P(LoginTest, RepeatedFailuresLockTheAccountButNotOthers) {
    AddAccounts({Account("1111111", "benar-sekali"), Account("2222222", "benar-sekali")});
    GameClient attacker = Client("device-x");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ErrorCode(attacker.Login("1111111", "tebakan-" + std::to_string(i))), "3002");
    }
    EXPECT_EQ(ErrorCode(Client("device-a").Login("1111111", "benar-sekali")), "3002");
    EXPECT_EQ(ErrorCode(Client("device-b").Login("2222222", "benar-sekali")), "");
}

TEST_P(LoginTest, ASuccessfulLoginClearsTheAccountsFailures) {
    AddAccounts({Account("1111111", "benar-sekali")});
    GameClient game = Client("device-a");
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(ErrorCode(game.Login("1111111", "salah")), "3002");
        EXPECT_EQ(ErrorCode(game.Login("1111111", "salah")), "3002");
        EXPECT_EQ(ErrorCode(game.Login("1111111", "benar-sekali")), "") << "round " << round;
    }
}

TEST_P(LoginTest, RepeatedFailuresFromOneAddressLockItOut) {
    std::vector<NewAccount> accounts;
    for (int i = 0; i < 5; ++i) {
        accounts.push_back(Account("300000" + std::to_string(i), "benar-sekali"));
    }
    AddAccounts(accounts);
    GameClient game = Client("device-a");
    // Two failures per account stay under the account limit, but not under the address's.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ErrorCode(game.Login("300000" + std::to_string(i), "salah-1")), "3002");
        EXPECT_EQ(ErrorCode(game.Login("300000" + std::to_string(i), "salah-2")), "3002");
    }
    EXPECT_EQ(ErrorCode(game.Login("3000004", "benar-sekali")), "3002");
    EXPECT_NE(LogText().find("too many failures"), std::string::npos);
}

TEST_P(LoginTest, TheEmployeeNumberIsComparedAsTyped) {
    AddAccounts({Account("1234567", "benar-sekali")});
    GameClient game = Client("device-a");
    EXPECT_EQ(ErrorCode(game.Login(" 1234567", "benar-sekali")), "3002");
    EXPECT_EQ(ErrorCode(game.Login("1234567", "Benar-sekali")), "3002");
    EXPECT_EQ(ErrorCode(game.Login("1234567", "benar-sekali")), "");
}

// Guesses sent all at once are counted before any is verified: no more of them reach the
// password check than the limit lets through one by one.
TEST_P(LoginTest, SimultaneousGuessesAreCountedBeforeTheyAreVerified) {
    AddAccounts({Account("1111111", "benar-sekali")});
    constexpr int kGuesses = 32;
    std::vector<std::string> answers(kGuesses);
    std::vector<std::thread> guessers;
    for (int i = 0; i < kGuesses; ++i) {
        guessers.emplace_back([&, i] {
            GameClient game = Client("device-" + std::to_string(i));
            answers[i] = ErrorCode(game.Login("1111111", "tebakan-" + std::to_string(i)));
        });
    }
    for (std::thread& guesser : guessers) {
        guesser.join();
    }
    for (const std::string& code : answers) {
        EXPECT_EQ(code, "3002");
    }
    std::istringstream log(LogText());
    int verified = 0;
    for (std::string line; std::getline(log, line);) {
        verified += line.find("failed login for 1111111") != std::string::npos &&
                    line.find("too many failures") == std::string::npos;
    }
    EXPECT_EQ(verified, 3);
    EXPECT_EQ(ErrorCode(Client("device-a").Login("1111111", "benar-sekali")), "3002");
}

// Once an address is over its limit, its logins cost no password hashing at all: each is
// refused as "too many failures", the log line of a refusal made before the password is looked
// at, even with the right password.
TEST_P(LoginTest, ALockedAddressIsRefusedWithoutHashing) {
    AddAccounts({Account("1111111", "benar-sekali")});
    GameClient game = Client("device-a");
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(ErrorCode(game.Login("900000" + std::to_string(i), "salah")), "3002");
    }
    constexpr int kRefused = 20;
    for (int i = 0; i < kRefused; ++i) {
        EXPECT_EQ(ErrorCode(game.Login("1111111", "benar-sekali")), "3002");
    }
    std::istringstream log(LogText());
    int refusedUnhashed = 0;
    int verified = 0;
    for (std::string line; std::getline(log, line);) {
        if (line.find("failed login for 1111111") == std::string::npos) {
            continue;
        }
        const bool locked = line.find("(too many failures)") != std::string::npos;
        refusedUnhashed += locked;
        verified += !locked;
    }
    EXPECT_EQ(refusedUnhashed, kRefused);
    EXPECT_EQ(verified, 0);
}

// Asking whether a device is bound is a guess at the credential saves are accepted on: wrong
// guesses count against the address as wrong passwords do, and a locked address learns nothing.
TEST_P(LoginTest, DeviceChecksShareTheAddressLimit) {
    AddAccounts({Account("1111111", "benar-sekali")});
    GameClient player = Client("device-a");
    ASSERT_EQ(ErrorCode(player.Login("1111111", "benar-sekali")), "");
    EXPECT_TRUE(player.Validate("1111111").IsDeviceValid);
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(Client("device-guess-" + std::to_string(i)).Validate("1111111").IsDeviceValid);
    }
    EXPECT_FALSE(player.Validate("1111111").IsDeviceValid);
    EXPECT_EQ(ErrorCode(Client("device-b").Login("1111111", "benar-sekali")), "3002");
}

DERMAGA_BOTH_STORES(LoginTest);

}  // namespace
}  // namespace gameserver::test
