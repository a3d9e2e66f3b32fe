/*
 * Turns world positions of tagged objects into screen marks, drawn in the GUI pass. The radar
 * works on the ground plane, using x and z relative to the player, while the pointers project
 * through the main camera and mark what falls outside the view. Most of the work is split in two:
 * a frame callback computes corners, edge points and boxes, and onGui() draws them. Projected
 * points have y going up and GUI points have y going down, so heights are flipped on the way. The
 * radar and pointers draw no marks while the game is paused.
 */
#include "game/jet/radar.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/gui.h"
#include "game/jet/flight_screen.h"

using namespace eng;

namespace {
// Without a GameUI in the world the game counts as running.
bool paused() {
    auto* ui = world().findComponent<GameUI>();
    return ui && ui->Mode != 0;
}
Camera* mainCamera() { return Camera::main(); }
}  // namespace

// ---- RadarSystem_New ------------------------------------------------------------------------------

void RadarSystem_New::onEnable() {
    // Replaces any configured Size with one taken from the screen: at 1920 by 1080 the offset is
    // (19.2, 21.6) and the radar is 336 pixels wide.
    const Screen& s = world().screen();
    PositionOffset = {float(s.width) * 0.01f, float(s.height) * 0.02f};
    Size = float(s.width) * 0.175f;
}

void RadarSystem_New::onFrame() {
    if (!Player) Player = object().ref();
    // radarPoint() divides by Scale, so zero and negative values are replaced before drawing.
    if (Scale <= 0) Scale = 1;
    const Screen& s = world().screen();
    const float W = float(s.width), H = float(s.height);
    Vec2 base{0, 0};
    switch (PositionAlignment) {
        case LeftTop: base = {0, 0}; break;
        case RightTop: base = {W - Size - 75, 0}; break;
        case LeftBot: base = {0, H - Size}; break;
        case RightBot: base = {W - Size, H - Size}; break;
        case MiddleTop: base = {float(s.width / 2) - Size / 2, 0}; break;
        case MiddleBot: base = {float(s.width / 2) - Size / 2, H - Size}; break;
        default: break;
    }
    inposition_ = PositionAlignment == None ? PositionOffset : base + PositionOffset;
}

// Scale is world units per pixel, and the player lands in the middle of the square. With the
// corner at (0, 0), Size 336 and Scale 2, an object at +100 x and +50 z from the player gives (50
// + 168, -25 + 168) = (218, 143); z is subtracted the other way round so that +z points up on
// screen.
Vec2 RadarSystem_New::radarPoint(Vec3 w) const {
    Vec3 p = Player ? Player->transform().position() : transform().position();
    return {inposition_.x + (w.x - p.x + Size * Scale / 2) / Scale, inposition_.y + (p.z - w.z + Size * Scale / 2) / Scale};
}

void RadarSystem_New::onGui() {
    // Reset before the pause check, so blipsDrawn() reports 0 while paused.
    blips_ = 0;
    if (paused()) return;
    const Rect area{inposition_.x, inposition_.y, Size, Size};
    const Vec2 centre{inposition_.x + Size / 2, inposition_.y + Size / 2};
    if (NavBG) gui::drawTexture(area, NavBG);
    if (Show) {
        gui::setColor(Color{ColorMult.r, ColorMult.g, ColorMult.b, Alpha});
        const gui::Matrix before = gui::matrix();
        // Blip positions stay unrotated and the matrix turns them round the radar's centre. The
        // background is drawn before this and the compass after the matrix is restored, so neither
        // turns with the map.
        if (MapRotation) gui::rotateAroundPivot(-transform().eulerAngles().y, centre);
        const Vec3 me = Player ? Player->transform().position() : transform().position();
        for (std::size_t i = 0; i < EnemyTag.size(); ++i) {
            const TextureRef& tex = i < Navtexture.size() ? Navtexture[i] : TextureRef();
            for (GameObject* o : findAllWithTag(EnemyTag[i])) {
                Vec3 wp = o->transform().position();
                // Two limits apply. This one is in world units with height ignored: Distance 100
                // at Scale 2 allows 200 units, which is 100 pixels on the radar. The later one is
                // in pixels and includes half the blip's width: Size 336 over 1.75 keeps the
                // blip's outer edge under 192 pixels from the centre.
                if (distance(Vec3{wp.x, 0, wp.z}, Vec3{me.x, 0, me.z}) > Distance * Scale) continue;
                Vec2 pt = radarPoint(wp);
                float tw = tex ? float(tex->width) / std::max(Scale, 1.0f) : 8, th = tex ? float(tex->height) / std::max(Scale, 1.0f) : 8;
                if (distance(pt, centre) + tw / 2 >= Size / AppearingValue) continue;
                if (tex) gui::drawTexture({pt.x - tw / 2, pt.y - th / 2, tw, th}, tex);
                else gui::drawRect({pt.x - 4, pt.y - 4, 8, 8}, Color{1, 0.2f, 0.2f, 1});
                ++blips_;
            }
        }
        gui::setMatrix(before);
        if (NavCompass) gui::drawTexture(area, NavCompass);
        // The sweep advances per drawing pass, not by elapsed time; 480 passes make a full turn.
        scanner_ += 0.75f;
        if (RadarScanner) {
            const gui::Matrix m = gui::matrix();
            gui::rotateAroundPivot(scanner_, centre);
            gui::drawTexture({centre.x - Size * 0.085f, centre.y - Size / 2, Size * 0.17f, Size / 2}, RadarScanner);
            gui::setMatrix(m);
        }
        gui::setColor(Color::white());
    }
}

