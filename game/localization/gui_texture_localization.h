// GuiTextureLocalization: an English and a Chinese picture for a screen image. It reads the
// language when created and shows the matching picture in the image of its own object, when the
// object has one and the picture is set (another stored word keeps the scene's picture).
#pragma once

#include "engine/core/component.h"
#include "engine/data/assets.h"

class GuiTextureLocalization : public eng::Component {
public:
    eng::TextureRef EnglishTexture, ChineseTexture;
    void onCreate() override;
};
