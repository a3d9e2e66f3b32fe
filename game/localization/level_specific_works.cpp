/*
 * Sets up a mission scene in one pass at creation: objects are activated, the player and the
 * aerial camera are moved to their markers, then the briefing and picture are filled in. Each step
 * checks its own references, so one left empty skips that step and the rest still run.
 */
#include "game/localization/level_specific_works.h"


#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/ui/graphic.h"
#include "game/combat/action_camera_new.h"
#include "game/combat/combat_util.h"
#include "game/localization/language_rule.h"

using namespace eng;

void LevelSpecificWorks::onCreate() {
    for (const ObjectRef& o : ActivateThem)
        if (GameObject* g = o.get()) g->setActive(true);

    // Both the player and the marker must exist; otherwise the player stays where the scene put
    // it.
    if (GameObject* sniper = Sniper.get())
        if (GameObject* at = playerpos.get())
            sniper->transform().setPositionAndRotation(at->transform().position(), at->transform().rotation());

    if (GameObject* cam = AirCamera.get()) {
        if (GameObject* at = CameraInitialPosTop.get())
            cam->transform().setPositionAndRotation(at->transform().position(), at->transform().rotation());
        // The target is given even when there is no start marker, because the two checks are
        // independent.
        if (ActionCameraNew* follow = cam->get<ActionCameraNew>()) follow->target = PlayerPosAerialView;
    }

    if (GameObject* go = MissionTextGO.get()) fillBriefing(*go);

    if (GameObject* go = MissionImageGO.get())
        if (ui::Image* image = go->get<ui::Image>()) image->sprite = MissionImage;
}

void LevelSpecificWorks::fillBriefing(GameObject& go) {
    // text points into one of this component's own strings, so it stays valid only while they are
    // unchanged; null means a stored word that is neither language.
    const char* text = localization::pick(MissionText.c_str(), MissionTextChinese.c_str());
    if (!text) return;
    // A successful write to message1 ends the work here, so the Text element is touched only when
    // no such field took the briefing.
    if (combat::setFieldByName(go, "message1", std::string(text))) return;
    if (ui::Text* t = go.get<ui::Text>()) {
        t->setText(text);
        if (localization::current() == localization::Choice::Chinese) t->font = localization::kChineseFont;
    }
}

ENG_COMPONENT(LevelSpecificWorks) {
    t.field("ActivateThem", &LevelSpecificWorks::ActivateThem);
    t.field("Sniper", &LevelSpecificWorks::Sniper);
    t.field("playerpos", &LevelSpecificWorks::playerpos);
    t.field("AirCamera", &LevelSpecificWorks::AirCamera);
    t.field("CameraInitialPosTop", &LevelSpecificWorks::CameraInitialPosTop);
    t.field("PlayerPosAerialView", &LevelSpecificWorks::PlayerPosAerialView);
    t.field("MissionText", &LevelSpecificWorks::MissionText);
    t.field("MissionTextChinese", &LevelSpecificWorks::MissionTextChinese);
    t.field("MissionTextGO", &LevelSpecificWorks::MissionTextGO);
    t.field("MissionImage", &LevelSpecificWorks::MissionImage);
    t.field("MissionImageGO", &LevelSpecificWorks::MissionImageGO);
}
