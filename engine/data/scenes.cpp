/*
 * Turns JSON scene and template files into objects of a World, collecting what is wrong in them as
 * a list of problems. load() and loadAsync() just note a request; endOfFrame() carries it out
 * through loadScene(), which drops the old scene, reads the settings and hands the object list to
 * a FileLoader. The loader builds the objects first and resolves references by path afterwards,
 * fetching templates through templ(), which builds each on first use and keeps it. checkAll()
 * sends the content through the same loader in a scratch world. setContentRoot() must run before a
 * load by build index, since it fills the order.
 */
#include "engine/data/scenes.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/object.h"
#include "engine/log/log.h"

namespace eng {

namespace fs = std::filesystem;

// Registration happens as a side effect of static initialisation; the variable exists to give the
// call a place to run.
static const bool kSceneManagerRegistered = registerSystem<SceneManager>();

// A function-local static is built on the first call, so a check registered from another file's
// static initialiser finds the list ready whatever order the files are initialised in.
static std::vector<ContentCheck>& contentChecks() {
    static std::vector<ContentCheck> c;
    return c;
}

// The constant result lets a caller register its check from the initialiser of a static variable,
// the way kSceneManagerRegistered does.
bool registerContentCheck(ContentCheck check) {
    contentChecks().push_back(std::move(check));
    return true;
}

// Joins the parts that are present, from the widest to the narrowest: file "scenes/A.json", object
// "Yard/Gate", field "Door.speed" and message "bad" give "scenes/A.json: Yard/Gate: Door.speed:
// bad". An empty object path or field is left out together with its colon.
std::string ContentProblem::text() const {
    if (file.empty()) return message;  // a check that words its own line
    std::string s = file;
    if (!objectPath.empty()) s += ": " + objectPath;
    if (!field.empty()) s += ": " + field;
    return s + ": " + message;
}

namespace {

// On failure `error` holds a phrase without the file name, such as "cannot be read"; callers put
// the name in front or store it in the problem's file part.
bool readJsonFile(const std::string& path, Json& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return jsonv::parseText(ss.str(), out, error);
}

/// Builds objects of one file and resolves their references by path.
class FileLoader : public LoadContext {
public:
    // `file` is a label for problem reports and is not opened here. The problem list is held by
    // reference, so it must outlive the loader.
    FileLoader(SceneManager& sm, World& w, std::string file, std::vector<ContentProblem>& problems)
        : sm_(sm), world_(w), file_(std::move(file)), problems_(problems) {}

    // The object may not be built yet, so the request waits for resolveAll(). The current object
    // path and field are copied along with it, because the loader has moved on by then and a
    // missing target must still be reported where the reference was written.
    void resolveObject(const std::string& path, std::function<void(ObjectRef)> set) override {
        pending_.push_back({path, std::move(set), objectPath_, field_});
    }

    ObjectRef templateByName(const std::string& name) override {
        // templ() gives the same empty result for a missing file and for a cycle. templateCycle()
        // is asked again to tell the two apart while the chain of templates being loaded is still
        // in place.
        TemplateRef t = sm_.templ(name);
        if (!t)
            error(sm_.templateCycle(name).empty() ? "no template named \"" + name + "\""
                                                  : "template \"" + name + "\" contains itself (" + sm_.templateCycle(name) + ")");
        return t.root();
    }

    // The place of a problem comes from objectPath_ and field_, so code that sets either must put
    // it back before moving on, or later problems are pinned on the wrong object.
    void error(const std::string& message) override { problems_.push_back({file_, objectPath_, field_, message}); }

    /// build(), with any value the checks above missed turned into a problem at the object and
    /// field being read, so a broken file can never end the game.
    GameObject* buildChecked(const Json& j, GameObject* parent) {
        // An exception skips the resets inside build(), so the path is restored here for the next
        // entry. Children recurse through build() and not through this method, so an exception
        // deep inside one gives up the rest of the whole root entry and returns null for it.
        std::string savedPath = objectPath_;
        try {
            return build(j, parent);
        } catch (const std::exception& e) {
            error(std::string("cannot be read (") + e.what() + ")");
            objectPath_ = savedPath;
            field_.clear();
            return nullptr;
        }
    }

