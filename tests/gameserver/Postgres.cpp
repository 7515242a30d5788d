/*
 * Starts one PostgreSQL cluster per test process at the first request and hands out fresh
 * databases on it. Get looks for the binaries, makes a temporary folder, starts a watchdog shell,
 * and then runs initdb and pg_ctl. The watchdog comes before initdb so that a failure or crash in
 * the later steps is cleaned up too. It waits on a pipe whose write end this process holds, so
 * closing that end, on purpose or by dying, triggers the cleanup.
 */
#include "Postgres.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <pqxx/pqxx>
#include <random>
#include <vector>

#include "Process.h"

extern char** environ;

namespace gameserver::test {
namespace {

// Searched in this order, so 15 wins when several are installed.
const char* const kBinaries[] = {"/usr/lib/postgresql/15/bin", "/usr/lib/postgresql/16/bin",
                                 "/usr/lib/postgresql/14/bin"};

std::string FindBinaries() {
    for (const char* folder : kBinaries) {
        if (std::filesystem::exists(std::filesystem::path(folder) / "initdb")) {
            return folder;
        }
    }
    return {};
}

// PostgreSQL refuses to run as root: root runs it as the postgres user.
std::vector<std::string> AsPostgres(std::vector<std::string> command) {
    if (::geteuid() != 0) {
        return command;
    }
    // The "--" keeps runuser from reading the command's own options, such as -D, as its own.
    command.insert(command.begin(), {"runuser", "-u", "postgres", "--"});
    return command;
}

}  // namespace

// The outcome of the first call is final: later calls return the same cluster, or null with the
// same reason, without trying again.
PostgresCluster* PostgresCluster::Get(std::string& whyNot) {
    static std::unique_ptr<PostgresCluster> cluster;
    static std::string failure;
    static bool tried = false;
    if (tried) {
        whyNot = failure;
        return cluster.get();
    }
    tried = true;
    const std::string binaries = FindBinaries();
    if (binaries.empty()) {
        failure = "no PostgreSQL server binaries (initdb) in /usr/lib/postgresql/*/bin";
        whyNot = failure;
        return nullptr;
    }
    passwd* postgres = ::getpwnam("postgres");
    if (::geteuid() == 0 && postgres == nullptr) {
        failure = "running as root and there is no postgres user to run PostgreSQL as";
        whyNot = failure;
        return nullptr;
    }
    // A writable array, because mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/dermaga-pg-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        failure = "cannot create a temporary folder";
        whyNot = failure;
        return nullptr;
    }
    // From here on an early return destroys this object, and its destructor has the watchdog
    // remove what was made so far.
    std::unique_ptr<PostgresCluster> started(new PostgresCluster());
    started->folder_ = pattern;
    ::chmod(pattern, 0755);
    // mkdtemp made the folder as root; the postgres user must own it to create the data folder
    // inside.
    if (::geteuid() == 0) {
        static_cast<void>(::chown(pattern, postgres->pw_uid, postgres->pw_gid));
    }
    std::random_device seed;
    // Gives 20000 to 59999. TCP is switched off below, so the port just names the socket file.
    started->port_ = 20000 + static_cast<int>(seed() % 40000);
    const std::string data = started->folder_ + "/data";

    // Stops and deletes the cluster once this process's end closes the pipe.
    int pipe[2];
    // Close-on-exec matters: a child that inherited the write end, such as the PostgreSQL server,
    // would keep the pipe open and the watchdog would never wake.
    if (::pipe2(pipe, O_CLOEXEC) == 0) {
        // "watchdog" becomes $0 and the folder $1; after the shift, "$@" is the pg_ctl stop
        // command. cat blocks until the pipe closes, and the folder is deleted even if the stop
        // fails.
        std::vector<std::string> argv = {
            "/bin/sh", "-c",
            "folder=$1; shift; cat >/dev/null; \"$@\" >/dev/null 2>&1; rm -rf \"$folder\"",
            "watchdog", started->folder_};
        for (const std::string& part :
             AsPostgres({binaries + "/pg_ctl", "-D", data, "-m", "immediate", "-w", "stop"})) {
            argv.push_back(part);
        }
        std::vector<char*> args;
        for (std::string& part : argv) {
            args.push_back(part.data());
        }
        args.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe[0], 0);
        pid_t pid = -1;
        if (posix_spawn(&pid, "/bin/sh", &actions, nullptr, args.data(), environ) == 0) {
            started->watchdog_ = pipe[1];
            started->watchdogPid_ = pid;
        } else {
            ::close(pipe[1]);
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[0]);
    }

    ProcessResult init =
        RunProcess(AsPostgres({binaries + "/initdb", "-D", data, "-A", "trust", "-U", "postgres",
                               "--no-sync", "-E", "UTF8", "--locale=C"}));
    if (init.ExitCode != 0) {
        failure = "initdb failed: " + init.Err;
        whyNot = failure;
        return nullptr;
    }
    const std::string options = "-p " + std::to_string(started->port_) + " -k " + started->folder_ +
                                " -c listen_addresses=''";
    // -w waits until the server is up, so connections can be made as soon as Get returns.
    ProcessResult start = RunProcess(AsPostgres({binaries + "/pg_ctl", "-D", data, "-o", options,
                                                 "-w", "-l", started->folder_ + "/log", "start"}));
    if (start.ExitCode != 0) {
        failure = "pg_ctl start failed: " + start.Err + start.Out;
        whyNot = failure;
        return nullptr;
    }
    cluster = std::move(started);
    return cluster.get();
}

PostgresCluster::~PostgresCluster() {
    if (watchdog_ >= 0) {
        ::close(watchdog_);
        // Let the watchdog finish, so that no cluster outlives the tests.
        ::waitpid(watchdogPid_, nullptr, 0);
    }
}

// libpq takes a host that starts with a slash as the folder of a Unix socket.
std::string PostgresCluster::Connection(const std::string& database) const {
    return "host=" + folder_ + " port=" + std::to_string(port_) +
           " user=postgres dbname=" + database;
}

// Names count up: test1, test2. CREATE DATABASE cannot run inside a transaction block, hence the
// nontransaction.
std::string PostgresCluster::NewDatabase() {
    const std::string name = "test" + std::to_string(++databases_);
    pqxx::connection admin(Connection("postgres"));
    pqxx::nontransaction create(admin);
    create.exec("CREATE DATABASE " + name);
    return Connection(name);
}

}  // namespace gameserver::test
