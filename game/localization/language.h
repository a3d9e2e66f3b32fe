// Language: the player's language choice, "m_Language" in the store ("English" or "Chinese").
// A language button calls setLanguage (2 Chinese, anything else English) or one of the two arrow
// actions, which switch to the other language.
//
// Only a choice writes the key: the component reads the stored language when it starts and
// changes nothing, so opening a screen that holds it never changes the player's language.
#pragma once

#include "engine/core/component.h"

enum class gameLanguage { English = 0, Chinese = 1 };

class Language : public eng::Component {
public:
    gameLanguage currentLanguage = gameLanguage::English;

    /// 2 selects Chinese, any other code English; writes "m_Language".
    void setLanguage(int languageCode);
    void OnNextButtonClicked();
    void OnPreviousButtonClicked();

    void onStart() override;

private:
    void switchOver();
};