    // Builds one entry and its children, depth first. objectPath_ grows on the way down and is
    // restored on the way out: a child "Gate" of "Yard" is reported as "Yard/Gate". The steps
    // depend on their order: components are added before overrides, so an override can change one
    // just added, and children come last, so override paths are looked up in the template's own
    // objects and not in the children this entry adds.
    GameObject* build(const Json& j, GameObject* parent) {
        if (!j.is_object()) {
            error("an object entry must be a JSON object, got " + jsonv::describe(j));
            return nullptr;
        }
        std::string name;
        if (j.contains("name")) {
            if (j["name"].is_string())
                name = j["name"].get<std::string>();
            else {
                field_ = "name";
                error("\"name\" must be a text, got " + jsonv::describe(j["name"]));
                field_.clear();
            }
        }
        std::string savedPath = objectPath_;
        GameObject* o = nullptr;
        if (j.contains("template")) {
            if (!j["template"].is_string()) {
                objectPath_ = savedPath.empty() ? name : savedPath + "/" + name;
                error("\"template\" must be a template name, got " + jsonv::describe(j["template"]));
                objectPath_ = savedPath;
                return nullptr;
            }
            std::string tname = j["template"].get<std::string>();
            // Set before the template is fetched, so that a failure names this entry. An entry
            // without a name goes by its template's: under "Yard", an unnamed entry of template
            // "Crate" becomes "Yard/Crate".
            objectPath_ = savedPath.empty() ? (name.empty() ? tname : name)
                                            : savedPath + "/" + (name.empty() ? tname : name);
            // This may read and build the template file on the spot. templ() uses a loader of its
            // own for that, so the path and the pending references of this one are not disturbed.
            TemplateRef t = sm_.templ(tname);
            if (!t) {
                error(sm_.templateCycle(tname).empty() ? "no template named \"" + tname + "\""
                                                       : "template \"" + tname + "\" contains itself (" + sm_.templateCycle(tname) + ")");
                objectPath_ = savedPath;
                return nullptr;
            }
            o = world_.spawn(*t.get(), parent);
            o->setName(name.empty() ? tname : name);
        } else {
            if (name.empty()) {
                error("an object needs a \"name\"");
                // The entry is still built under a fallback name, so problems in its components
                // and children come out in the same pass.
                name = "Object";
            }
            objectPath_ = savedPath.empty() ? name : savedPath + "/" + name;
            o = world_.createObject(name, parent);
        }
        applyObjectKeys(o, j);
        if (j.contains("components")) {
            const Json& comps = j["components"];
            if (!comps.is_array())
                error("\"components\" must be a list");
            else
                for (const Json& c : comps) addComponent(o, c);
        }
        if (j.contains("override")) {
            const Json& ov = j["override"];
            if (!ov.is_array())
                error("\"override\" must be a list");
            else
                for (const Json& e : ov) applyOverride(o, e);
        }
        if (j.contains("children")) {
            const Json& kids = j["children"];
            if (!kids.is_array())
                error("\"children\" must be a list");
            else
                for (const Json& k : kids) build(k, o);
        }
        objectPath_ = savedPath;
        return o;
    }

    // Must run after the last object of the file is built, which is what lets a reference point to
    // an object further down. A path that leads nowhere is reported and its setter still gets an
    // empty reference. A setter must not call resolveObject(), because growing pending_ would
    // invalidate the loop running over it.
    void resolveAll(const std::vector<GameObject*>& roots, GameObject* relativeRoot) {
        for (auto& p : pending_) {
            GameObject* target = findPath(p.path, roots, relativeRoot);
            objectPath_ = p.objectPath;
            field_ = p.field;
            if (!target) error("no object at path \"" + p.path + "\"");
            p.set(target ? target->ref() : ObjectRef());
        }
        pending_.clear();
        objectPath_.clear();
        field_.clear();
    }

private:
    struct Pending {
        std::string path;
        std::function<void(ObjectRef)> set;
        std::string objectPath, field;
    };

