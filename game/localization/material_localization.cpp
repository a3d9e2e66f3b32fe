/*
 * Gives the MeshRenderer on the same object the texture for the stored language. The choice is
 * made once, in onStart, so a language switch afterwards leaves the texture as it is; without a
 * renderer nothing happens.
 */
#include "game/localization/material_localization.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/render/mesh_renderer.h"
#include "game/localization/language_rule.h"

void MaterialLocalization::onStart() {
    eng::MeshRenderer* r = get<eng::MeshRenderer>();
    if (!r) return;
    switch (localization::current()) {
    case localization::Choice::English: r->texture = EnglishTexture; break;
    case localization::Choice::Chinese: r->texture = ChineseTexture; break;
    case localization::Choice::Other: break;
    }
}

ENG_COMPONENT(MaterialLocalization) {
    t.field("EnglishTexture", &MaterialLocalization::EnglishTexture);
    t.field("ChineseTexture", &MaterialLocalization::ChineseTexture);
}
