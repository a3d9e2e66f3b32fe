/*
 * Reads the stored language once, at creation, and puts the matching picture in the Image on the
 * same object. A later language switch does not reach it.
 */
#include "game/localization/gui_texture_localization.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/ui/graphic.h"
#include "game/localization/language_rule.h"

void GuiTextureLocalization::onCreate() {
    const eng::TextureRef* chosen = nullptr;
    switch (localization::current()) {
    case localization::Choice::English: chosen = &EnglishTexture; break;
    case localization::Choice::Chinese: chosen = &ChineseTexture; break;
    case localization::Choice::Other: break;
    }
    // chosen stays null for any other stored word, and *chosen tests false for a picture that is
    // not set.
    if (!chosen || !*chosen) return;
    if (eng::ui::Image* image = get<eng::ui::Image>()) image->sprite = *chosen;
}

ENG_COMPONENT(GuiTextureLocalization) {
    t.field("EnglishTexture", &GuiTextureLocalization::EnglishTexture);
    t.field("ChineseTexture", &GuiTextureLocalization::ChineseTexture);
}
