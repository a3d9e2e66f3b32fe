// Turrets and tanks that shoot at the player: Turretfire (a launcher fired when the player is in
// range, in front and in clear sight; a manned turret stands still once its crew is down), TankTurretRotator (one rocket, 3 s after it starts
// turning) and Level10TankAI (one rocket 8 s after the first shot, none once the oil tanker is
// gone).
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"

class Turretfire : public eng::Component {
public:
    eng::ObjectRef target;
    int Range = 100;
    eng::ObjectRef weapon;  ///< its object receives "Shoot" once per shot
    float delay = 2;
    /// The enemy who mans it; while set, the turret turns and fires only as long as he lives.
    eng::ObjectRef crew;
    bool manned = false;  ///< a crew was given in the scene
    float t = 0;
    bool fire = true;
    int shots = 0;
    void onEnable() override;
    void onFrame() override;
};

class TankTurretRotator : public eng::Component {
public:
    eng::ObjectRef target;
    eng::ObjectRef myTurret;
    eng::TemplateRef rocketPrefab;
    eng::ObjectRef rocketInsPoint;
    eng::ObjectRef tempPointer;
    bool oneRocketFire = false;
    void FireOneRocket();
    void onEnable() override;
    void onFrame() override;
};

class Level10TankAI : public eng::Component {
public:
    eng::ObjectRef turret, target;
    eng::TemplateRef rocketPrefab;
    eng::ObjectRef rocketFirePos, OilTanker, DustEffect;
    bool fireOnce = true;
    bool allowFire = false;
    void FireRocket();
    void AllowFireTrue() { allowFire = true; }
    void onFrame() override;
};