ENG_COMPONENT(RadarSystem_New) {
    t.field("Size", &RadarSystem_New::Size);
    t.field("Distance", &RadarSystem_New::Distance);
    t.field("Alpha", &RadarSystem_New::Alpha);
    t.field("Scale", &RadarSystem_New::Scale);
    t.field("Show", &RadarSystem_New::Show);
    t.field("MapRotation", &RadarSystem_New::MapRotation);
    t.field("AppearingValue", &RadarSystem_New::AppearingValue);
    t.field("ColorMult", &RadarSystem_New::ColorMult);
    t.field("PositionAlignment", &RadarSystem_New::PositionAlignment);
    t.field("EnemyTag", &RadarSystem_New::EnemyTag);
    t.field("Navtexture", &RadarSystem_New::Navtexture);
    t.field("NavBG", &RadarSystem_New::NavBG);
    t.field("NavCompass", &RadarSystem_New::NavCompass);
    t.field("RadarScanner", &RadarSystem_New::RadarScanner);
    t.field("Player", &RadarSystem_New::Player);
}

void RadarDisable::onEnable() {
    if (GameObject* p = findWithTag("Player"))
        if (auto* r = p->getInChildren<RadarSystem_New>(true)) r->setEnabled(false);
}
// Switches the radar on whatever its state was before this component was enabled.
void RadarDisable::onDisable() {
    if (GameObject* p = findWithTag("Player"))
        if (auto* r = p->getInChildren<RadarSystem_New>(true)) r->setEnabled(true);
}
ENG_COMPONENT(RadarDisable) {}

// ---- pointer --------------------------------------------------------------------------------------

void pointer::onLateFrame() {
    arrows_.clear();
    boxes_.clear();
    Camera* cam = mainCamera();
    if (!cam) return;
    const Screen& s = world().screen();
    const float W = float(s.width), H = float(s.height);
    const Vec2 bounds{W / 2 * 0.85f, H / 2 * 0.85f};
    for (GameObject* o : findAllWithTag(EnemyTag)) {
        if (o->compareTag(PlayerTag)) continue;
        Vec3 sp = cam->worldToScreenPoint(o->transform().position());  // origin bottom left, z = depth
        const bool onScreen = sp.z > 0 && sp.x > 0 && sp.x < W && sp.y > 0 && sp.y < H;
        if (onScreen) {
            boxes_.push_back({sp.x, H - sp.y});
            continue;
        }
        Vec2 rel{sp.x - W / 2, sp.y - H / 2};
        if (sp.z < 0) rel = rel * -1.0f;  // behind the camera: mirrored
        // Measured from straight up, which makes m the slope y/x of the line from the screen
        // centre to the enemy. That line is cut at the top or bottom bound first, then at a side
        // if it runs too wide. On a 1000 by 600 screen the bounds are 425 and 255; an offset of
        // (800, 200) has slope 0.25, would reach 255 at x 1020, and so becomes (425, 106.25).
        float a = std::atan2(rel.y, rel.x) - kPi / 2;
        float cosA = std::cos(a), sinA = std::sin(a);
        float m = std::fabs(sinA) > 1e-6f ? cosA / -sinA : 1e6f;
        float B = cosA > 0 ? bounds.y : -bounds.y;
        Vec2 pos{B / m, B};
        if (pos.x > bounds.x) pos = {bounds.x, m * bounds.x};
        else if (pos.x < -bounds.x) pos = {-bounds.x, -m * bounds.x};
        arrows_.push_back({pos, a * kRad2Deg + 180});
    }
}

