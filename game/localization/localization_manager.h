// LocalizationManager: localizes the text (with its font) or the image of its own object by the
// stored language, each time its object is shown (so a panel re-shown after a language switch
// never draws its old texts) or again every frame. Empty halves of a pair keep what the
// scene set: a Chinese text without a Chinese font keeps the element's font.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/data/assets.h"

namespace eng::ui {
class Text;
class Image;
}  // namespace eng::ui

enum class localize { Text = 0, Image = 1 };
enum class processingTime { StartOnly = 0, Realtime = 1 };

class LocalizationManager : public eng::Component {
public:
    processingTime processAt = processingTime::StartOnly;
    localize change = localize::Text;
    std::string englishText, chineseText;
    /// Font names; empty keeps the element's font. "WenQuanYi Micro Hei" draws Chinese.
    std::string englishFont, chineseFont;
    eng::TextureRef englishImage, chineseImage;

    eng::Ref<eng::ui::Text> m_TextField;
    eng::Ref<eng::ui::Image> m_Image;

    void changeTextFieldFont();
    void changeImageSprite();

    void onCreate() override;
    void onEnable() override;
    void onFrame() override;

private:
    void apply();
};
