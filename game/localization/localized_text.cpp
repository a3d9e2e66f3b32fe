/*
 * Puts one half of a text pair on an element together with its font; clearing the font for English
 * undoes a Chinese font set earlier.
 */
#include "game/localization/localized_text.h"

#include "engine/ui/graphic.h"

namespace localization {

bool show(eng::ui::Text& text, const Pair& pair) {
    switch (current()) {
    case Choice::English:
        text.setText(pair.english);
        text.font.clear();
        return true;
    case Choice::Chinese:
        text.setText(pair.chinese);
        text.font = kChineseFont;
        return true;
    case Choice::Other: break;
    }
    return false;
}

}  // namespace localization
