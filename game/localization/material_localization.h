// MaterialLocalization: gives the renderer on its object the English or the Chinese texture when
// it starts (painted signs and boards with words on them).
#pragma once

#include "engine/core/component.h"
#include "engine/data/assets.h"

class MaterialLocalization : public eng::Component {
public:
    eng::TextureRef EnglishTexture, ChineseTexture;
    void onStart() override;
};
