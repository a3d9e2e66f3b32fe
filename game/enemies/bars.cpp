/*
 * Reads and writes the images, texts, sounds and animators of objects through their handles. Each
 * call looks up the object and its widget afresh and stores nothing, so when either is absent a
 * write is dropped and a read gives 0 or an empty string.
 */
#include "game/enemies/bars.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"

using namespace eng;

namespace enemies::bars {

float fill(ObjectRef obj) {
    GameObject* o = obj.get();
    auto* img = o ? o->get<ui::Image>() : nullptr;
    // A missing bar reads the same as an empty one.
    return img ? img->getFillAmount() : 0.0f;
}

void setFill(ObjectRef obj, float amount) {
    if (GameObject* o = obj.get())
        if (auto* img = o->get<ui::Image>()) img->setFillAmount(amount);
}

void setText(ObjectRef obj, const std::string& t) {
    if (GameObject* o = obj.get())
        if (auto* txt = o->get<ui::Text>()) txt->setText(t);
}

std::string text(ObjectRef obj) {
    GameObject* o = obj.get();
    auto* txt = o ? o->get<ui::Text>() : nullptr;
    return txt ? txt->getText() : std::string();
}

void setSound(ObjectRef obj, bool on) {
    if (GameObject* o = obj.get())
        if (auto* s = o->get<AudioSource>()) s->setEnabled(on);
}

void enableAnimator(ObjectRef obj) {
    // Found by type name, so no animator header is needed here.
    if (GameObject* o = obj.get())
        if (Component* a = o->getByTypeName("Animator")) a->setEnabled(true);
}

}  // namespace enemies::bars
