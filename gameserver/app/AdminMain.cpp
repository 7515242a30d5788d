// dermaga-admin: sets up and runs a game server's records: configuration, accounts, events,
// device bindings, saves and the results export.

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <optional>

#include "common/ReadFile.h"
#include "gameserver/Accounts.h"
#include "gameserver/AtomicFile.h"
#include "gameserver/Demo.h"
#include "gameserver/Export.h"
#include "gameserver/Server.h"
#include "gameserver/backends/Backends.h"

namespace {

using gameserver::Result;
using gameserver::ServerConfig;
using gameserver::Status;
namespace store = gameserver::store;

// Whole seconds since the Unix epoch, with the fraction cut off; new events and the HTML export
// are stamped with it.
std::int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The configuration and its store, opened for one command.
struct Opened {
    // Kept beside the store because account commands also need its password hashing cost.
    ServerConfig Config;
    std::unique_ptr<store::Store> Records;
};

// Loads the configuration first, because it names the store to open. The first step that fails
// supplies the returned status, so a caller gets both parts or neither. The store lives as long as
// the returned object, which means until the command returns.
Result<Opened> Open(const std::string& configFile) {
    Result<ServerConfig> config = gameserver::LoadServerConfig(configFile);
    if (!config) {
        return config.ToStatus();
    }
    Result<std::unique_ptr<store::Store>> records = gameserver::OpenStore(config.Value());
    if (!records) {
        return records.ToStatus();
    }
    return Opened{std::move(config.Value()), std::move(records.Value())};
}

// Filled by both init and demo. The demo command offers options for only the file, the port and
// the data folder, so there the other fields keep the defaults below.
struct InitOptions {
    std::string ConfigFile;
    std::string DataDir;
    std::string Host = "127.0.0.1";
    int Port = 14000;
    std::string Postgres;
    bool Force = false;
};

// Checks for an existing file, makes the folders, generates the keys, applies the options and only
// then saves. With printClient false, as Demo calls it, nothing goes to standard output.
Status Init(const InitOptions& options, bool printClient) {
    // Comes before any folder or key is made, so a refused run leaves the disk as it was.
    if (std::filesystem::exists(options.ConfigFile) && !options.Force) {
        return Status::Error(options.ConfigFile +
                             " exists; --force replaces it and its keys, which signs every "
                             "client out of this server");
    }
    // Made absolute because a bare file name has an empty parent path: run in /srv, "server.toml"
    // becomes /srv/server.toml, whose parent /srv can serve as a folder.
    const std::filesystem::path file = std::filesystem::absolute(options.ConfigFile);
    // Without --data-dir this is the configuration's own folder, and the loop below then visits
    // the same folder twice.
    const std::filesystem::path dataDir =
        options.DataDir.empty() ? file.parent_path() : std::filesystem::absolute(options.DataDir);
    // The data folder holds the store with the password hashes.
    for (const std::filesystem::path& folder : {file.parent_path(), dataDir}) {
        // An existing folder of this user is made private too, so a --config path inside a shared
        // folder closes that folder to others.
        if (Status created = gameserver::CreatePrivateFolder(folder); !created) {
            return created;
        }
    }
    Result<ServerConfig> config = gameserver::NewServerConfig(dataDir);
    if (!config) {
        return config.ToStatus();
    }
    config->Host = options.Host;
    config->Port = options.Port;
    // OpenStore picks PostgreSQL whenever this URL is not empty. The SQLite path is cleared so
    // that the saved file names just one store.
    if (!options.Postgres.empty()) {
        config->Store.Postgres = options.Postgres;
        config->Store.Sqlite.clear();
    }
    // Saved before the client configuration is printed, so keys are never handed out for a server
    // file that failed to be written.
    if (Status saved = gameserver::SaveServerConfig(config.Value(), file); !saved) {
        return saved;
    }
    // Goes to standard error because standard output carries the client configuration, which can
    // then be redirected straight into a file.
    std::fprintf(stderr, "wrote %s (mode 0600)\n", file.c_str());
    if (printClient) {
        std::cout << gameserver::ClientConfigText(
            config.Value(),
            gameserver::ServerUrl(config.Value(), static_cast<std::uint16_t>(config->Port)));
    }
    return {};
}

// Writes CSV rows only for accounts whose password was generated, and the header only before the
// first such row. Three accounts of which one had no password give two lines; if all had one,
// nothing is printed. Call it only after AddAccounts succeeded: the store keeps hashes, so a
// generated password cannot be looked up later.
void PrintCreated(const std::vector<gameserver::CreatedAccount>& created) {
    bool header = false;
    for (const auto& account : created) {
        if (account.GeneratedPassword) {
            if (!header) {
                std::cout << "wemp,generated_password\n";
                header = true;
            }
            std::cout << account.Wemp << "," << *account.GeneratedPassword << "\n";
        }
    }
}

// Collects the rows, narrows them to one event if asked, renders them and then prints or writes
// the text. An empty output means standard output.
Status ExportResults(const std::string& configFile, const std::string& format,
                     const std::string& output, std::optional<std::int64_t> event) {
    Result<Opened> opened = Open(configFile);
    if (!opened) {
        return opened.ToStatus();
    }
    std::vector<store::SessionResult> results;
    std::vector<store::Event> events;
    // Results and events are read in one transaction and moved out, so rendering and file writing
    // happen after it has ended and do not hold it open.
    Status read = opened->Records->Read([&](store::Transaction& transaction) -> Status {
        auto rows = transaction.Results();
        auto known = transaction.Events();
        // Reports the failure of the results query first; the events query's error is returned
        // only when the results were read.
        if (!rows || !known) {
            return rows ? known.ToStatus() : rows.ToStatus();
        }
        results = std::move(rows.Value());
        events = std::move(known.Value());
        return {};
    });
    if (!read) {
        return read;
    }
    // Filters after reading, so an event id without results gives an export with no rows, not an
    // error. With rows of events 1, 3 and 3, --event 3 keeps two. The list of events itself is
    // passed on whole.
    if (event) {
        std::erase_if(results,
                      [&](const store::SessionResult& row) { return row.EventId != *event; });
    }
    // Anything but "csv" renders HTML here; the check on --format limits the choice to these two.
    const std::string text = format == "csv" ? gameserver::ResultsCsv(results, events)
                                             : gameserver::ResultsHtml(results, events, UnixNow());
    if (output.empty()) {
        std::cout << text;
        return {};
    }
    // Names, branches and scores of employees: private, like the configuration.
    using std::filesystem::perms;
    // The file gets mode 0600, and a crash during the write does not leave a half-written export
    // behind.
    Status written =
        gameserver::WriteFileAtomic(output, text, perms::owner_read | perms::owner_write);
    if (written) {
        std::fprintf(stderr, "wrote %zu result rows to %s\n", results.size(), output.c_str());
    }
    return written;
}

// Creates a configuration only when the file is missing, then continues from the file on disk, so
// first and later runs take the same path. For an existing configuration the port and data folder
// options have no effect.
Status Demo(const InitOptions& options) {
    if (!std::filesystem::exists(options.ConfigFile)) {
        if (Status created = Init(options, false); !created) {
            return created;
        }
    }
    Result<Opened> opened = Open(options.ConfigFile);
    if (!opened) {
        return opened.ToStatus();
    }
    // Can run on each call because SetUpDemo changes nothing the second time. The demo password is
    // hashed at the cost set in the configuration.
    if (Status ready = gameserver::SetUpDemo(*opened->Records, opened->Config.Passwords); !ready) {
        return ready;
    }
    std::cout << "demo account: employee number " << gameserver::kDemoWemp << ", password "
              << gameserver::kDemoPassword << "\n";
    return {};
}

}  // namespace