    // Looks below relativeRoot first, where an empty path or "." means that root itself, and then
    // among the roots by name. "Yard/Gate/Lamp" is split into the root name "Yard" and the rest
    // "Gate/Lamp", which is searched below that root. When several roots share the name, the next
    // one is tried if the first has no such child.
    static GameObject* findPath(const std::string& path, const std::vector<GameObject*>& roots,
                                GameObject* relativeRoot) {
        if (relativeRoot) {
            if (path.empty() || path == ".") return relativeRoot;
            if (GameObject* o = relativeRoot->findChild(path)) return o;
        }
        auto slash = path.find('/');
        std::string first = path.substr(0, slash);
        for (GameObject* r : roots)
            if (r->name() == first) {
                if (slash == std::string::npos) return r;
                if (GameObject* o = r->findChild(path.substr(slash + 1))) return o;
            }
        return nullptr;
    }

    // Shared by object entries and overrides. A key that is absent changes nothing, so an instance
    // keeps what its template set. A bad tag, layer or flag is reported and the remaining keys are
    // still applied.
    void applyObjectKeys(GameObject* o, const Json& j) {
        auto vec = [&](const char* key, Vec3& out) {
            if (!j.contains(key)) return false;
            field_ = key;
            FieldCodec<Vec3>::read(out, j[key], *this);
            field_.clear();
            return true;
        };
        if (j.contains("tag")) {
            if (j["tag"].is_string())
                o->setTag(j["tag"].get<std::string>());
            else
                error("\"tag\" must be a text");
        }
        if (j.contains("layer")) {
            // The type test has to come first, because get<int>() throws on a text. A value such
            // as 3.0 is refused too, since the JSON library counts it as a float and not as an
            // integer.
            if (j["layer"].is_number_integer() && j["layer"].get<int>() >= 0 && j["layer"].get<int>() <= 31)
                o->setLayer(j["layer"].get<int>());
            else
                error("\"layer\" must be a whole number from 0 to 31");
        }
        Vec3 v;
        if (vec("position", v)) o->transform().setLocalPosition(v);
        if (vec("rotation", v)) o->transform().setLocalEulerAngles(v);
        if (vec("scale", v)) o->transform().setLocalScale(v);
        if (j.contains("active")) {
            if (j["active"].is_boolean())
                o->setActive(j["active"].get<bool>());
            else
                error("\"active\" must be true or false");
        }
        if (j.contains("root")) {
            if (j["root"].is_boolean())
                o->setOwnRoot(j["root"].get<bool>());
            else
                error("\"root\" must be true or false, got " + jsonv::describe(j["root"]));
        }
        if (j.contains("persistent")) {
            if (j["persistent"].is_boolean()) {
                // Only true has an effect; false leaves the object as it is.
                if (j["persistent"].get<bool>()) world_.keepAcrossLoads(o);
            } else
                error("\"persistent\" must be true or false, got " + jsonv::describe(j["persistent"]));
        }
    }

    void readFields(Component* c, const TypeInfo* info, const Json& fields) {
        if (!fields.is_object()) {
            error("\"fields\" must be an object");
            return;
        }
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            // Names the place as "Type.field" for problems found while reading, and for references
            // that resolveObject() queues from here. An unknown field is reported and the loop
            // goes on with the next.
            field_ = info->name + "." + it.key();
            const FieldInfo* f = info->findField(it.key());
            if (!f)
                error("component " + info->name + " has no field \"" + it.key() + "\"");
            else
                f->read(*c, it.value(), *this);
        }
        field_.clear();
    }

