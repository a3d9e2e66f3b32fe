// Showing a text pair on a text element by the language rule, with the font of that language.
#pragma once

#include "game/localization/language_rule.h"

namespace eng::ui {
class Text;
}

namespace localization {

/// Shows the pair's text for the stored language, with the Chinese font for Chinese and the
/// default font for English. Any other stored word leaves the element as it is (returns false).
bool show(eng::ui::Text& text, const Pair& pair);

}  // namespace localization
