/*
 * Checks the rules by which the model records combine and report themselves. CopyFrom merges
 * another session record into this one, and its MergeType settles for each field whether the own
 * or the other value stays. What counts as unset is the same throughout: a zero user id, a missing
 * or empty text and a default DateTime. The remaining tests cover the values a new model starts
 * with and a response whose success flag is derived from its error code.
 */
#include <gtest/gtest.h>

#include "protocol/BasicResponse.h"
#include "protocol/JsonUtility.h"
#include "protocol/Models.h"

namespace protocol {
namespace {

using MergeType = UserSessionModel::MergeType;

// Leaving out the date gives a default DateTime, which CopyFrom treats as not set.
UserSessionModel Session(std::int64_t userId, std::optional<std::string> email,
                         DateTime expired = {}) {
    UserSessionModel model;
    model.UserId = userId;
    model.Email = std::move(email);
    model.ExpiredDt = expired;
    return model;
}

TEST(CopyFrom, EachMergeTypeDecidesWhichSideWins) {
    const DateTime mine = DateTime::FromParts(2024, 1, 1, 0, 0, 0);
    const DateTime theirs = DateTime::FromParts(2025, 1, 1, 0, 0, 0);
    // The last three members are the expected state of self after the merge. In the first row the
    // own id 5 stays, while the empty email counts as lacking and is filled with "mail1".
    const struct {
        MergeType type;
        UserSessionModel self;
        UserSessionModel other;
        std::int64_t userId;
        std::optional<std::string> email;
        DateTime expired;
    } cases[] = {
        // MERGE fills only what this record lacks.
        {MergeType::MERGE, Session(5, ""), Session(9, "mail1"), 5, "mail1", {}},
        {MergeType::MERGE, Session(0, "a", mine), Session(9, "b", theirs), 9, "a", mine},
        // OVERRIDE_IF_EXIST takes what the other record has set.
        {MergeType::OVERRIDE_IF_EXIST, Session(5, "a", mine), Session(0, std::nullopt), 5, "a",
         mine},
        {MergeType::OVERRIDE_IF_EXIST, Session(5, "a", mine), Session(9, "b", theirs), 9, "b",
         theirs},
        // OVERRIDE_ALL takes everything, set or not.
        {MergeType::OVERRIDE_ALL,
         Session(5, "a", mine),
         Session(0, std::nullopt),
         0,
         std::nullopt,
         {}},
        // A value outside the enumeration changes nothing.
        {static_cast<MergeType>(7), Session(5, "a", mine), Session(9, "b", theirs), 5, "a", mine},
    };
    for (const auto& c : cases) {
        // The table is const and CopyFrom changes its object, so each case works on a copy.
        UserSessionModel self = c.self;
        self.CopyFrom(c.other, c.type);
        EXPECT_EQ(self.UserId, c.userId) << static_cast<int>(c.type);
        EXPECT_EQ(self.Email, c.email) << static_cast<int>(c.type);
        EXPECT_EQ(self.ExpiredDt, c.expired) << static_cast<int>(c.type);
    }
}

TEST(CopyFrom, DefaultKeepsOwnValuesWhereTheOtherIsUnset) {
    const DateTime mine = DateTime::FromParts(2024, 1, 1, 0, 0, 0);
    UserSessionModel self = Session(5, "a", mine);
    UserSessionModel other = Session(0, "b");
    other.SessionId = "s2";
    // Without a type the call acts as OVERRIDE_IF_EXIST: the unset id and date of the other record
    // leave 5 and the own date in place, but "b" replaces "a". MERGE would have kept "a".
    self.CopyFrom(other);
    EXPECT_EQ(self.ExpiredDt, mine);
    EXPECT_EQ(self.UserId, 5);
    EXPECT_EQ(self.Email, "b");
    EXPECT_EQ(self.SessionId, "s2");
}

TEST(CopyFrom, CopiesTheSessionFieldsButNeverIdDatesOrFbId) {
    UserSessionModel self;
    UserSessionModel other;
    other.Id = 77;
    other.CreateDate = DateTime::FromParts(2000, 1, 1, 0, 0, 0);
    other.UpdateDate = other.CreateDate;
    other.FbId = "fb";
    other.Password = "p";
    other.SessionId = "s";
    other.GameId = "g";
    other.DeviceId = "d";
    other.GoogleId = "go";
    // The dates are set from the clock at construction and have no fixed expected value, so the
    // state before the merge is kept for comparison.
    const UserSessionModel before = self;
    // OVERRIDE_ALL takes even unset values, so a field that stays unchanged here is one CopyFrom
    // does not handle at all.
    self.CopyFrom(other, MergeType::OVERRIDE_ALL);
    EXPECT_EQ(self.Id, -1);
    EXPECT_EQ(self.CreateDate, before.CreateDate);
    EXPECT_EQ(self.UpdateDate, before.UpdateDate);
    EXPECT_FALSE(self.FbId);
    EXPECT_EQ(self.Password, "p");
    EXPECT_EQ(self.SessionId, "s");
    EXPECT_EQ(self.GameId, "g");
    EXPECT_EQ(self.DeviceId, "d");
    EXPECT_EQ(self.GoogleId, "go");
}

TEST(BaseModel, StartsUnstoredAndDatedNow) {
    const DateTime before = DateTime::Now();
    const DeviceRequestModel model;
    const DateTime after = DateTime::Now();
    EXPECT_EQ(model.Id, -1);
    // Equality holds only if both dates come from a single reading of the clock; two readings
    // could differ.
    EXPECT_EQ(model.CreateDate, model.UpdateDate);
    EXPECT_LE(before, model.CreateDate);
    EXPECT_GE(after, model.CreateDate);
}

TEST(ServerResponseMessage, IsSuccessFollowsTheErrorCode) {
    EXPECT_TRUE(ServerResponseMessage().IsSuccess());
    EXPECT_FALSE(ServerResponseMessage(1002).IsSuccess());
    // The flag passed to the constructor does not count: with code 5 the response is a failure
    // despite true. Changing ErrorCode afterwards changes the answer too, so it is worked out on
    // each call and not stored.
    ServerResponseMessage response(true, 5);
    EXPECT_FALSE(response.IsSuccess());
    response.ErrorCode = 0;
    EXPECT_TRUE(response.IsSuccess());
    EXPECT_EQ(JsonUtility::Encode(ServerResponseMessage(5)).Value(),
              R"({"IsSuccess":false,"ErrorCode":5})");
    // A flag that contradicts the code in received JSON is overruled as well; the code 5 decides.
    EXPECT_FALSE(JsonUtility::Decode<ServerResponseMessage>(R"({"IsSuccess":true,"ErrorCode":5})")
                     ->IsSuccess());
}

}  // namespace
}  // namespace protocol