    void addComponent(GameObject* o, const Json& cj) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            error("a component entry needs a \"type\"");
            return;
        }
        std::string type = cj["type"].get<std::string>();
        const TypeInfo* info = TypeRegistry::instance().find(type);
        // A type that is registered without a factory cannot be built from a file, so it is
        // treated like an unknown one.
        if (!info || !info->create) {
            error("unknown component type \"" + type + "\"");
            return;
        }
        std::unique_ptr<Component> c = info->create();
        if (cj.contains("enabled")) {
            if (cj["enabled"].is_boolean())
                c->setEnabled(cj["enabled"].get<bool>());
            else
                error("\"enabled\" must be true or false");
        }
        // The object takes over the component, leaving `c` empty, so the fields are read through
        // the returned pointer. The enabled flag is set before this point, so the component
        // already has it when it is attached.
        Component* raw = o->addComponent(std::move(c));
        if (cj.contains("fields")) readFields(raw, info, cj["fields"]);
    }

    // Changes one object inside a template instance, found by a path relative to the instance; no
    // path means the instance itself. "components" adds new components, while "component" picks an
    // existing one by type for "enabled" and "fields". Additions come first, so a single override
    // can add a component and then adjust it.
    void applyOverride(GameObject* instance, const Json& e) {
        if (!e.is_object()) {
            error("an override must be an object");
            return;
        }
        std::string path;
        if (e.contains("path")) {
            if (!e["path"].is_string()) {
                error("override: \"path\" must be a text, got " + jsonv::describe(e["path"]));
                return;
            }
            path = e["path"].get<std::string>();
        }
        GameObject* target = path.empty() ? instance : instance->findChild(path);
        if (!target) {
            error("override: no object \"" + path + "\" in the template");
            return;
        }
        std::string saved = objectPath_;
        // Problems are reported at the overridden object: path "Lid" inside "Yard/Crate" gives
        // "Yard/Crate/Lid".
        if (!path.empty()) objectPath_ += "/" + path;
        applyObjectKeys(target, e);
        if (e.contains("components")) {
            if (e["components"].is_array())
                for (const Json& c : e["components"]) addComponent(target, c);
            else
                error("\"components\" must be a list");
        }
        if (e.contains("component")) {
            std::string type = e["component"].is_string() ? e["component"].get<std::string>() : "";
            const TypeInfo* info = TypeRegistry::instance().find(type);
            Component* c = info ? target->getByTypeName(type) : nullptr;
            if (!c)
                error("override: object has no component \"" + type + "\"");
            else {
                if (e.contains("enabled")) {
                    if (e["enabled"].is_boolean())
                        c->setEnabled(e["enabled"].get<bool>());
                    else
                        error("\"enabled\" must be true or false");
                }
                if (e.contains("fields")) readFields(c, info, e["fields"]);
            }
        }
        objectPath_ = saved;
    }

    SceneManager& sm_;
    World& world_;
    std::string file_;
    std::vector<ContentProblem>& problems_;
    std::vector<Pending> pending_;
    std::string objectPath_;
    std::string field_;
};

// Each key is optional, and an absent one keeps the value `rs` came with, so callers pass in fresh
// defaults.
void readSettings(const Json& s, RenderSettings& rs, LoadContext& ctx) {
    if (!s.is_object()) return;
    if (s.contains("ambient")) FieldCodec<Color>::read(rs.ambient, s["ambient"], ctx);
    if (s.contains("sky")) FieldCodec<Color>::read(rs.sky, s["sky"], ctx);
    if (s.contains("fog")) {
        const Json& f = s["fog"];
        if (f.is_boolean())
            rs.fog = f.get<bool>();
        else if (f.is_object()) {
            // Writing a fog object switches fog on unless its "enabled" says otherwise: {"start":
            // 10} turns it on, while {"enabled": false, "end": 50} stores the end distance and
            // leaves it off. The plain forms true and false touch nothing but the switch.
            rs.fog = true;
            if (f.contains("enabled")) FieldCodec<bool>::read(rs.fog, f["enabled"], ctx);
            if (f.contains("color")) FieldCodec<Color>::read(rs.fogColor, f["color"], ctx);
            if (f.contains("start")) FieldCodec<float>::read(rs.fogStart, f["start"], ctx);
            if (f.contains("end")) FieldCodec<float>::read(rs.fogEnd, f["end"], ctx);
        }
    }
    if (s.contains("sun") && s["sun"].is_object()) {
        const Json& sun = s["sun"];
        if (sun.contains("direction")) FieldCodec<Vec3>::read(rs.sunDirection, sun["direction"], ctx);
        if (sun.contains("color")) FieldCodec<Color>::read(rs.sunColor, sun["color"], ctx);
        if (sun.contains("intensity")) FieldCodec<float>::read(rs.sunIntensity, sun["intensity"], ctx);
    }
}

}  // namespace

SceneManager::SceneManager() {
    // A default content root next to the sources, so tests and tools find the game's content.
#ifdef SNIPER_SOURCE_DIR
    root_ = SNIPER_SOURCE_DIR "/content";
#endif
}

// Gives each world its own manager, added on first use. checkAll() relies on this: its scratch
// world gets a separate template cache, separate pending requests and a separate current scene.
SceneManager& SceneManager::of(World& w) {
    SceneManager* sm = w.system<SceneManager>();
    if (!sm) sm = w.addSystem(std::make_unique<SceneManager>());
    return *sm;
}

