/*
 * Fades a text in by raising its alpha frame by frame. onEnable finds the text, sets the start
 * alpha and books FadeTrue, whose flag lets onFrame do the raising.
 */
#include "game/cutscenes/text_fader_script.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"

using namespace eng;

void TextFaderScript::onEnable() {
    if (GameObject* o = TextGO.get()) myText = o->get<ui::Text>();
    if (ui::Text* t = myText.get()) t->color.a = alphaValStart;
    invoke("FadeTrue", timerOfFadeStart);
}

void TextFaderScript::onDisable() {
    if (ui::Text* t = myText.get()) t->color.a = alphaValStart;
}

void TextFaderScript::onFrame() {
    ui::Text* t = myText.get();
    // From alpha 0 at speed 0.5 the fade takes 2 s; the min keeps the last step from passing 1.
    if (t && startFade && t->color.a < 1) t->color.a = std::min(1.0f, t->color.a + time().deltaTime * fadingSpeed);
}

ENG_COMPONENT(TextFaderScript) {
    t.field("TextGO", &TextFaderScript::TextGO);
    t.field("alphaValStart", &TextFaderScript::alphaValStart);
    t.field("fadingSpeed", &TextFaderScript::fadingSpeed);
    t.field("timerOfFadeStart", &TextFaderScript::timerOfFadeStart);
    t.method("FadeTrue", &TextFaderScript::FadeTrue);
}
