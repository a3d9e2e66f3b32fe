/*
 * Drives the mission carousel around one shared number, imageCount. The start-up step may move it
 * to the furthest mission opened by saved progress, the arrow buttons change it by one, and each
 * frame this object glides towards the place belonging to it. The immediate-mode pass reads the
 * same number to draw the buttons, set the lock and choose the texts. Starting a mission records
 * its number and begins a background load; from then on the buttons are no longer drawn, and the
 * frame step shows the progress.
 */
#include "game/selection/selection_level.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/data/prefs.h"
#include "engine/data/scenes.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/gui.h"
#include "game/flow/pref_keys.h"

using namespace prefkeys;

// These statics outlive any single carousel object, so they need a reset of their own. Setting
// isFirstTimeMenuLoaded back to true also makes the next onStart look at the saved progress again.
static const bool selectionLevelReset = eng::registerStaticReset([] {
    SelectionLevel::imageCount = 1;
    SelectionLevel::isFirstTimeMenuLoaded = true;
});

namespace {
// The three text tables run in parallel: mission n is entry n - 1 in each, so a change of order in
// one has to be made in all of them.
const char* kTitles[9] = {"Mission 1 :", "Mission 2 :", "Mission 3:", "Mission 4:", "Mission 5:",
                          "Mission 6:", "Mission 7:", "Mission 8:", "Mission 9:"};
const char* kDescriptions[9] = {
    "The northside security post of the enemy camp has to be cleared \nfor an easy security breach. Good Luck!",
    "A convoy of 498 Brigade of enemy is passing through your area. \nEngage before it get vanished, Get maximum death toll.",
    "Enemy forces have occupied a village near the border and \nclaimed their control. Prove them wrong!",
    "Fresh cadets are being mobilised to the border, teach them the \nlesson of martyrdom!",
    "Enemy organised a Military Excercise in the middle of mountains. \nThey are preparing for Attack. Make them pay for it.",
    "Enemy are busy in their yearly victory celebration event, its a \nperfect time for a surprise attack on the isolated unit.",
    "Enemy command center causing lots of damage, mission is to \ntake down the entire command center, Good Luck!",
    "Enemy forces plan to attack north side village area and take control, \nrip down their plan and kill them. Good Luck!",
    "Enemy forces capture your man; rescue him before they cross \nthe border and vanish.",
};

// The same for a player who reads Chinese.
const char* kDescriptionsZh[9] = {
    "敌营北侧的哨所必须肃清，\n为突破防线扫清道路。祝你好运！",
    "敌军第498旅的车队正经过你的防区。\n在它消失之前开火，尽可能多地消灭敌人。",
    "敌军占领了边境附近的一个村庄，\n宣称已经控制了这里。证明他们错了！",
    "一批新兵正被调往边境，\n给他们上一堂牺牲的课！",
    "敌军在群山之中举行军事演习，\n正准备发动进攻。让他们付出代价。",
    "敌军正忙着庆祝一年一度的胜利日，\n正是突袭这支孤立部队的好时机。",
    "敌军指挥中心造成了大量破坏，\n任务是摧毁整个指挥中心。祝你好运！",
    "敌军计划进攻北面的村庄并夺取控制权，\n粉碎他们的计划，消灭他们。祝你好运！",
    "敌军抓走了我们的人；\n在他们越过边境消失之前把他救出来。",
};

}  // namespace

// These two hand out the English texts only; onGui takes the Chinese ones straight from their
// table. A number outside 1..9 gives an empty text, never a null pointer.
const char* SelectionLevel::title(int mission) { return mission >= 1 && mission <= 9 ? kTitles[mission - 1] : ""; }
const char* SelectionLevel::description(int mission) {
    return mission >= 1 && mission <= 9 ? kDescriptions[mission - 1] : "";
}

// Maps 1..9 to the nine separate fields. Any other k gives an empty reference, so callers test the
// result before using it.
eng::ObjectRef SelectionLevel::picture(int k) const {
    const eng::ObjectRef all[9] = {image1, image2, image3, image4, image5, image6, image7, image8, image9};
    return k >= 1 && k <= 9 ? all[k - 1] : eng::ObjectRef{};
}