// The new root stays set even when this fails, and the build order is then empty, so loads by
// index are refused. The order is emptied again when a bad entry turns up half-way, so a partial
// list is not left behind.
bool SceneManager::setContentRoot(const std::string& contentRoot, std::string* error) {
    root_ = contentRoot;
    buildOrder_.clear();
    Json j;
    std::string err;
    std::string file = root_ + "/build_order.json";
    if (!readJsonFile(file, j, err)) {
        if (error) *error = file + " " + err;
        return false;
    }
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        if (error) *error = file + ": expected {\"scenes\": [names...]}";
        return false;
    }
    sceneFiles_.clear();
    for (const Json& s : j["scenes"]) {
        // A scene is its name ("Courtyard": scenes/Courtyard.json) or {"name": .., "file": ..} when the
        // file is named otherwise (two scenes whose names differ only in case need files that do
        // not, or they could not live in one folder on every system).
        std::string name, sceneFile;
        if (s.is_string()) {
            name = s.get<std::string>();
        } else if (s.is_object() && s.contains("name") && s["name"].is_string() && s.contains("file") &&
                   s["file"].is_string()) {
            name = s["name"].get<std::string>();
            sceneFile = s["file"].get<std::string>();
        } else {
            if (error) *error = file + ": every scene is a name or {\"name\": name, \"file\": file name}";
            buildOrder_.clear();
            return false;
        }
        // The length test guards the substr() after it: for a name under five characters size() -
        // 5 would wrap around and substr() would throw. Six is the shortest that passes, as in
        // "a.json"; a bare ".json" is refused.
        if (!sceneFile.empty() && (sceneFile.find('/') != std::string::npos || sceneFile.find("..") != std::string::npos ||
                                   sceneFile.size() < 6 || sceneFile.substr(sceneFile.size() - 5) != ".json")) {
            if (error) *error = file + ": the file of scene \"" + name + "\" must be a .json file name inside scenes/";
            buildOrder_.clear();
            return false;
        }
        buildOrder_.push_back(name);
        if (!sceneFile.empty()) sceneFiles_[name] = sceneFile;
    }
    return true;
}

void SceneManager::addSceneFolder(const std::string& folder) { extraFolders_.push_back(folder); }

// The path relative to the content root, used both to find the file and to name it in problems:
// "Courtyard" gives "scenes/Courtyard.json" unless the build order names another file for it.
std::string SceneManager::sceneLabel(const std::string& name) const {
    auto it = sceneFiles_.find(name);
    return "scenes/" + (it != sceneFiles_.end() ? it->second : name + ".json");
}

// The content goes first. A scene of the build order resolves there even when its file is missing,
// so a file of the same name in an extra folder cannot take its place. When no folder has the
// scene, the content path comes back and reading it fails.
std::string SceneManager::scenePath(const std::string& name) const {
    const std::string inContent = root_ + "/" + sceneLabel(name);
    if (indexOf(name) >= 0 || fs::exists(inContent)) return inContent;
    for (const std::string& folder : extraFolders_) {
        std::string p = folder + "/" + name + ".json";
        if (fs::exists(p)) return p;
    }
    return inContent;
}

// The position in the build order, or -1 for a scene that is not in it. A name listed twice
// answers with its first position.
int SceneManager::indexOf(const std::string& name) const {
    auto it = std::find(buildOrder_.begin(), buildOrder_.end(), name);
    return it == buildOrder_.end() ? -1 : int(it - buildOrder_.begin());
}

// The world is left alone until endOfFrame(), so the caller's own objects are still there when
// this returns. The flag marks the request, not the name, so even an empty name counts as one and
// is refused later by loadScene().
void SceneManager::load(const std::string& name) {
    if (hasPending_) return;  // the first request of a frame wins
    hasPending_ = true;
    pending_ = name;
}

void SceneManager::load(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= int(buildOrder_.size())) {
        log::error("no scene at build index " + std::to_string(buildIndex));
        return;
    }
    load(buildOrder_[std::size_t(buildIndex)]);
}

std::shared_ptr<AsyncLoad> SceneManager::loadAsync(const std::string& name) {
    auto op = std::make_shared<AsyncLoad>();
    op->scene_ = name;
    // Counts endOfFrame() calls, not time. The third call brings it to 0 and may already activate
    // the scene; the file is not read before then.
    op->framesLeft_ = 3;
    async_.push_back(op);
    return op;
}