void pointer::onGui() {
    if (paused()) return;
    const Screen& s = world().screen();
    const float W = float(s.width), H = float(s.height);
    const float box = H * 0.1f;
    for (Vec2 b : boxes_) {
        if (IndicatorTex) gui::drawTexture({b.x - box / 2, b.y - box / 2, box, box}, IndicatorTex);
    }
    const float size = H * 0.06f;
    for (const Arrow& a : arrows_) {
        Vec2 c{W / 2 + a.pos.x, H / 2 - a.pos.y};
        // The matrix is saved and restored for each arrow, otherwise every rotation would add to
        // the one before.
        const gui::Matrix m = gui::matrix();
        gui::setColor(Color{1, 0.15f, 0.1f, 1});
        gui::rotateAroundPivot(-a.angle, c);
        if (ArrowTex) gui::drawTexture({c.x - size / 2, c.y - size / 2, size, size}, ArrowTex);
        else gui::drawRect({c.x - size / 4, c.y - size / 2, size / 2, size}, Color{1, 0.15f, 0.1f, 1});
        gui::setMatrix(m);
        gui::setColor(Color::white());
    }
}

ENG_COMPONENT(pointer) {
    t.field("EnemyTag", &pointer::EnemyTag);
    t.field("PlayerTag", &pointer::PlayerTag);
    t.field("IndicatorTex", &pointer::IndicatorTex);
    t.field("ArrowTex", &pointer::ArrowTex);
}

// ---- pointer1 / pointer2 -------------------------------------------------------------------------

void pointer1::onFrame() {
    show_ = false;
    Camera* cam = mainCamera();
    GameObject* e = enemyTarget.get();
    if (!cam || !e) return;
    const Screen& s = world().screen();
    const float W = float(s.width), H = float(s.height);
    Vec3 p = cam->worldToScreenPoint(e->transform().position());
    float dx = p.x - W / 2;
    float c = std::fabs(dx) > 1e-4f ? (p.y - H / 2) / dx : 1e4f;
    if (p.y > H) arrow_ = {(H - H / 2) / c + W / 2, H};
    else if (p.y < 0) arrow_ = {-(H / 2) / c + W / 2, 7};
    else if (p.x > W) arrow_ = {W - 7, H / 2 + c * (W - 7 - W / 2)};
    else arrow_ = {0, p.y};
    show_ = !(p.z > 0 && p.x >= 0 && p.x <= W && p.y >= 0 && p.y <= H);
}

void pointer1::onGui() {
    if (!show_ || !targetArrow || paused()) return;
    const float H = float(world().screen().height);
    gui::drawTexture({arrow_.x, H - arrow_.y, 24, 24}, targetArrow);
}

ENG_COMPONENT(pointer1) {
    t.field("enemyTarget", &pointer1::enemyTarget);
    t.field("targetArrow", &pointer1::targetArrow);
}

void pointer2::onGui() {
    Camera* cam = mainCamera();
    if (!cam || !icon || paused()) return;
    const Screen& s = world().screen();
    const float W = float(s.width), H = float(s.height);
    Vec3 p = cam->worldToScreenPoint(transform().position());
    if (p.z > 0 && p.x >= 0 && p.x <= W && p.y >= 0 && p.y <= H) return;
    // A direction in camera space is not mirrored for objects behind the camera, unlike a
    // projected point. Its parts lie between -1 and 1, so on a 1200 by 700 screen the icon's
    // centre stays within 500 pixels sideways and 300 up or down of the middle.
    Vec3 dir = cam->transform().inverseTransformDirection((transform().position() - cam->transform().position()).normalized());
    float size = iconSize * float(s.width / 500);
    Vec2 c{W / 2 + dir.x * (W - W / 6) / 2, H / 2 - dir.y * (H - H / 7) / 2};
    gui::drawTexture({c.x - size / 2, c.y - size / 2, size, size}, icon);
}

ENG_COMPONENT(pointer2) {
    t.field("icon", &pointer2::icon);
    t.field("iconSize", &pointer2::iconSize);
}

void TargetIndicatorScript::onFrame() {
    transform().rotate({0, 0, Speed * time().deltaTime});
    if (!Player) Player = findWithTag("Player");
    if (GameObject* p = Player.get()) {
        // Scale grows in step with distance, so the marker looks about equally large from the
        // player's position: 200 units away gives 9.
        float k = 0.045f * distance(transform().position(), p->transform().position());
        Vec3 s = transform().localScale();
        transform().setLocalScale({k, k, s.z});
    }
}

ENG_COMPONENT(TargetIndicatorScript) {
    t.field("Speed", &TargetIndicatorScript::Speed);
    t.field("Player", &TargetIndicatorScript::Player);
}