void SelectionLevel::onStart() {
    // Time scale and listener pause are set outright, so the carousel runs and sounds even if the
    // scene before it left them paused.
    flow::setTimeScale(1);
    if (eng::Camera* cam = eng::Camera::main()) {
        const eng::Screen& s = eng::world().screen();
        // The orthographic size is half the visible height, so this keeps 14 world units across
        // the screen at any aspect ratio. At 1920 x 1080 it gives 14 / 1920 * 1080 * 0.5 = 3.94, a
        // height of 7.88 and a width of 14.
        if (s.width > 0) cam->orthographicSize = 14.0f / float(s.width) * float(s.height) * 0.5f;
    }
    if (isTrue(MusicOn)) flow::setActive(BGMusicGO, true);
    flow::setListenerPaused(false);
    if (isFirstTimeMenuLoaded) {
        // There is no break, so the highest cleared mission decides: with 1, 2 and 3 cleared,
        // imageCount ends at 4. The loop stops at 8 because no mission follows the ninth. With
        // nothing cleared the number stays as it was.
        for (int n = 1; n <= 8; ++n)
            if (eng::prefs().getString(levelClear(n), "") == ClearedTrue) imageCount = n + 1;
        // Done once until the statics are reset, so a later visit to this scene keeps the mission
        // last shown.
        isFirstTimeMenuLoaded = false;
    }
}

void SelectionLevel::onFrame() {
    // (No cleared key is written here: opening the carousel must not change the player's progress.)
    if (!load_.pending() && eng::input::getKeyUp("Escape")) eng::scenes::load("Store");
    const int k = imageCount;
    // The goal is measured from a neighbouring picture: mission 4 lies 16 units to the right of
    // image3, and mission 1, which has no left neighbour, 16 units to the left of image2.
    eng::ObjectRef target = k == 1 ? image2 : picture(k - 1);
    if (target) {
        const eng::Vec3 off = k == 1 ? eng::Vec3{-16, -0.535f, -8.82f} : eng::Vec3{16, -0.535f, -8.82f};
        const eng::Vec3 goal = target->transform().position() + off;
        // Each frame covers a share of the remaining distance, so the slide starts fast and
        // settles gently. At 60 frames per second the share is about 0.12; a slow frame of 0.2 s
        // would give 1.4, and the limit of 1 stops it from overshooting the goal.
        const float f = std::min(1.0f, eng::time().deltaTime * 7);
        transform().setPosition(lerp(transform().position(), goal, f));
    }
    if (load_.pending()) {
        const int whole = int(load_.progress() * 100);
        flow::setText(Loadingtext, std::to_string(whole) + "%");
        if (LoadingBar) {
            eng::Vec3 s = LoadingBar->transform().localScale();
            s.x = float(whole) / 100.0f;
            LoadingBar->transform().setLocalScale(s);
        }
    }
}