// Gives the kept template while its object still lives and builds it again once it is gone. It
// works in World::current() and gives an empty reference when there is none. Everything that can
// refuse the name or the file comes before beginSceneLoad(), so each begin is matched by the
// finishSceneLoad() below, even when the build fails.
TemplateRef SceneManager::templ(const std::string& name) {
    auto it = templates_.find(name);
    if (it != templates_.end()) {
        if (it->second) return TemplateRef(it->second);
        templates_.erase(it);
    }
    World* w = World::current();
    if (!w) return {};
    std::string file = root_ + "/templates/" + name + ".json";
    // Reject names that would leave the templates folder.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) return {};
    if (!templateCycle(name).empty()) return {};
    Json j;
    std::string err;
    if (!readJsonFile(file, j, err)) return {};
    std::vector<ContentProblem> problems;
    // A template that contains itself, directly or through others, finds its name here and is
    // refused as a cycle instead of loading itself without end.
    templateChain_.push_back(name);
    w->beginSceneLoad();
    FileLoader loader(*this, *w, "templates/" + name + ".json", problems);
    GameObject* root = loader.buildChecked(j, nullptr);
    // buildChecked() catches standard exceptions, so one thrown while building still gets here. A
    // name left on the chain would make every later request for this template look like a cycle.
    templateChain_.pop_back();
    if (root) {
        root->setName(name);
        w->makeTemplate(root);
        // The root serves as both the start for relative paths and the sole named root, so
        // references inside a template cannot reach the scene around it.
        loader.resolveAll({root}, root);
    }
    w->finishSceneLoad({});
    if (problemSink_)
        problemSink_->insert(problemSink_->end(), problems.begin(), problems.end());
    else
        for (auto& p : problems) log::error(p.text());
    if (!root) {
        // A failure is not remembered: the next request reads the file again and reports its
        // problems again.
        templates_.erase(name);
        return {};
    }
    templates_[name] = root->ref();
    return TemplateRef(root->ref());
}

// Returns the loop as text, or an empty string when `name` is not being loaded. With Cart, Wheel
// and Bolt on the chain, asking for Wheel gives "Wheel -> Bolt -> Wheel"; Cart is left out because
// it is not part of the loop.
std::string SceneManager::templateCycle(const std::string& name) const {
    auto it = std::find(templateChain_.begin(), templateChain_.end(), name);
    if (it == templateChain_.end()) return {};
    std::string chain;
    for (; it != templateChain_.end(); ++it) chain += *it + " -> ";
    return chain + name;
}

// One loader serves the whole list, so an object can refer to another under a different root, in
// either direction. An entry that fails is skipped and the others are kept. A current world must
// exist, as it is used without a test.
std::vector<GameObject*> SceneManager::buildObjects(const Json& objects, const std::string& fileLabel,
                                                    std::vector<ContentProblem>& problems) {
    World& w = *World::current();
    FileLoader loader(*this, w, fileLabel, problems);
    std::vector<GameObject*> roots;
    if (!objects.is_array()) {
        problems.push_back({fileLabel, "", "objects", "\"objects\" must be a list"});
        return roots;
    }
    for (const Json& o : objects)
        if (GameObject* r = loader.buildChecked(o, nullptr)) roots.push_back(r);
    loader.resolveAll(roots, nullptr);
    return roots;
}

// What can refuse the scene comes before unloadScene(), so false means the old scene is still in
// place. From there on the result is true even if single objects were faulty, so callers have to
// look at `problems` as well.
bool SceneManager::loadScene(const std::string& name, std::vector<ContentProblem>& problems) {
    World& w = *World::current();
    std::string label = sceneLabel(name);
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
        problems.push_back({label, "", "", "not a scene name"});
        return false;
    }
    Json j;
    std::string err;
    if (!readJsonFile(scenePath(name), j, err)) {
        problems.push_back({label, "", "", err});
        return false;
    }
    if (!j.is_object()) {
        problems.push_back({label, "", "", "a scene file must be a JSON object"});
        return false;
    }
    w.unloadScene();
    current_ = name;
    // Back to the defaults first, so that a scene without some setting does not inherit it from
    // the one before.
    settings_ = RenderSettings();
    FileLoader settingsCtx(*this, w, label, problems);
    if (j.contains("settings")) readSettings(j["settings"], settings_, settingsCtx);
    w.beginSceneLoad();
    std::vector<GameObject*> roots = buildObjects(j.contains("objects") ? j["objects"] : Json::array(), label, problems);
    w.finishSceneLoad(roots);
    ++loadCount_;
    return true;
}

