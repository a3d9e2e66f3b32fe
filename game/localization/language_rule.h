// The language rule every localized piece of the game follows: read "m_Language" (absent reads
// "English"), compare with "English" first, then "Chinese", and leave the content as the scene set
// it for any other word. There is no translation table: each text comes as a pair where it is used.
//
// Header-only, so the mission controller (game/flow) can follow the same rule without linking this
// folder.
#pragma once

#include <string>

#include "game/flow/pref_keys.h"

namespace localization {

/// The stored language as the rule sees it.
enum class Choice { English, Chinese, Other };

/// The font Chinese text is drawn with (Latin text uses the default font).
inline constexpr const char* kChineseFont = "WenQuanYi Micro Hei";

inline Choice current() {
    const std::string word = prefkeys::read(prefkeys::m_Language);
    if (word == prefkeys::English) return Choice::English;
    if (word == prefkeys::Chinese) return Choice::Chinese;
    return Choice::Other;
}

/// The text of a pair for the stored language, or null for any other word (the caller keeps
/// what it shows).
inline const char* pick(const char* english, const char* chinese) {
    switch (current()) {
    case Choice::English: return english;
    case Choice::Chinese: return chinese;
    case Choice::Other: break;
    }
    return nullptr;
}

/// A fixed text of the code in both languages.
struct Pair {
    const char* english;
    const char* chinese;
    const char* pick() const { return localization::pick(english, chinese); }
};

}  // namespace localization
