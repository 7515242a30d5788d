/*
 * Works on the store of a running server directly, without HTTP, through Read and Write units that
 * receive a Transaction. A unit that returns an error must leave no trace, even when many threads
 * write at once, and a unit that returns success must survive a restart. The other tests fix the
 * rules that the server builds on: single-use request ids, results taken from the latest
 * submissions, and one active event.
 */
#include <gtest/gtest.h>

#include <thread>

#include "TestSupport.h"

namespace gameserver::test {
namespace {

class StoreTest : public ServerFixture {
protected:
    // Asks for the server's store at each call, so it stays right after StopServer and StartServer
    // have replaced the server. A reference kept across the restart would dangle.
    store::Store& Records() { return server_->Store(); }
};

TEST_P(StoreTest, AFailingUnitOfWorkUndoesOnlyItselfWhenCommittedWithOthers) {
    constexpr int kWriters = 64;
    // Sized before the threads start, so each writes its own element and neither a lock nor a
    // reallocation comes into it.
    std::vector<Status> outcomes(kWriters);
    std::vector<std::thread> writers;
    for (int i = 0; i < kWriters; ++i) {
        // Takes i by value, because the loop goes on changing it while the thread runs.
        writers.emplace_back([&, i] {
            outcomes[i] = Records().Write([i](store::Transaction& transaction) -> Status {
                const std::string wemp = "w" + std::to_string(i);
                if (Status put = transaction.PutSave(store::SaveEntry{wemp, "text", 1}); !put) {
                    return put;
                }
                // Gives up after the save was put, so there is something to undo. Of the indices 0
                // to 63, the 22 multiples of 3 fail and the other 42 must keep their save.
                return i % 3 == 0 ? Status::Error("unit " + std::to_string(i) + " gives up")
                                  : Status();
            });
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    // The records survive a restart, which reopens the store and finds its schema current.
    StopServer();
    StartServer();
    ASSERT_TRUE(Records().Read([&](store::Transaction& transaction) -> Status {
        for (int i = 0; i < kWriters; ++i) {
            const bool failed = i % 3 == 0;
            EXPECT_EQ(outcomes[i].Ok(), !failed) << i;
            if (failed) {
                EXPECT_EQ(outcomes[i].Message(), "unit " + std::to_string(i) + " gives up");
            }
            auto save = transaction.FindSave("w" + std::to_string(i));
            EXPECT_TRUE(save);
            EXPECT_EQ(save.Value().has_value(), !failed) << i;
        }
        return {};
    }));
}

TEST_P(StoreTest, ARequestIdIsClaimedOnceUntilItIsForgotten) {
    // True when the id was free. An id already taken is not an error: the unit still succeeds, and
    // only the value inside its result is false.
    const auto claim = [&](const std::string& id, std::int64_t ticks) {
        bool claimed = false;
        EXPECT_TRUE(Records().Write([&](store::Transaction& transaction) -> Status {
            auto result = transaction.ClaimRequestId(id, ticks);
            claimed = result && result.Value();
            return result.ToStatus();
        }));
        return claimed;
    };
    EXPECT_TRUE(claim("20240105093015-00042-00007-00315", 100));
    EXPECT_FALSE(claim("20240105093015-00042-00007-00315", 100));
    EXPECT_TRUE(claim("20240105093016-00042-00007-00315", 200));
    // The limit 150 lies between the two claims: the id with 100 is forgotten and can be claimed
    // again, the one with 200 stays taken.
    ASSERT_TRUE(Records().Write(
        [](store::Transaction& transaction) { return transaction.ForgetRequestIdsBefore(150); }));
    EXPECT_TRUE(claim("20240105093015-00042-00007-00315", 100));
    EXPECT_FALSE(claim("20240105093016-00042-00007-00315", 200));
}

TEST_P(StoreTest, ResultsPairTheLatestScoresAndPlaySessionsPerEmployeeAndSession) {
    AddPlayers({"1000001", "1000002"}, "sandi-pemain");
    ASSERT_TRUE(Records().Write([](store::Transaction& transaction) -> Status {
        // Employee, event, session, points, device and submission time. The first two entries
        // share employee, event and session, so the one submitted at 20 replaces the one at 10 in
        // the results, while the history counts both.
        const std::vector<store::ScoreEntry> scores = {
            {"1000001", 3, 1, {1, 2, 3, 4, 5}, "d", 10},
            {"1000001", 3, 1, {6, 7, 8, 9, 10}, "d", 20},
            {"1000002", 3, 2, {5, 5, 5, 5, 5}, "d", 30},
        };
        for (const auto& score : scores) {
            if (Status added = transaction.AddScore(score); !added) {
                return added;
            }
        }
        if (Status added = transaction.AddPlaySession({"1000001", 3, 1, 100, 10, "d", 15});
            !added) {
            return added;
        }
        if (Status added = transaction.AddPlaySession({"1000001", 3, 1, 300, 30, "d", 25});
            !added) {
            return added;
        }
        return transaction.AddPlaySession({"1000001", 4, 1, 50, 50, "d", 40});
    }));
    std::vector<store::SessionResult> results;
    ASSERT_TRUE(Records().Read([&](store::Transaction& transaction) -> Status {
        auto rows = transaction.Results();
        if (rows) {
            results = rows.Value();
        }
        EXPECT_EQ(transaction.ScoreHistoryCount("1000001").Value(), 2);
        EXPECT_EQ(transaction.PlaySessionHistoryCount("1000001").Value(), 3);
        return rows.ToStatus();
    }));
    // Three rows: both employees in event 3, then 1000001 in event 4. Event comes before employee
    // in the order, or the last two would be swapped.
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].Wemp, "1000001");
    EXPECT_EQ(results[0].Name, "Player 1000001");
    EXPECT_EQ(results[0].Points, (store::CategoryPoints{6, 7, 8, 9, 10}));
    EXPECT_EQ(results[0].ScoreSubmittedAt, 20);
    EXPECT_EQ(results[0].DurationSeconds, 300);
    EXPECT_EQ(results[0].PlaySessionSubmittedAt, 25);
    EXPECT_EQ(results[1].Wemp, "1000002");
    EXPECT_EQ(results[1].SessionId, 2);
    // This employee has a score but no play session. The row must still appear with the duration
    // empty, and the row for event 4 shows the reverse case.
    EXPECT_FALSE(results[1].DurationSeconds.has_value());
    EXPECT_EQ(results[2].EventId, 4);
    EXPECT_FALSE(results[2].Points.has_value());
    EXPECT_EQ(results[2].AverageDurationSeconds, 50);
}

TEST_P(StoreTest, OneEventIsActiveAtATime) {
    std::vector<store::Event> events;
    ASSERT_TRUE(Records().Write([&](store::Transaction& transaction) -> Status {
        EXPECT_TRUE(transaction.AddEvent({1, "Batch 1", true, 0}).Value());
        EXPECT_TRUE(transaction.AddEvent({2, "Batch 2", false, 0}).Value());
        // An id that is already in use is reported as false, and the first entry keeps its name,
        // "Batch 2".
        EXPECT_FALSE(transaction.AddEvent({2, "Again", false, 0}).Value());
        EXPECT_TRUE(transaction.ActivateEvent(2).Value());
        // Activating an unknown event must not switch off the current one, so event 2 is still
        // expected to be active below.
        EXPECT_FALSE(transaction.ActivateEvent(9).Value());
        events = transaction.Events().Value();
        return {};
    }));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FALSE(events[0].Active);
    EXPECT_TRUE(events[1].Active);
    EXPECT_EQ(events[1].Name, "Batch 2");
}

DERMAGA_BOTH_STORES(StoreTest);

}  // namespace
}  // namespace gameserver::test
