// Canvas widgets under a finger: what is on top takes the press, value-changed runs once per
// real change, and a press on a collider is released to the object pressed.
#include "engine/physics/primitive_colliders.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"
#include "ui_fixture.h"

namespace uitest {

ENG_COMPONENT(UiCallCounter) {
    t.method("PauseToggle", &UiCallCounter::PauseToggle);
    t.method("SliderMoved", &UiCallCounter::SliderMoved);
}

TEST_F(UiTest, LayoutPlacesAnchoredRectsOnTheScaledScreen) {
    // A 2560 x 1440 screen doubles the 1280 x 720 reference; canvas y goes up, screen y down.
    world.screen() = {2560, 1440, 160};
    GameObject* c = canvas();
    GameObject* r = rect(c, "R", {100, 50}, {40, 20});
    auto* rt = r->get<RectTransform>();
    const Rect s = rt->screenRect();
    EXPECT_FLOAT_EQ(s.x, 160);   // (100 - 20) * 2
    EXPECT_FLOAT_EQ(s.y, 1320);  // 1440 - (50 + 10) * 2
    EXPECT_FLOAT_EQ(s.width, 80);
    EXPECT_FLOAT_EQ(s.height, 40);
    // Scale doubles the rectangle about its pivot.
    r->transform().setLocalScale({2, 2, 1});
    EXPECT_FLOAT_EQ(rt->screenRect().width, 160);
    EXPECT_FLOAT_EQ(rt->screenCenter().x, 200);
}

TEST_F(UiTest, TapReachesTheTopmostWidgetOnly) {
    UiCallCounter* gc = counter();
    GameObject* c = canvas();
    Button* under = button(c, "PlayButton", {640, 360}, gc);
    step();
    tap({640, 360});
    EXPECT_EQ(gc->calls.size(), 1u) << "an uncovered button takes the tap";

    // A panel image drawn after the button (a later sibling) covers it and swallows the tap.
    GameObject* panel = rect(c, "Panel", {640, 360}, {1280, 720});
    panel->add<Image>();
    tap({640, 360});
    EXPECT_EQ(gc->calls.size(), 1u) << "the covered button must not be clicked";
    EXPECT_EQ(under->clickCount(), 1);

    // A panel that does not catch rays lets the tap through again...
    panel->get<Image>()->raycastTarget = false;
    tap({640, 360});
    EXPECT_EQ(gc->calls.size(), 2u);
    // ... and a canvas with a higher sorting order is on top of a later one in scene order.
    panel->get<Image>()->raycastTarget = true;
    panel->setActive(false);
    GameObject* front = canvas("Dialog", 5);
    rect(front, "Blocker", {640, 360}, {400, 400})->add<Image>();
    GameObject* back = canvas("Back", -1);
    button(back, "Other", {640, 360}, gc);
    tap({640, 360});
    EXPECT_EQ(gc->calls.size(), 2u);
    EXPECT_EQ(under->clickCount(), 2);
}

TEST_F(UiTest, ClickNeedsPressAndReleaseOnTheSameInteractableButton) {
    UiCallCounter* gc = counter();
    GameObject* c = canvas();
    Button* b = button(c, "B", {300, 300}, gc);
    // Released away from the button: no click, but the press and release reach its object.
    auto* onButton = b->object().add<UiCallCounter>();
    input::scripted::press(0, {300, 300});
    step();
    EXPECT_TRUE(b->isPressed());
    input::scripted::move(0, {900, 600});
    step();
    input::scripted::release(0);
    step();
    EXPECT_EQ(b->clickCount(), 0);
    EXPECT_EQ(onButton->pointerDowns, 1);
    EXPECT_EQ(onButton->pointerUps, 1);
    EXPECT_FALSE(b->isPressed());

    // Not interactable, by itself or through a canvas group: the press is swallowed.
    b->interactable = false;
    tap({300, 300});
    b->interactable = true;
    c->add<CanvasGroup>()->interactable = false;
    tap({300, 300});
    EXPECT_EQ(b->clickCount(), 0);
    c->get<CanvasGroup>()->interactable = true;
    tap({300, 300});
    EXPECT_EQ(b->clickCount(), 1);
    EXPECT_EQ(gc->calls, std::vector<std::string>{"PauseToggle"});
}

TEST_F(UiTest, SliderValueChangedOncePerRealChange) {
    UiCallCounter* gc = counter("ImpFunctions");
    GameObject* c = canvas();
    GameObject* so = rect(c, "Slider", {640, 100}, {1200, 40});
    so->add<Image>();
    auto* s = so->add<Slider>();
    s->minValue = 0;
    s->maxValue = 12;
    s->wholeNumbers = true;
    Binding bind;
    bind.target = gc->object().ref();
    bind.method = "SliderMoved";
    s->onValueChanged.push_back(bind);
    GameObject* fill = rect(so, "Fill", {0, 0}, {0, 0});
    s->fillRect = fill->ref();
    step();

    s->setValue(3);
    s->setValue(3);    // same value: nothing
    s->setValue(3.2f); // rounds to 3: nothing
    s->setValue(20);   // clamps to 12
    s->setValue(12);
    EXPECT_EQ(gc->values, (std::vector<float>{3, 12}));
    EXPECT_FLOAT_EQ(fill->get<RectTransform>()->anchorMax.x, 1);

    // A finger on the left quarter drags it to 3; holding still changes nothing more.
    input::scripted::press(0, {40 + 1200 * 0.25f, 100});
    step(3);
    input::scripted::move(0, {40 + 1200 * 0.5f, 100});
    step();
    input::scripted::release(0);
    step();
    EXPECT_EQ(gc->values, (std::vector<float>{3, 12, 3, 6}));
    EXPECT_FLOAT_EQ(s->value(), 6);
    EXPECT_FLOAT_EQ(fill->get<RectTransform>()->anchorMax.x, 0.5f);
}

TEST_F(UiTest, ToggleFlipsOnClickAndShowsItsMark) {
    GameObject* c = canvas();
    GameObject* to = rect(c, "Gyro", {200, 200}, {100, 100});
    to->add<Image>();
    auto* t = to->add<Toggle>();
    GameObject* mark = rect(to, "Check", {0, 0}, {10, 10});
    mark->add<Image>()->raycastTarget = false;
    t->graphic = mark->ref();
    int changes = 0;
    t->addListener([&](bool) { ++changes; });
    tap({200, 200});
    EXPECT_FALSE(t->isOn());
    EXPECT_FALSE(mark->get<Image>()->enabled());
    t->setIsOn(false);
    EXPECT_EQ(changes, 1);
}

TEST_F(UiTest, ColliderPressIsReleasedToThePressedObject) {
    GameObject* camObj = world.createObject("Camera");
    camObj->setTag("MainCamera");
    camObj->add<Camera>();
    // Two boards in front of the camera: the left half of the view sees one, the right the other.
    auto board = [&](const char* name, float x) {
        GameObject* o = world.createObject(name);
        o->transform().setPosition({x, 0, 20});
        o->add<BoxCollider>()->size = {20, 20, 1};
        return o->add<UiCallCounter>();
    };
    auto* left = board("CancelBtn", -10);
    auto* right = board("GetCoinsBtn", 10);
    GameObject* c = canvas();
    rect(c, "HudButton", {1200, 650}, {100, 100})->add<Image>();
    step();

    input::scripted::press(0, {300, 360});
    step();
    EXPECT_EQ(left->pointerDowns, 1);
    input::scripted::move(0, {1000, 360});
    step();
    input::scripted::release(0);
    step();
    EXPECT_EQ(left->pointerUps, 1) << "the release goes to the object pressed";
    EXPECT_EQ(right->pointerDowns + right->pointerUps, 0);

    // A press the interface takes never reaches the scene.
    tap({1200, 650});  // canvas units and touch pixels both count y from the bottom here
    EXPECT_EQ(left->pointerDowns + right->pointerDowns, 1);
}

TEST_F(UiTest, CanvasDrawListFollowsHierarchyAndGroupAlpha) {
    GameObject* c = canvas();
    c->add<CanvasGroup>()->alpha = 0.5f;
    GameObject* bg = rect(c, "Bg", {640, 360}, {100, 100});
    bg->add<Image>()->color = Color(1, 0, 0, 1);
    GameObject* label = rect(bg, "EnemiesCounter", {0, 0}, {100, 40});
    auto* t = label->add<Text>();
    t->text = "5 敌人";
    step();
    const auto& items = canvasDrawList().items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].kind, DrawItem::Kind::Quad);
    EXPECT_FLOAT_EQ(items[0].color.a, 0.5f);
    EXPECT_EQ(items[1].kind, DrawItem::Kind::Text);
    EXPECT_EQ(items[1].text, "5 敌人");
    EXPECT_FLOAT_EQ(items[1].color.a, 0.5f);
}

TEST(WrapText, BreaksAtSpacesBetweenWideCharactersAndLongWords) {
    // The fixed estimate: 0.55 em per Latin character, 1 em per CJK character.
    render::setTextMeasure(nullptr);
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"aa bb cc", 6 * 0.55f * 10, {"aa bb", "cc"}},
        {"任务完成", 25, {"任务", "完成"}},
        {"abcdefgh", 4 * 0.55f * 10 + 0.1f, {"abcd", "efgh"}},
        {"one\ntwo", 1000, {"one", "two"}},
        {"", 100, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(wrapText(c.text, 10, c.width), c.lines);
    }
}

}  // namespace uitest