// Replaces the scene during the call, so pointers into the old one are no good afterwards. A
// request already noted by load() is not cancelled and still runs at the next endOfFrame().
bool SceneManager::loadNow(const std::string& name) {
    std::vector<ContentProblem> problems;
    bool ok = loadScene(name, problems);
    for (auto& p : problems) log::error(p.text());
    if (!ok) log::error("scene \"" + name + "\" could not be loaded");
    return ok;
}

// Performs at most one scene load a frame, whether it was asked for by load() or by an
// asynchronous operation.
void SceneManager::endOfFrame(World& w) {
    // Asynchronous loads advance one step a frame and activate when ready (and allowed).
    std::string asyncScene;
    std::shared_ptr<AsyncLoad> activating;
    for (auto& op : async_) {
        if (op->done_) continue;
        if (op->framesLeft_ > 0) {
            --op->framesLeft_;
            // Stops at 0.9 while the operation waits for its turn or for permission; 1 is set
            // after the load has been carried out.
            op->progress_ = std::min(0.9f, op->progress_ + 0.3f);
        }
        // A direct load() goes first. An operation that is ready but passed over stays at 0 frames
        // left and is tried again next frame, and of several ready ones the earliest requested is
        // taken.
        if (op->framesLeft_ == 0 && op->allowActivation && !activating && !hasPending_) activating = op;
    }
    if (activating) {
        hasPending_ = true;
        pending_ = activating->scene_;
    }
    async_.erase(std::remove_if(async_.begin(), async_.end(), [](auto& op) { return op->done_; }), async_.end());
    if (!hasPending_) return;
    // The request is copied and cleared before loading, so that a load() made while the new scene
    // is being set up is kept for the next frame and not wiped.
    std::string name = pending_;
    hasPending_ = false;
    pending_.clear();
    std::vector<ContentProblem> problems;
    bool ok = loadScene(name, problems);
    for (auto& p : problems) log::error(p.text());
    if (!ok) log::error("scene \"" + name + "\" could not be loaded; staying in \"" + current_ + "\"");
    if (activating) {
        activating->progress_ = 1;
        // Set even when the scene could not be loaded, so that code waiting on the operation does
        // not wait for good.
        activating->done_ = true;
        async_.erase(std::remove(async_.begin(), async_.end(), activating), async_.end());
    }
    (void)w;
}

