/*
 * Sends the writes of all threads through one writer thread and serves reads from a pool of reader
 * connections. Write queues a Job and sleeps; WriterLoop takes a batch, Commit runs it as one
 * transaction with a savepoint for each unit, and the callers wake once the outcome of the commit
 * is known. Read borrows a connection and runs the work in a transaction of its own. QueueMutex
 * guards Queue and Stopping, ReadersMutex guards the reader pool, and Writer belongs to the writer
 * thread once that has started.
 */
#include "gameserver/sqlite/SqliteStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

#include "Connection.h"

namespace gameserver::sqlite {
namespace {

// The store holds password hashes and device ids: only the server's user may read it, whatever
// the umask. SQLite gives its -wal and -shm files the mode of the main file; ones left by an
// older server are made private too.
Status MakePrivate(const std::filesystem::path& path) {
    // The mode given to open counts only for a new file and is cut by the umask, so fchmod sets it
    // for old and new files alike.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || ::fchmod(fd, 0600) != 0) {
        // Saved before close, which may change errno.
        const std::string problem = std::strerror(errno);
        if (fd >= 0) {
            ::close(fd);
        }
        return Status::Error("cannot make " + path.string() + " private: " + problem);
    }
    ::close(fd);
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string companion = path.string() + suffix;
        // A missing companion is normal, for instance with a new store.
        if (::chmod(companion.c_str(), 0600) != 0 && errno != ENOENT) {
            return Status::Error("cannot make " + companion + " private: " + std::strerror(errno));
        }
    }
    return {};
}

// A queued unit of work; it lives on the stack of the thread waiting in Write.
struct Job {
    const store::Work* Work = nullptr;
    // Written by the writer thread and read by the waiting one only after Done is acquired, which
    // makes the value visible without a lock.
    Status Outcome;
    std::binary_semaphore Done{0};
};

}  // namespace

struct SqliteStore::Impl {
    SqliteSettings Settings;
    std::unique_ptr<Connection> Writer;

    std::mutex QueueMutex;
    std::condition_variable QueueWake;
    // Not owned: each pointer leads to a Job on the stack of a thread blocked in Write.
    std::deque<Job*> Queue;
    bool Stopping = false;
    std::thread WriterThread;

    std::mutex ReadersMutex;
    std::condition_variable ReaderFreed;
    std::vector<std::unique_ptr<Connection>> IdleReaders;
    // Readers that are idle, lent out or being opened, at most Settings.Readers.
    int OpenReaders = 0;

    void WriterLoop();
    void Commit(std::vector<Job*>& batch);
    Result<std::unique_ptr<Connection>> TakeReader();
    void ReturnReader(std::unique_ptr<Connection> reader);
};

void SqliteStore::Impl::WriterLoop() {
    std::vector<Job*> batch;
    for (;;) {
        {
            std::unique_lock lock(QueueMutex);
            QueueWake.wait(lock, [this] { return Stopping || !Queue.empty(); });
            // Stopping alone does not end the loop: units already queued are still committed, so
            // no caller is left waiting.
            if (Queue.empty()) {
                return;
            }
            // With 600 jobs waiting and MaxBatch at 512, this round takes 512 and the next 88.
            // Units that arrive during a commit form the next batch.
            while (!Queue.empty() && batch.size() < static_cast<std::size_t>(Settings.MaxBatch)) {
                batch.push_back(Queue.front());
                Queue.pop_front();
            }
        }
        Commit(batch);
        for (Job* job : batch) {
            // Once released, Write may return and its Job is gone, so the pointer must not be used
            // after this.
            job->Done.release();
        }
        batch.clear();
    }
}

void SqliteStore::Impl::Commit(std::vector<Job*>& batch) {
    // IMMEDIATE takes the write lock now, so waiting for another process happens here and not in
    // the middle of a unit.
    if (Status begun = Writer->Exec("BEGIN IMMEDIATE"); !begun) {
        for (Job* job : batch) {
            job->Outcome = begun;
        }
        return;
    }
    store::Transaction transaction(*Writer);
    bool aborted = false;
    for (Job* job : batch) {
        if (aborted) {
            job->Outcome = Status::Error("the store transaction was aborted");
            continue;
        }
        // If the second of three units fails, only its own changes are undone; the first and third
        // are still committed.
        job->Outcome = Writer->Exec("SAVEPOINT unit");
        if (job->Outcome) {
            job->Outcome = (*job->Work)(transaction);
            if (!job->Outcome) {
                // This undoes the unit but leaves the savepoint in place; the RELEASE below
                // removes it, so the next unit can use the name again.
                static_cast<void>(Writer->Exec("ROLLBACK TO unit"));
            }
            static_cast<void>(Writer->Exec("RELEASE unit"));
        }
        // Some errors (a full disk, an I/O error) end the whole transaction: then nothing of
        // this batch is kept, including the units that already succeeded.
        aborted = !Writer->InTransaction();
    }
    Status committed =
        aborted ? Status::Error("the store transaction was aborted") : Writer->Exec("COMMIT");
    if (!committed) {
        // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail.
        if (Writer->InTransaction()) {
            static_cast<void>(Writer->Exec("ROLLBACK"));
        }
        for (Job* job : batch) {
            // Units that had failed by themselves keep their own reason; only apparent successes
            // are turned into errors.
            if (job->Outcome) {
                job->Outcome = committed;
            }
        }
    }
}

