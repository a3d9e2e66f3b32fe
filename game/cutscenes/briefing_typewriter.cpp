/*
 * Types briefings one character at a time from sequences that wait between letters. Both
 * components append to textAdded, show it, and compare it with the known page texts to find where
 * a page ends. TyperEffect runs through its fixed text in a single sequence. TyperEffectLevel3
 * runs one sequence per page: the end of a page puts the next text in `message` and schedules
 * CallAgain, or schedules offit, which ends the intro.
 */
#include "game/cutscenes/briefing_typewriter.h"

#include "engine/log/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/time/sequence.h"
#include "engine/ui/graphic.h"
#include "game/cutscenes/binoc_anim_skip_btn.h"
#include "game/flow/flow_support.h"
#include "game/flow/mission_state.h"
#include "game/flow/pref_keys.h"

using namespace eng;

namespace {

// The characters of a UTF-8 text, one code point each, so that a Chinese briefing appears
// glyph by glyph and never shows half a character.
std::vector<std::string> characters(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte tells the length: 0x41 gives 1, 0xC3 gives 2 (0xC3 >> 5 is 6), 0xE4 gives
        // 3 (0xE4 >> 4 is 0xE). A stray byte that fits no pattern counts as 1, so the loop still
        // moves forward.
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A character cut off by the end of the text yields just the bytes that are left.
        if (i + n > s.size()) n = s.size() - i;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

void showText(const ObjectRef& target, const std::string& text) {
    if (GameObject* g = target.get())
        if (auto* t = g->get<ui::Text>()) t->setText(text);
}

void show(const ObjectRef& o, bool on) {
    if (GameObject* g = o.get()) g->setActive(on);
}

}  // namespace

// ---- TyperEffect ----------------------------------------------------------------------------------

const char* const TyperEffect::kPageEnds[3] = {
    "Officer, you are going to approach the area from the north. In this mission north side security post of the "
    "enemy camp has to be cleared for an easy security breach.",
    " Two guards standing and talking to each other, One sitting on ground busy in work, One standing back towards "
    "sniper, & One patrolling at small distance.",
    "The enemy isn't aware of your presence so take your first shot carefully. Good Luck!",
};
// Must equal the three page ends joined, character for character, including the leading space of
// the second and the missing space before "The enemy". After a mismatch textAdded would never
// equal a page end, so the page would not clear and the canvas would not be hidden.
const char* const TyperEffect::kBriefing =
    "Officer, you are going to approach the area from the north. In this mission north side security post of the "
    "enemy camp has to be cleared for an easy security breach. Two guards standing and talking to each other, One "
    "sitting on ground busy in work, One standing back towards sniper, & One patrolling at small distance.The enemy "
    "isn't aware of your presence so take your first shot carefully. Good Luck!";

ENG_COMPONENT(TyperEffect) {
    t.field("letterPause", &TyperEffect::letterPause);
    t.field("textAdded", &TyperEffect::textAdded);
    t.field("AllText", &TyperEffect::AllText);
    t.field("canvas", &TyperEffect::canvas);
    t.field("message", &TyperEffect::message);
    t.method("offit", &TyperEffect::offit);
}

void TyperEffect::onEnable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    message = kBriefing;
    // The component and the characters are passed as parameters, not captured. Parameters are kept
    // in the coroutine's frame, while captures would die with the temporary lambda at the first
    // suspension.
    startSequence([](TyperEffect* self, std::vector<std::string> chars) -> Sequence {
        log::info("called");
        for (const std::string& c : chars) {
            self->textAdded += c;
            showText(self->AllText, self->textAdded);
            if (self->textAdded == kPageEnds[0] || self->textAdded == kPageEnds[1]) {
                // Only the buffer is emptied; the finished page stays on screen until the next
                // letter replaces it.
                self->textAdded.clear();
            } else if (self->textAdded == kPageEnds[2]) {
                self->textAdded.clear();
                self->invoke("offit", 1);
            }
            // Even with a letterPause of 0 this holds typing to one character per frame at most.
            co_await NextFrame{};
            co_await WaitSeconds{self->letterPause};
        }
    }(this, characters(message)));
}

void TyperEffect::offit() { show(canvas, false); }

// ---- TyperEffectLevel3 ----------------------------------------------------------------------------