// Declares the commands, binding their options to the local variables here. Parsing fills those
// variables and then runs the chosen command's callback, which reads them by reference, so they
// must stay in scope until parsing is over.
int main(int argc, char** argv) {
    CLI::App app{
        "Sets up a Dermaga game server: configuration, accounts, events, device "
        "bindings, saves and results."};
    // Exactly one command per run, which is what lets several commands share one option variable.
    app.require_subcommand(1);
    int exitCode = 0;
    // Runs a command and turns its error into a message and exit code 1.
    auto run = [&exitCode](std::function<Status()> command) {
        // CLI11 callbacks return nothing, so a failure leaves through exitCode, captured by
        // reference. The command is captured by copy because run's parameter is gone by the time
        // parsing calls it.
        return [&exitCode, command] {
            if (Status done = command(); !done) {
                std::fprintf(stderr, "dermaga-admin: %s\n", done.Message().c_str());
                exitCode = 1;
            }
        };
    };
    // Shared by the commands that go through addConfig; init and demo keep their path in their own
    // InitOptions.
    std::string configFile;
    auto addConfig = [&configFile](CLI::App* command) {
        command->add_option("--config", configFile, "The server's TOML configuration file")
            ->required();
    };

    InitOptions init;
    CLI::App* initCommand =
        app.add_subcommand("init",
                           "Write a server configuration with fresh random keys and "
                           "print the matching client configuration");
    // Not checked for existence, since this file is normally yet to be created; Init decides what
    // happens when it is there.
    initCommand->add_option("--config", init.ConfigFile, "The file to write")->required();
    // This range is what keeps the later cast of the port to 16 bits from wrapping.
    initCommand->add_option("--port", init.Port, "Listen port (0 picks a free one)")
        ->check(CLI::Range(0, 65535));
    initCommand->add_option("--host", init.Host, "Listen address");
    initCommand->add_option("--data-dir", init.DataDir,
                            "The server's folder (default: the configuration's folder)");
    initCommand->add_option("--postgres", init.Postgres,
                            "Use this PostgreSQL URL instead of a SQLite file");
    initCommand->add_flag("--force", init.Force, "Replace an existing configuration");
    initCommand->callback(run([&init] { return Init(init, true); }));

    std::string url;
    CLI::App* clientCommand =
        app.add_subcommand("client-config", "Print the client configuration of a server");
    addConfig(clientCommand);
    clientCommand->add_option("--url", url, "The URL clients reach the server at");
    // Loads only the configuration and opens no store, so it also works while the database is
    // down.
    clientCommand->callback(run([&] {
        Result<ServerConfig> config = gameserver::LoadServerConfig(configFile);
        if (!config) {
            return config.ToStatus();
        }
        // A given --url replaces the one built from host and port, for instance when clients reach
        // the server through a proxy.
        std::cout << gameserver::ClientConfigText(
            config.Value(),
            url.empty()
                ? gameserver::ServerUrl(config.Value(), static_cast<std::uint16_t>(config->Port))
                : url);
        return Status();
    }));

    CLI::App* user = app.add_subcommand("user", "Create accounts");
    user->require_subcommand(1);
    gameserver::NewAccount account;
    bool passwordStdin = false;
    CLI::App* userAdd = user->add_subcommand(
        "add", "Add one account; without --password-stdin a password is generated and printed");
    addConfig(userAdd);
    userAdd->add_option("--wemp", account.Wemp, "Employee number")->required();
    userAdd->add_option("--name", account.Name, "Full name")->required();
    userAdd->add_option("--gender", account.Gender, "male or female")
        ->required()
        ->check(CLI::IsMember({"male", "female"}));
    userAdd->add_option("--branch", account.BranchId, "Branch id");
    userAdd->add_option("--division", account.DivisionId, "Division id");
    // Reading it from standard input keeps the password out of the shell history and the process
    // list.
    userAdd->add_flag("--password-stdin", passwordStdin,
                      "Read the password from the first line of standard input");
    userAdd->callback(run([&] {
        if (passwordStdin) {
            std::string line;
            std::getline(std::cin, line);
            // getline removes the newline but not the carriage return of a Windows line ending:
            // "pass1" plus CR becomes "pass1" and not a six-character password.
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            // Set even for an empty line, so the field then holds an empty text, which is not the
            // same as the absent value that asks for a generated password.
            account.Password = line;
        }
        Result<Opened> opened = Open(configFile);
        if (!opened) {
            return opened.ToStatus();
        }
        // The braces copy the account, so its employee number is still there for the message
        // below.
        auto created =
            gameserver::AddAccounts(*opened->Records, {account}, opened->Config.Passwords);
        if (!created) {
            return created.ToStatus();
        }
        PrintCreated(created.Value());
        std::fprintf(stderr, "added %s\n", account.Wemp.c_str());
        return Status();
    }));

    std::string csvFile;
    CLI::App* userImport = user->add_subcommand(
        "import",
        "Add accounts from CSV: wemp,name,gender[,branch[,division[,password]]]; "
        "empty passwords are generated and printed once");
    addConfig(userImport);
    userImport->add_option("file", csvFile, "The CSV file")->required()->check(CLI::ExistingFile);
    userImport->callback(run([&] {
        // Reading and parsing come before the store is opened, so a malformed file ends the
        // command without touching any record.
        Result<std::string> text = dermaga::ReadFile(csvFile);
        if (!text) {
            return text.ToStatus();
        }
        auto accounts = gameserver::ParseAccountsCsv(text.Value());
        if (!accounts) {
            // The parser knows only the line of the bad record; the file name is added here.
            return Status::Error(csvFile + ": " + accounts.Message());
        }
        Result<Opened> opened = Open(configFile);
        if (!opened) {
            return opened.ToStatus();
        }
        // Adds all accounts or none, so after a failure the corrected file can be imported again
        // as a whole.
        auto created = gameserver::AddAccounts(*opened->Records, std::move(accounts.Value()),
                                               opened->Config.Passwords);
        if (!created) {
            return created.ToStatus();
        }
        PrintCreated(created.Value());
        std::fprintf(stderr, "imported %zu accounts\n", created->size());
        return Status();
    }));

    CLI::App* event = app.add_subcommand("event", "Assessment events");
    event->require_subcommand(1);
    // Bound by both "add" and "activate", of which one runs.
    std::int64_t eventId = 0;
    std::string eventName;
    bool activate = false;
    CLI::App* eventAdd = event->add_subcommand("add", "Create an event");
    addConfig(eventAdd);
    // "add" sets the allowed range of ids; "activate" needs no range, because an unknown id is
    // reported as missing.
    eventAdd->add_option("--id", eventId, "Event id")->required()->check(CLI::Range(1, 2147483647));
    eventAdd->add_option("--name", eventName, "Event name")->required();
    eventAdd->add_flag("--activate", activate, "Make it the active event logins answer with");
    CLI::App* eventActivate = event->add_subcommand("activate", "Make an event the active one");
    addConfig(eventActivate);
    eventActivate->add_option("--id", eventId, "Event id")->required();
    CLI::App* eventList = event->add_subcommand("list", "List the events");
    addConfig(eventList);
    // Builds a callback that opens the store and runs work in a single transaction, writable when
    // write is true. The device and save commands use it too. The path is captured by reference
    // because parsing has not filled it yet; work and write are copied because they are gone once
    // this lambda returns.
    auto eventCommand = [&](std::function<Status(store::Transaction&)> work, bool write) {
        return run([&configFile, work, write] {
            Result<Opened> opened = Open(configFile);
            if (!opened) {
                return opened.ToStatus();
            }
            return write ? opened->Records->Write(work) : opened->Records->Read(work);
        });
    };
    eventAdd->callback(eventCommand(
        [&](store::Transaction& transaction) -> Status {
            auto added =
                transaction.AddEvent(store::Event{eventId, eventName, activate, UnixNow()});
            // Three outcomes: a store failure passes through the last return, a false value means
            // the id is taken, and true means the event was added. The activate, reset and clear
            // commands below follow the same pattern.
            if (added && !added.Value()) {
                return Status::Error("event " + std::to_string(eventId) + " exists");
            }
            return added.ToStatus();
        },
        true));
    eventActivate->callback(eventCommand(
        [&](store::Transaction& transaction) -> Status {
            auto activated = transaction.ActivateEvent(eventId);
            if (activated && !activated.Value()) {
                return Status::Error("no event " + std::to_string(eventId));
            }
            return activated.ToStatus();
        },
        true));
    eventList->callback(eventCommand(
        [](store::Transaction& transaction) -> Status {
            auto events = transaction.Events();
            if (events) {
                for (const store::Event& listed : events.Value()) {
                    // One tab-separated line per event: an inactive event 3 named Trial prints 3,
                    // a dash and Trial.
                    std::cout << listed.Id << "\t" << (listed.Active ? "active" : "-") << "\t"
                              << listed.Name << "\n";
                }
            }
            return events.ToStatus();
        },
        false));

    // Shared by "device reset", "save show" and "save clear".
    std::string wemp;
    CLI::App* device = app.add_subcommand("device", "Device bindings");
    device->require_subcommand(1);
    CLI::App* deviceReset = device->add_subcommand(
        "reset", "Sign an account out of its device, so that it can log in on another");
    addConfig(deviceReset);
    deviceReset->add_option("--wemp", wemp, "Employee number")->required();
    deviceReset->callback(eventCommand(
        [&](store::Transaction& transaction) -> Status {
            // Setting no device removes the binding, which frees the account for another one.
            auto reset = transaction.SetDevice(wemp, std::nullopt);
            if (reset && !reset.Value()) {
                return Status::Error("no account " + wemp);
            }
            return reset.ToStatus();
        },
        true));

    CLI::App* scores = app.add_subcommand("scores", "Results");
    scores->require_subcommand(1);
    std::string format = "csv";
    std::string output;
    // Stays empty without --event, which keeps the rows of all events.
    std::optional<std::int64_t> onlyEvent;
    CLI::App* scoresExport = scores->add_subcommand(
        "export", "Export the latest scores and play sessions per employee and session");
    addConfig(scoresExport);
    scoresExport->add_option("--format", format, "csv or html")
        ->check(CLI::IsMember({"csv", "html"}));
    scoresExport->add_option("--output", output, "Write to this file (default: standard output)");
    scoresExport->add_option("--event", onlyEvent, "Only this event");
    scoresExport->callback(
        run([&] { return ExportResults(configFile, format, output, onlyEvent); }));

    CLI::App* save = app.add_subcommand("save", "Saves");
    save->require_subcommand(1);
    CLI::App* saveShow = save->add_subcommand("show", "Print an account's save");
    addConfig(saveShow);
    saveShow->add_option("--wemp", wemp, "Employee number")->required();
    saveShow->callback(eventCommand(
        [&](store::Transaction& transaction) -> Status {
            auto found = transaction.FindSave(wemp);
            // The outer result tells whether the query worked, the inner value whether a save
            // exists; both must hold before the text is read.
            if (found && !found.Value()) {
                return Status::Error("no save for " + wemp);
            }
            if (found) {
                std::cout << found.Value()->Text << "\n";
            }
            return found.ToStatus();
        },
        false));
    CLI::App* saveClear = save->add_subcommand("clear", "Delete an account's save");
    addConfig(saveClear);
    saveClear->add_option("--wemp", wemp, "Employee number")->required();
    saveClear->callback(eventCommand(
        [&](store::Transaction& transaction) -> Status {
            auto deleted = transaction.DeleteSave(wemp);
            if (deleted && !deleted.Value()) {
                return Status::Error("no save for " + wemp);
            }
            return deleted.ToStatus();
        },
        true));

    InitOptions demo;
    CLI::App* demoCommand = app.add_subcommand(
        "demo",
        "Set up a server to play with, once: a configuration when there is none, the "
        "demo account 1000001 (password demo1234) and an active event");
    demoCommand->add_option("--config", demo.ConfigFile, "The configuration file")->required();
    demoCommand->add_option("--port", demo.Port, "Listen port of a new configuration")
        ->check(CLI::Range(0, 65535));
    demoCommand->add_option("--data-dir", demo.DataDir,
                            "The server's folder of a new configuration");
    demoCommand->callback(run([&demo] { return Demo(demo); }));

    // Parses and runs the chosen callback. For --help or a usage error the macro itself returns
    // from main with CLI11's code, so the line below reports only how the command went.
    CLI11_PARSE(app, argc, argv);
    return exitCode;
}
