/*
 * Keeps the player's language choice in step with the stored key. Starting only reads the key into
 * currentLanguage, while both arrow actions go through switchOver to setLanguage, the one place
 * here that writes it.
 */
#include "game/localization/language.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "game/flow/pref_keys.h"
#include "game/localization/language_rule.h"

void Language::onStart() {
    // Any word but Chinese shows as English here, and nothing is written back, so the stored word
    // survives.
    currentLanguage = localization::current() == localization::Choice::Chinese ? gameLanguage::Chinese
                                                                                 : gameLanguage::English;
}

void Language::setLanguage(int languageCode) {
    currentLanguage = languageCode == 2 ? gameLanguage::Chinese : gameLanguage::English;
    prefkeys::write(prefkeys::m_Language, currentLanguage == gameLanguage::Chinese ? prefkeys::Chinese
                                                                                    : prefkeys::English);
}

void Language::switchOver() {
    // A stored word other than the two (edited by hand) is left alone: the player picks with the
    // language button itself, which calls setLanguage.
    switch (localization::current()) {
    // These are setLanguage's codes, not gameLanguage values: Chinese is code 2 but enum value 1,
    // so passing the enum value would select English.
    case localization::Choice::English: setLanguage(2); break;
    case localization::Choice::Chinese: setLanguage(1); break;
    case localization::Choice::Other: break;
    }
}

void Language::OnNextButtonClicked() { switchOver(); }
void Language::OnPreviousButtonClicked() { switchOver(); }

ENG_COMPONENT(Language) {
    t.field("currentLanguage", &Language::currentLanguage);
    t.method("setLanguage", &Language::setLanguage);
    t.method("OnNextButtonClicked", &Language::OnNextButtonClicked);
    t.method("OnPreviousButtonClicked", &Language::OnPreviousButtonClicked);
}
