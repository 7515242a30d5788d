// F5 in development: recompile changed dialogue scripts and reload them without a restart.
#include "game/app/DevReload.h"

#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/content/ContentPack.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/ChildProcess.h"
#include "game/core/AssetManager.h"
#include "game/core/GameManager.h"
#include "game/ui/UIGeneralController.h"

namespace game {

namespace {

constexpr const char* kPrefix = "[Dev Reload] ";

// A file that is missing or cannot be read counts as the oldest possible. A script without
// compiled JSON therefore compares as older than its source and gets compiled.
std::filesystem::file_time_type ModifiedAt(const std::filesystem::path& file) {
    std::error_code error;
    auto time = std::filesystem::last_write_time(file, error);
    return error ? std::filesystem::file_time_type::min() : time;
}

/// The newest change among the files every script may include.
std::filesystem::file_time_type NewestInclude(const std::filesystem::path& sources) {
    // Stays at the minimum when there are no includes, so it never outweighs a source's own time
    // in ChangedSources.
    auto newest = std::filesystem::file_time_type::min();
    std::error_code error;
    // The error code forms keep a missing include folder from throwing; the walk just ends with
    // the newest time found so far.
    for (std::filesystem::recursive_directory_iterator it(sources / "include", error), end;
         !error && it != end; it.increment(error)) {
        if (it->path().extension() == ".ink") {
            newest = std::max(newest, ModifiedAt(it->path()));
        }
    }
    return newest;
}

/// The sources in dialogue/src newer than their compiled dialogue/<name>.json (or without one).
std::vector<std::string> ChangedSources(const std::filesystem::path& contentRoot) {
    const std::filesystem::path sources = contentRoot / "dialogue" / "src";
    // Which script includes which file is not tracked, so one edited include marks all older
    // compiled scripts as changed.
    const auto include = NewestInclude(sources);
    std::vector<std::string> changed;
    std::error_code error;
    // This walk does not enter subfolders, so files under include are not compiled as scripts of
    // their own.
    for (std::filesystem::directory_iterator it(sources, error), end; !error && it != end;
         it.increment(error)) {
        const std::filesystem::path& source = it->path();
        if (source.extension() != ".ink") {
            continue;
        }
        const auto compiled =
            ModifiedAt(contentRoot / "dialogue" / (source.stem().string() + ".json"));
        // The JSON must be at least as new as both the source and the newest include. Compiled at
        // 10:05 with a source from 10:00 and an include from 10:10, the script is changed; equal
        // times count as up to date.
        if (compiled < std::max(ModifiedAt(source), include)) {
            changed.push_back(source.string());
        }
    }
    return changed;
}

/// The compiler's first message, short enough for a popup: "name.ink baris 8: what" from
/// "FILE: ERROR: 'FILE' line 8: what", or the first line of its output as it is.
std::string FirstMessage(const std::string& output) {
    const std::string line = output.substr(0, output.find('\n'));
    // The text "' line " is the anchor: the file name ends where it begins, and the number starts
    // right after it. Without it, both positions below become npos and the line is returned
    // unshortened.
    const std::size_t lineWord = line.find("' line ");
    const std::size_t fileStart =
        lineWord == std::string::npos ? lineWord : line.rfind('\'', lineWord - 1);
    // Searching from the anchor skips the earlier ": " after the file name and after ERROR.
    const std::size_t textStart =
        lineWord == std::string::npos ? lineWord : line.find(": ", lineWord);
    if (fileStart == std::string::npos || textStart == std::string::npos) {
        return line;
    }
    const std::string file = line.substr(fileStart + 1, lineWord - fileStart - 1);
    const std::string number = line.substr(lineWord + 7, textStart - lineWord - 7);
    return std::filesystem::path(file).filename().string() + " baris " + number + ": " +
           line.substr(textStart + 2);
}

// Runs the compiler as a child process and polls it once per frame, so the game keeps running
// while scripts compile. F5 leads to Begin, the end of the process to Finish, and both can end in
// Reload.
class DevContentReload : public engine::Component {
public:
    std::filesystem::path contentRoot;
    std::filesystem::path compilerScript;

protected:
    void Update() override {
        // While a compile runs, F5 is not looked at, so two compilers never write to the output
        // folder at once from here.
        if (compiler_) {
            if (compiler_->Poll()) {
                Finish();
            }
            return;
        }
        if (engine::Input::GetKeyDown(engine::Key::F5)) {
            Begin();
        }
    }

private:
    void Begin() {
        std::vector<std::string> changed = ChangedSources(contentRoot);
        // Reloads even with nothing to compile, which picks up other edited content and JSON that
        // was compiled elsewhere.
        if (changed.empty()) {
            engine::Log::Info(std::string(kPrefix) + "no changed scripts to compile");
            Reload();
            return;
        }
        engine::Log::Info(std::string(kPrefix) + "compiling " + std::to_string(changed.size()) +
                          " changed script(s)");
        // Node takes the first argument as the script to run; the output folder and the changed
        // sources are passed on to that script.
        std::vector<std::string> arguments{compilerScript.string(), "--out-dir",
                                           (contentRoot / "dialogue").string()};
        arguments.insert(arguments.end(), changed.begin(), changed.end());
        auto started = engine::ChildProcess::Start("node", arguments, contentRoot);
        // If the process cannot start, nothing was compiled, so this path reports the failure and
        // skips the reload.
        if (!started) {
            Fail(started.Message());
            return;
        }
        compiler_.emplace(std::move(started).Value());
    }