Result<std::unique_ptr<Connection>> SqliteStore::Impl::TakeReader() {
    std::unique_lock lock(ReadersMutex);
    ReaderFreed.wait(lock,
                     [this] { return !IdleReaders.empty() || OpenReaders < Settings.Readers; });
    if (!IdleReaders.empty()) {
        auto reader = std::move(IdleReaders.back());
        IdleReaders.pop_back();
        return reader;
    }
    // Counted before unlocking, so that threads opening files at the same time cannot exceed the
    // limit. A failed open takes the count back and wakes a waiter.
    ++OpenReaders;
    lock.unlock();
    Result<std::unique_ptr<Connection>> opened = Connection::Open(Settings.Path, true);
    if (!opened) {
        lock.lock();
        --OpenReaders;
        ReaderFreed.notify_one();
    }
    return opened;
}

void SqliteStore::Impl::ReturnReader(std::unique_ptr<Connection> reader) {
    {
        std::lock_guard lock(ReadersMutex);
        IdleReaders.push_back(std::move(reader));
    }
    ReaderFreed.notify_one();
}

SqliteStore::SqliteStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Result<std::unique_ptr<SqliteStore>> SqliteStore::Open(const SqliteSettings& settings) {
    if (settings.Readers < 1 || settings.Readers > 64) {
        return Status::Error("the SQLite store needs 1 to 64 readers");
    }
    if (settings.MaxBatch < 1 || settings.MaxBatch > 4096) {
        return Status::Error("the SQLite store needs a batch of 1 to 4096 units");
    }
    auto impl = std::make_unique<Impl>();
    impl->Settings = settings;
    if (Status made = MakePrivate(settings.Path); !made) {
        return made;
    }
    Result<std::unique_ptr<Connection>> writer = Connection::Open(settings.Path, false);
    if (!writer) {
        return writer.ToStatus();
    }
    impl->Writer = std::move(writer.Value());
    // Takes the write lock before the schema is looked at, so two processes starting together
    // migrate one after the other.
    if (Status begun = impl->Writer->Exec("BEGIN IMMEDIATE"); !begun) {
        return begun;
    }
    if (Status migrated = store::Migrate(*impl->Writer); !migrated) {
        static_cast<void>(impl->Writer->Exec("ROLLBACK"));
        return Status::Error("cannot update the schema of " + settings.Path.string() + ": " +
                             migrated.Message());
    }
    if (Status committed = impl->Writer->Exec("COMMIT"); !committed) {
        return committed;
    }
    // Started last: on the earlier returns Impl is destroyed, and destroying a running std::thread
    // ends the program. The raw pointer stays valid because moving the unique_ptr does not move
    // the Impl.
    impl->WriterThread = std::thread([raw = impl.get()] { raw->WriterLoop(); });
    return std::unique_ptr<SqliteStore>(new SqliteStore(std::move(impl)));
}

SqliteStore::~SqliteStore() {
    {
        std::lock_guard lock(impl_->QueueMutex);
        impl_->Stopping = true;
    }
    impl_->QueueWake.notify_one();
    // Returns once the queue is drained, and only then are the queue and the connections
    // destroyed.
    impl_->WriterThread.join();
}

Status SqliteStore::Write(const store::Work& work) {
    Job job;
    job.Work = &work;
    {
        std::lock_guard lock(impl_->QueueMutex);
        // Checked under the same lock as the push; otherwise the writer could exit in between and
        // this thread would wait forever.
        if (impl_->Stopping) {
            return Status::Error("the store is closing");
        }
        impl_->Queue.push_back(&job);
    }
    impl_->QueueWake.notify_one();
    job.Done.acquire();
    return job.Outcome;
}

Status SqliteStore::Read(const store::Work& work) {
    Result<std::unique_ptr<Connection>> reader = impl_->TakeReader();
    if (!reader) {
        return reader.ToStatus();
    }
    Connection& connection = *reader.Value();
    // A plain BEGIN takes its snapshot at the first read. Later statements of this work see that
    // same state even while the writer commits.
    Status outcome = connection.Exec("BEGIN");
    if (outcome) {
        store::Transaction transaction(connection);
        outcome = work(transaction);
        // A read changes nothing, so its end only releases the snapshot.
        static_cast<void>(connection.Exec("ROLLBACK"));
    }
    // Reached after a failed BEGIN too, so the reader is not lost to the pool.
    impl_->ReturnReader(std::move(reader.Value()));
    return outcome;
}

}  // namespace gameserver::sqlite