// Goes over the build order, the file names, the templates and the registered checks, gathering
// problems instead of stopping at the first. A broken build order is the exception and ends the
// check, as there is no scene list to follow. `problems` is declared before the scratch world
// because the manager inside that world keeps a pointer to it.
std::vector<ContentProblem> SceneManager::checkAll() {
    std::vector<ContentProblem> problems;
    World check;  // a scratch world: objects are built and resolved, but no hook ever runs
    SceneManager& sm = SceneManager::of(check);
    sm.problemSink_ = &problems;  // problems of templates loaded on the way are the check's too
    std::string err;
    if (!sm.setContentRoot(root_, &err)) {
        problems.push_back({"build_order.json", "", "", err});
        return problems;
    }
    std::vector<std::string> seen;
    for (const std::string& name : sm.buildOrder_) {
        if (std::find(seen.begin(), seen.end(), name) != seen.end())
            problems.push_back({"build_order.json", "", "", "scene \"" + name + "\" is listed twice"});
        seen.push_back(name);
        std::string label = sm.sceneLabel(name);
        Json j;
        // Read straight from the content root and not through scenePath(), so a copy in an extra
        // folder cannot hide a missing file.
        if (!readJsonFile(root_ + "/" + label, j, err)) {
            problems.push_back({label, "", "", err});
            continue;
        }
        if (!j.is_object()) {
            problems.push_back({label, "", "", "a scene file must be a JSON object"});
            continue;
        }
        if (j.contains("name") && !j["name"].is_string())
            problems.push_back({label, "", "name", "\"name\" must be a text, got " + jsonv::describe(j["name"])});
        else if (j.contains("name") && j["name"].get<std::string>() != name)
            problems.push_back({label, "", "name", "the file names the scene " + jsonv::describe(j["name"])});
        FileLoader ctx(sm, check, label, problems);
        RenderSettings rs;
        if (j.contains("settings")) readSettings(j["settings"], rs, ctx);
        check.beginSceneLoad();
        sm.buildObjects(j.contains("objects") ? j["objects"] : Json::array(), label, problems);
        // The objects are dropped before the load is finished, and it is finished with no roots,
        // so the next scene starts from an empty world.
        check.unloadScene();
        check.finishSceneLoad({});
    }
    std::error_code ec;
    // Files: none may differ from another only in case (they could not share a folder on every
    // system), and every scene file belongs to a scene of the build order (test scenes live
    // outside the content).
    std::set<std::string> listedFiles;
    for (const std::string& name : sm.buildOrder_) listedFiles.insert(sm.sceneLabel(name));
    for (const char* folder : {"scenes", "templates"}) {
        std::map<std::string, std::string> folded;
        std::vector<std::string> names;
        // With `ec` given, a folder that cannot be opened yields no entries instead of an
        // exception.
        for (auto& e : fs::directory_iterator(root_ + "/" + folder, ec)) names.push_back(e.path().filename().string());
        // Directory order is unspecified; sorting keeps the report the same from run to run. Of
        // "Yard.json" and "yard.json" the capital sorts first, so the problem is filed under
        // "yard.json" and names the other.
        std::sort(names.begin(), names.end());
        for (const std::string& n : names) {
            const std::string label = std::string(folder) + "/" + n;
            std::string lower = n;
            // tolower() is undefined for negative values, which a plain char can hold for bytes
            // above 127, hence the cast.
            for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
            auto [it, fresh] = folded.emplace(lower, n);
            if (!fresh)
                problems.push_back({label, "", "", "differs only in case from " + std::string(folder) + "/" + it->second});
            if (std::string(folder) == "scenes" && n.size() > 5 && n.substr(n.size() - 5) == ".json" &&
                !listedFiles.count(label))
                problems.push_back({label, "", "", "is no scene of build_order.json"});
        }
    }
    // Every template, including those no scene names yet.
    for (auto& e : fs::directory_iterator(root_ + "/templates", ec)) {
        if (e.path().extension() != ".json") continue;
        std::string name = e.path().stem().string();
        Json j;
        std::string label = "templates/" + name + ".json";
        if (!readJsonFile(e.path().string(), j, err)) {
            problems.push_back({label, "", "", err});
            continue;
        }
        check.beginSceneLoad();
        // Built directly, because templ() would answer from its cache for a template that a scene
        // has already used. The name therefore has to be put on the chain by hand, or a template
        // containing itself would not be recognised at once.
        FileLoader loader(sm, check, label, problems);
        sm.templateChain_.push_back(name);
        GameObject* root = loader.buildChecked(j, nullptr);
        sm.templateChain_.pop_back();
        if (root) {
            check.makeTemplate(root);
            loader.resolveAll({root}, root);
        }
        check.finishSceneLoad({});
    }
    // Run last, with the content root and the same list, so a check can see the problems found
    // before it.
    for (auto& c : contentChecks()) c(root_, problems);
    return problems;
}

namespace scenes {
// The functions here are shorthands for the manager of world(), which of() adds if that world has
// none yet.
void load(const std::string& name) { SceneManager::of(world()).load(name); }
void load(int buildIndex) { SceneManager::of(world()).load(buildIndex); }
std::shared_ptr<AsyncLoad> loadAsync(const std::string& name) { return SceneManager::of(world()).loadAsync(name); }
const std::string& currentName() { return SceneManager::of(world()).currentName(); }
int currentIndex() { return SceneManager::of(world()).currentIndex(); }
TemplateRef templ(const std::string& name) { return SceneManager::of(world()).templ(name); }
WaitUntil waitFor(std::shared_ptr<AsyncLoad> op) {
    // The lambda holds its own share of the operation, so it stays alive while something waits on
    // it. A null operation counts as finished.
    return WaitUntil{[op] { return !op || op->isDone(); }};
}
}  // namespace scenes

}  // namespace eng