    void Finish() {
        // The exit code and output are copied out first, because the reset destroys the process
        // object. The reset also lets F5 work again.
        const int code = compiler_->ExitCode();
        const std::string output = compiler_->Output();
        compiler_.reset();
        if (code != 0) {
            Fail(output.empty() ? "the compiler ended with " + std::to_string(code) : output);
        }
        // Scripts that compiled are reloaded even when others failed; a failed one keeps its
        // old JSON, as the compiler writes only what compiled.
        Reload();
    }

    void Fail(const std::string& message) {
        engine::Log::Error(std::string(kPrefix) + "compile failed, the old script stays:\n" +
                           message);
        // The log has the full message. The popup gets its shortened first line, and is left out
        // when there is no popup to use.
        if (UIPopup* popup = UIGeneralController::GetUIPopup()) {
            popup->Show(
                "Skrip gagal dikompilasi, versi lama tetap dipakai.\n" + FirstMessage(message),
                nullptr);
        }
    }

    /// Reads the content folder again: the registry's scripts now, the rest on next use. A
    /// conversation that is running keeps the script it started with.
    void Reload() {
        engine::AssetDatabase& assets = Owner().GetWorld().Service<engine::ContentPack>().Assets();
        // Must come before the names are listed below, or newly added scripts would be missed.
        assets.Refresh();
        AssetManager* registry = GameManager::Instance().AssetManager.Get();
        if (!registry) {
            return;
        }
        std::vector<engine::Asset<engine::TextAsset>> scripts;
        for (const std::string& name : assets.Names<engine::TextAsset>()) {
            auto script = assets.Get<engine::TextAsset>(name);
            if (!script) {
                // A script that does not load is logged and left out, and the others are still
                // registered.
                engine::Log::Error(std::string(kPrefix) + script.Message());
                continue;
            }
            scripts.push_back(script.Value());
        }
        registry->scriptJSONAssets = scripts;
        // emplace does not replace an existing key, so without the clear the dictionary would keep
        // the old scripts under their names.
        registry->scriptJsonDict.clear();
        for (const auto& script : scripts) {
            registry->scriptJsonDict.emplace(script->name, script);
        }
        engine::Log::Info(std::string(kPrefix) + std::to_string(scripts.size()) +
                          " script(s) reloaded");
    }

    // Holds a value exactly while a compile is running; Update uses that to choose between polling
    // and listening for the key.
    std::optional<engine::ChildProcess> compiler_;
};

}  // namespace

void EnableDevReload(engine::World& world, std::filesystem::path contentRoot,
                     std::filesystem::path compilerScript) {
    // The flag is shared because the listener runs long after this function has returned. It
    // limits the reload object to the first scene load.
    auto created = std::make_shared<bool>(false);
    world.Scenes().AddSceneLoadedListener(
        [created, contentRoot, compilerScript](engine::Scene&, engine::LoadSceneMode) {
            if (*created) {
                return;
            }
            *created = true;
            engine::SceneObject& object = engine::SceneObject::Create("DevReload");
            auto& reload = object.AddComponent<DevContentReload>();
            reload.contentRoot = contentRoot;
            reload.compilerScript = compilerScript;
            // The flag blocks a second creation, so an object that went away with its scene would
            // leave F5 dead after the next scene change.
            engine::KeepAcrossSceneLoads(object);
        });
}

}  // namespace game