ENG_COMPONENT(TyperEffectLevel3) {
    t.field("letterPause", &TyperEffectLevel3::letterPause);
    t.field("textAdded", &TyperEffectLevel3::textAdded);
    t.field("AllText", &TyperEffectLevel3::AllText);
    t.field("canvas", &TyperEffectLevel3::canvas);
    t.field("message", &TyperEffectLevel3::message);
    t.field("message1", &TyperEffectLevel3::message1);
    t.field("message2", &TyperEffectLevel3::message2);
    t.field("message3", &TyperEffectLevel3::message3);
    t.field("stopTimerTyperMsgEnd", &TyperEffectLevel3::stopTimerTyperMsgEnd);
    t.field("voicePrompts", &TyperEffectLevel3::voicePrompts);
    t.field("vpNum", &TyperEffectLevel3::vpNum);
    t.field("MusicBGBinocularAnim", &TyperEffectLevel3::MusicBGBinocularAnim);
    t.field("BinocAnimationSkipButtonGO", &TyperEffectLevel3::BinocAnimationSkipButtonGO);
    t.field("binocularCameraGO", &TyperEffectLevel3::binocularCameraGO);
    t.method("starttypingSound", &TyperEffectLevel3::starttypingSound);
    t.method("CallAgain", &TyperEffectLevel3::CallAgain);
    t.method("offit", &TyperEffectLevel3::offit);
}

void TyperEffectLevel3::onStart() {
    // Must be set before typeText(), which splits `message` into characters when it is called.
    message = message1;
    typeText();
    invoke("starttypingSound", 0.4f);
    flow::setTimeScale(1);
}

void TyperEffectLevel3::typeText() {
    startSequence([](TyperEffectLevel3* self, std::vector<std::string> chars) -> Sequence {
        for (const std::string& c : chars) {
            self->textAdded += c;
            showText(self->AllText, self->textAdded);
            // The page just finished decides what follows; an empty next page ends the briefing.
            const std::string& done = self->textAdded;
            // A character has just been appended, so `done` is not empty and an empty page text
            // cannot match it. Finishing message1 with message2 empty sets `end`, and offit
            // follows 2 s later; with message2 filled it sets `next`, and CallAgain follows after
            // stopTimerTyperMsgEnd.
            bool next = false, end = false;
            if (done == self->message1) (self->message2.empty() ? end : next) = true, self->message = self->message2;
            if (done == self->message2) (self->message3.empty() ? end : next) = true, self->message = self->message3;
            if (done == self->message3) end = true, self->message.clear();
            if (next) self->invoke("CallAgain", self->stopTimerTyperMsgEnd);
            if (end) self->invoke("offit", 2);
            co_await WaitSeconds{self->letterPause};
        }
    }(this, characters(message)));
}

void TyperEffectLevel3::starttypingSound() {
    // The first page's voice is prompt 0, which is why vpNum starts at 1.
    if (prefkeys::isTrue(prefkeys::SoundOn) && !voicePrompts.empty()) show(voicePrompts[0], true);
    if (prefkeys::isTrue(prefkeys::MusicOn)) show(MusicBGBinocularAnim, true);
}

void TyperEffectLevel3::CallAgain() {
    if (!object().activeInHierarchy()) return;  // the intro was skipped: no further page
    // Cleared here and not at the page's end; otherwise the new page would be appended to the old
    // one and match no page text.
    textAdded.clear();
    if (prefkeys::isTrue(prefkeys::SoundOn) && vpNum >= 0 && vpNum < int(voicePrompts.size()))
        show(voicePrompts[vpNum], true);
    // Advances even when sound is off or the prompt is missing, so the number keeps step with the
    // pages: 1 for the second page, 2 for the third.
    ++vpNum;
    if (prefkeys::isTrue(prefkeys::MusicOn)) show(MusicBGBinocularAnim, true);
    typeText();
}

void TyperEffectLevel3::offit() {
    // Only an intro still running was watched to its end; one skipped meanwhile keeps its camera off.
    if (GameObject* cam = binocularCameraGO.get(); cam && cam->activeSelf() && !flow::mission().skipClicked) {
        // The second enabling is what the camera's script reads as the end of the intro. This has
        // to come before SkipAnimation below, which sets skipClicked and would make the test above
        // fail.
        cam->setActive(false);
        cam->setActive(true);
    }
    if (GameObject* g = BinocAnimationSkipButtonGO.get())
        if (auto* skip = g->get<BinocAnimSkipBtn>()) skip->SkipAnimation();
    // Hidden even when no skip button is set.
    show(canvas, false);
}
