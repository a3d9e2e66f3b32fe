// Scenes: JSON files under content/scenes, listed in content/build_order.json (index 0 is the
// launch scene). An entry is the scene's name, read from scenes/NAME.json, or
// {"name": "store", "file": "JetStoreEntry.json"} for a scene whose file is named otherwise.
// Scenes that are not the game's (test scenes) live in further folders (addSceneFolder) and are
// found there by name when the content has no such scene. Templates are JSON files under content/templates, loaded on first use and kept
// live for the whole run.
//
// Scene file:
//   { "name": "Courtyard",
//     "settings": { "ambient": [r,g,b], "sky": [r,g,b], "fog": {"color": [..], "start": 50, "end": 600},
//                   "sun": {"direction": [x,y,z], "color": [r,g,b], "intensity": 1} },
//     "objects": [ OBJECT, ... ] }
// OBJECT:
//   { "name": "Player", "tag": "Player", "layer": 0, "active": true,
//     "position": [x,y,z], "rotation": [ex,ey,ez], "scale": [x,y,z],
//     "persistent": false,
//     "components": [ {"type": "WalkController", "enabled": true, "fields": {"speed": 2}} ],
//     "children": [ OBJECT, ... ] }
// or an instance of a template, with overrides:
//   { "template": "Player", "name": "Player", "position": [..],
//     "override": [ {"path": "Camera", "component": "Camera", "fields": {"fov": 40}} ] }
// Field values: numbers, texts, booleans, lists; [x,y,z] vectors; colours [r,g,b(,a)] or "#rrggbb";
// object references as a path from the file's root list ("Canvas/HealthBar"), component references
// the same (the component of the field's type on that object), templates by name, assets by name.
//
// Loading "at once" happens at the end of the frame, and the first request in a frame wins.
// Asynchronous loads report progress over several frames and activate when ready, or hold at 0.9
// until allowed.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace eng {

/// The look of a scene, read by the renderer.
struct RenderSettings {
    Color ambient{0.45f, 0.42f, 0.38f, 1};
    Color sky{0.62f, 0.74f, 0.86f, 1};
    bool fog = true;
    Color fogColor{0.78f, 0.74f, 0.66f, 1};
    float fogStart = 80;
    float fogEnd = 900;
    Vec3 sunDirection{-0.4f, -0.8f, 0.45f};
    Color sunColor{1.0f, 0.95f, 0.85f, 1};
    float sunIntensity = 1.0f;
};

class AsyncLoad {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    /// While false, progress stops at 0.9 and the scene does not activate.
    bool allowActivation = true;
    const std::string& sceneName() const { return scene_; }

private:
    friend class SceneManager;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
    int framesLeft_ = 0;
};

/// One problem found in content: file, object path, field and what is wrong.
struct ContentProblem {
    std::string file, objectPath, field, message;
    std::string text() const;
};

/// A further check of content the scene files do not hold (animation clips, texts): it adds its
/// problems for the content root. Modules register theirs; the content check runs them all.
using ContentCheck = std::function<void(const std::string& contentRoot, std::vector<ContentProblem>& problems)>;
bool registerContentCheck(ContentCheck check);

class SceneManager : public System {
public:
    SceneManager();
    static SceneManager& of(World& w);

    /// Reads content/build_order.json below `contentRoot`.
    bool setContentRoot(const std::string& contentRoot, std::string* error = nullptr);
    /// A further folder of scene files (NAME.json), searched for names the content does not have.
    void addSceneFolder(const std::string& folder);
    /// The scene's file below the content root ("scenes/Courtyard.json").
    std::string sceneLabel(const std::string& name) const;
    const std::string& contentRoot() const { return root_; }
    const std::vector<std::string>& buildOrder() const { return buildOrder_; }
    int indexOf(const std::string& name) const;

    // Requests, carried out at the end of the frame; the first in a frame wins.
    void load(const std::string& name);
    void load(int buildIndex);
    std::shared_ptr<AsyncLoad> loadAsync(const std::string& name);
    /// Loads now, outside the frame (start-up and tests). False when the scene is missing or broken.
    bool loadNow(const std::string& name);

    const std::string& currentName() const { return current_; }
    int currentIndex() const { return indexOf(current_); }
    const RenderSettings& settings() const { return settings_; }
    RenderSettings& settings() { return settings_; }
    /// How many scene loads completed (a test waits on it).
    int loadCount() const { return loadCount_; }

    /// A template by name ("Player" reads content/templates/Player.json), loaded once.
    TemplateRef templ(const std::string& name);
    /// While templates are being built: "A -> B -> A" when loading `name` now would be a cycle
    /// (a template that contains itself), else empty.
    std::string templateCycle(const std::string& name) const;

    /// Builds objects from a JSON text (a scene's "objects" or a template) into the world.
    /// Problems are appended to `problems` with `fileLabel`.
    std::vector<GameObject*> buildObjects(const Json& objects, const std::string& fileLabel,
                                          std::vector<ContentProblem>& problems);

    /// Loads and resolves every scene of the build order and every template: the content check.
    std::vector<ContentProblem> checkAll();

    void endOfFrame(World& w) override;
    int order() const override { return 1000; }

private:
    bool loadScene(const std::string& name, std::vector<ContentProblem>& problems);
    std::string scenePath(const std::string& name) const;
    std::string root_;
    std::vector<std::string> buildOrder_;
    std::map<std::string, std::string> sceneFiles_;  // scenes whose file is not NAME.json
    std::vector<std::string> extraFolders_;
    std::string current_;
    std::string pending_;
    bool hasPending_ = false;
    std::vector<std::shared_ptr<AsyncLoad>> async_;
    RenderSettings settings_;
    std::map<std::string, ObjectRef> templates_;
    std::vector<std::string> templateChain_;                   // the templates being built, outermost first
    std::vector<ContentProblem>* problemSink_ = nullptr;      // set by the content check
    int loadCount_ = 0;
};

namespace scenes {
void load(const std::string& name);
void load(int buildIndex);
std::shared_ptr<AsyncLoad> loadAsync(const std::string& name);
const std::string& currentName();
int currentIndex();
TemplateRef templ(const std::string& name);
/// A wait for a timed sequence: co_await scenes::waitFor(op);
WaitUntil waitFor(std::shared_ptr<AsyncLoad> op);
}  // namespace scenes

}  // namespace eng