void SelectionLevel::onGui() {
    const eng::Screen& s = eng::world().screen();
    // Places and sizes are fractions of the screen. Several heights use W as well, which keeps the
    // shape of a button the same on any screen.
    const float W = float(s.width), H = float(s.height);
    const int k = imageCount;
    if (!load_.pending() && eng::gui::button({0.013f * W, 0.048f * H, 0.05f * W, 0.05f * W}, "<")) {
        clickSound();
        eng::scenes::load("Store");
    }
    bool open = k == 1;
    if (k == 1) {
        if (image2 && !image2->children().empty())
            if (eng::GameObject* lock = image2->children().front().get()) lock->setActive(false);
    } else if (eng::GameObject* pic = picture(k).get()) {
        // Mission k opens with the cleared key of mission k - 1. The first child of its picture is
        // treated as the lock and shown only while the mission is closed, so the order of the
        // children matters.
        open = eng::prefs().getString(levelClear(k - 1), "") == ClearedTrue;
        if (!pic->children().empty())
            if (eng::GameObject* lock = pic->children().front().get()) lock->setActive(!open);
    }
    // The start button is not drawn at all for a closed mission or during a load, so startMission
    // needs no such tests of its own.
    if (open && !load_.pending() &&
        eng::gui::button({0.85f * W, 0.76f * H, 0.12f * W, 0.12f * W * 233 / 256},
                         read(m_Language) == Chinese ? "开始" : "START"))
        startMission(k);
    if (imageCount <= 8 && !load_.pending() && eng::gui::button({0.9f * W, 0.35f * H, 0.05f * W, 0.1f * W}, ">")) {
        clickSound();
        // The move is asked for by name, so this string, the cancelInvoke in the method and the
        // registration at the end have to stay the same.
        invoke("leftMove", 0);
    }
    if (imageCount > 1 && !load_.pending() && eng::gui::button({0.05f * W, 0.35f * H, 0.05f * W, 0.1f * W}, "<")) {
        clickSound();
        invoke("rightMove", 0);
    }
    if (read(m_Language) == Chinese && imageCount >= 1 && imageCount <= 9) {
        flow::setText(TextMisObj, "任务 " + std::to_string(imageCount) + "：");
        flow::setText(TextObj, kDescriptionsZh[imageCount - 1]);
    } else {
        flow::setText(TextMisObj, title(imageCount));
        flow::setText(TextObj, description(imageCount));
    }
}

void SelectionLevel::startMission(int k) {
    flow::setActive(LoadingTexture, true);
    flow::setActive(LoadingGOFull, true);
    clickSound();
    flow::setActive(mainCanvasText1, false);
    flow::setActive(mainCanvasText2, false);
    flow::setActive(major, false);
    // Each mission is its own scene here, so the carousel starts "Level" + k (loading "Level1"
    // for every mission would play mission 1's place while recording mission k).
    prefkeys::write(LoadLevelNow, k);
    load_.start("Level" + std::to_string(k));
}

void SelectionLevel::leftMove() {
    // The range test repeats the limit of the arrow button, so a call by name cannot push the
    // number past 9 either.
    if (imageCount >= 1 && imageCount <= 8) ++imageCount;
    cancelInvoke("leftMove");
}

void SelectionLevel::rightMove() {
    // Likewise stops at 1: from 2 it goes to 1, and from 1 it stays.
    if (imageCount >= 2 && imageCount <= 9) --imageCount;
    cancelInvoke("rightMove");
}

void SelectionLevel::LoadLevel(std::string name) { load_.start(name); }
void SelectionLevel::clickSound() { flow::clickSound(*this, buttonClick); }

ENG_COMPONENT(SelectionLevel) {
    t.field("image1", &SelectionLevel::image1);
    t.field("image2", &SelectionLevel::image2);
    t.field("image3", &SelectionLevel::image3);
    t.field("image4", &SelectionLevel::image4);
    t.field("image5", &SelectionLevel::image5);
    t.field("image6", &SelectionLevel::image6);
    t.field("image7", &SelectionLevel::image7);
    t.field("image8", &SelectionLevel::image8);
    t.field("image9", &SelectionLevel::image9);
    t.field("TextObj", &SelectionLevel::TextObj);
    t.field("TextMisObj", &SelectionLevel::TextMisObj);
    t.field("LoadingTexture", &SelectionLevel::LoadingTexture);
    t.field("LoadingGOFull", &SelectionLevel::LoadingGOFull);
    t.field("Loadingtext", &SelectionLevel::Loadingtext);
    t.field("LoadingBar", &SelectionLevel::LoadingBar);
    t.field("BGMusicGO", &SelectionLevel::BGMusicGO);
    t.field("buttonClick", &SelectionLevel::buttonClick);
    t.field("mainCanvasText1", &SelectionLevel::mainCanvasText1);
    t.field("mainCanvasText2", &SelectionLevel::mainCanvasText2);
    t.field("major", &SelectionLevel::major);
    t.method("leftMove", &SelectionLevel::leftMove);
    t.method("rightMove", &SelectionLevel::rightMove);
    t.method("LoadLevel", &SelectionLevel::LoadLevel);
}
