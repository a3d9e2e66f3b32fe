// The mood of a mission: its sky and ambient light, one of several looks of its surroundings,
// thunder over the area, and scenery kept from one mission to the next and shown only in some.
// The renderer's sky is a colour that the fog meets at the horizon, so a "sky" here is a colour.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"

/// As the scene is made: its ambient light and its sky, and when given the haze the horizon fades
/// into (`fogcol` with a non-zero alpha; `fogStart` and `fogEnd` when above 0). A part of a scene
/// shown later (an operation of the operations scene) sets its own weather as it first shows.
class LightAndSkybox : public eng::Component {
public:
    eng::Color ambientcol{0.45f, 0.42f, 0.38f, 1};
    eng::Color skyboxMat{0.62f, 0.74f, 0.86f, 1};
    eng::Color fogcol{0, 0, 0, 0};  ///< alpha 0: the scene's fog colour stays
    float fogStart = 0, fogEnd = 0;  ///< 0: the scene's own
    void onCreate() override;
};

/// Each time it is enabled: the sky and the ambient light (a change of weather or time of day).
class SkyboxChanger : public eng::Component {
public:
    eng::Color mySkybox{0.62f, 0.74f, 0.86f, 1};
    eng::Color ambientColor{0.45f, 0.42f, 0.38f, 1};
    void onEnable() override;
};

/// When first enabled: one of the looks, drawn at random, comes on.
class EnvironmentLooks : public eng::Component {
public:
    std::vector<eng::ObjectRef> environmentLooksAll;
    void onEnable() override;

private:
    bool done_ = false;
};

/// As the scene is made: `env` comes on.
class AwakeTheEnvironment : public eng::Component {
public:
    eng::ObjectRef env;
    void onCreate() override;
};

/// Thunder: 7 s after it is first enabled, then every `repeatAfter` seconds, a small or a big
/// strike (even odds) at one of thunderPos, turned as another drawn on its own. Each strike also
/// lights the whole sky and the ground for a blink (`flashSeconds`), then the weather is as it was.
class ThunderingEffects : public eng::Component {
public:
    eng::TemplateRef thunderPrefabSmall, thunderPrefabBig;
    std::vector<eng::ObjectRef> thunderPos;
    float repeatAfter = 12;
    float flashSeconds = 0.15f;
    int strikes = 0;  ///< so far (tests read it)

    void onEnable() override;
    void ThunderCall();
    void EndFlash();
    bool flashing() const { return flashing_; }

private:
    bool flashing_ = false;
    eng::Color skyBefore_, ambientBefore_;
    bool done_ = false;
    // The weather draws from its own generator, so it never shifts the fight's random draws.
    eng::Random weather_{11};
};

/// Scenery kept across scene loads (one copy of each: later ones remove themselves); shown in its
/// mission and hidden elsewhere, decided again at every scene it reaches: ReusableInLevel1 in
/// "Level1", ReusableInLevel2 in "MEP_Scene_02_Autumn". The other values leave it as it is.
class ReusableAsset : public eng::Component {
public:
    enum PerformThis {
        ReusableInLevel1, ReusableInLevel2, ReusableInLevel3, ReusableInLevel4,
        ReusableInLevel5, ReusableInLevel6, ReusableInLevel7, ReusableInLevel8
    };
    PerformThis action = ReusableInLevel1;
    void onCreate() override;
    /// Shown (1) or hidden (0) in `scene`, or left as it is (-1).
    static int showsIn(PerformThis action, const std::string& scene);
    /// Shows or hides every kept asset for the scene now loaded.
    static void decideAll();
};
