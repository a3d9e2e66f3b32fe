// What shows the enemies: the radar in a screen corner (RadarSystem_New, RadarDisable), arrows at
// the screen edge and boxes round on-screen enemies (pointer, pointer1, pointer2) and the spinning
// target marker (TargetIndicatorScript).
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/data/assets.h"

class RadarSystem_New : public eng::Component {
public:
    enum Alignment { None = 0, LeftTop, RightTop, LeftBot, RightBot, MiddleTop, MiddleBot };
    float Size = 400, Distance = 100, Alpha = 0.5f, Scale = 1, AppearingValue = 1.75f;
    bool Show = true, MapRotation = false;
    eng::Color ColorMult = eng::Color::white();
    eng::Vec2 PositionOffset{0, 0};
    int PositionAlignment = None;
    std::vector<std::string> EnemyTag;
    std::vector<eng::TextureRef> Navtexture;
    eng::TextureRef NavBG, NavCompass, RadarScanner;
    eng::ObjectRef Player;

    void onEnable() override;
    void onFrame() override;
    void onGui() override;
    /// Where a world position (x, z) lands on the screen (pixels, origin top left).
    eng::Vec2 radarPoint(eng::Vec3 world) const;
    eng::Vec2 corner() const { return inposition_; }
    /// How many blips the last drawing pass showed.
    int blipsDrawn() const { return blips_; }

private:
    eng::Vec2 inposition_;
    float scanner_ = 0;
    int blips_ = 0;
};

class RadarDisable : public eng::Component {
public:
    void onEnable() override;
    void onDisable() override;
};

class pointer : public eng::Component {
public:
    std::string EnemyTag = "EnemyJet";
    std::string PlayerTag = "Player";
    eng::TextureRef IndicatorTex, ArrowTex;
    void onLateFrame() override;
    void onGui() override;
    int arrowsShown() const { return int(arrows_.size()); }
    int boxesShown() const { return int(boxes_.size()); }

private:
    struct Arrow {
        eng::Vec2 pos;  ///< offset from the screen centre, pixels, y up
        float angle;
    };
    std::vector<Arrow> arrows_;
    std::vector<eng::Vec2> boxes_;  ///< screen pixels, origin top left
};

class pointer1 : public eng::Component {
public:
    eng::ObjectRef enemyTarget;
    eng::TextureRef targetArrow;
    void onFrame() override;
    void onGui() override;

private:
    eng::Vec2 arrow_;
    bool show_ = false;
};

class pointer2 : public eng::Component {
public:
    eng::TextureRef icon;
    float iconSize = 50;
    void onGui() override;
};

class TargetIndicatorScript : public eng::Component {
public:
    float Speed = 90;
    eng::ObjectRef Player;
    void onFrame() override;
};
