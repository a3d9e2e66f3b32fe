/*
 * Applies one language's half of a text and font pair, or of an image pair, to the element on the
 * same object. onCreate finds the element, then apply picks the text or image path by the change
 * field. onEnable and, in Realtime mode, onFrame run the same path again, reading the stored
 * language afresh each time.
 */
#include "game/localization/localization_manager.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/ui/graphic.h"
#include "game/localization/language_rule.h"

using namespace eng;
using localization::Choice;

// The element must be looked up before apply runs, and only the kind named by change is looked up.
// Changing that field later leads to a reference this method did not fill.
void LocalizationManager::onCreate() {
    if (change == localize::Text) m_TextField = get<ui::Text>();
    else m_Image = get<ui::Image>();
    apply();
}

// A panel hidden while the language changed is shown again with the new texts on its first frame.
void LocalizationManager::onEnable() { apply(); }

void LocalizationManager::onFrame() {
    // Realtime picks up a language switch while the object stays visible; StartOnly waits until it
    // is next enabled.
    if (processAt == processingTime::Realtime) apply();
}

void LocalizationManager::apply() {
    if (change == localize::Text) changeTextFieldFont();
    else changeImageSprite();
}

void LocalizationManager::changeTextFieldFont() {
    ui::Text* t = m_TextField.get();
    if (!t) return;
    switch (localization::current()) {
    case Choice::English:
        // Text and font are tested separately: with an empty englishText and a set englishFont,
        // only the font changes.
        if (!englishText.empty()) t->setText(englishText);
        if (!englishFont.empty()) t->font = englishFont;
        break;
    case Choice::Chinese:
        if (!chineseText.empty()) t->setText(chineseText);
        if (!chineseFont.empty()) t->font = chineseFont;
        break;
    case Choice::Other: break;
    }
}

void LocalizationManager::changeImageSprite() {
    ui::Image* i = m_Image.get();
    if (!i) return;
    switch (localization::current()) {
    case Choice::English:
        if (englishImage) i->sprite = englishImage;
        break;
    case Choice::Chinese:
        if (chineseImage) i->sprite = chineseImage;
        break;
    case Choice::Other: break;
    }
}

ENG_COMPONENT(LocalizationManager) {
    t.field("processAt", &LocalizationManager::processAt);
    t.field("change", &LocalizationManager::change);
    t.field("englishText", &LocalizationManager::englishText);
    t.field("chineseText", &LocalizationManager::chineseText);
    t.field("englishFont", &LocalizationManager::englishFont);
    t.field("chineseFont", &LocalizationManager::chineseFont);
    t.field("englishImage", &LocalizationManager::englishImage);
    t.field("chineseImage", &LocalizationManager::chineseImage);
    t.method("changeTextFieldFont", &LocalizationManager::changeTextFieldFont);
    t.method("changeImageSprite", &LocalizationManager::changeImageSprite);
}
