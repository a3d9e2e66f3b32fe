/*
 * Turns immediate-mode calls into quads and texts in the renderer's gui draw list, and answers
 * clicks from the current touches. beginPass clears the list and the drawing state and notes where
 * fingers went down; widgets called before endPass then add their items with the current group
 * offset, matrix, colour and depth. Everything shares one static state, reached through ps().
 * Finger start points and window drags in it outlast a pass, because a press or a drag spans
 * several frames. Outside a pass the widgets draw nothing and report no clicks.
 */
#include "engine/ui/gui.h"

#include <cmath>
#include <map>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"

namespace eng::gui {
namespace {

// Stands in wherever a style's font size is zero or less; drawing and textSize both use it, so
// measured and drawn text agree.
constexpr float kDefaultFontSize = 16;

Style makeStyle(const char* name, TextAlign align, Color bg, bool wrap = false) {
    Style s;
    s.name = name;
    s.alignment = align;
    s.verticalCenter = align == TextAlign::Center;
    s.backgroundColor = bg;
    s.activeBackgroundColor = Color(bg.r + 0.2f, bg.g + 0.2f, bg.b + 0.2f, bg.a);
    s.wordWrap = wrap;
    return s;
}

struct Drag {
    int finger = -1;
    Vec2 grab;  // finger position minus the window's corner, in the window's parent space
};

struct PassState {
    bool inPass = false;
    Screen screen;
    Color color = Color::white();
    int depth = 0;
    Matrix matrix;
    const Skin* skin = nullptr;
    std::vector<Vec2> offsets;  // group stack (cumulative top-left corners)
    int order = 0;
    // Where each finger went down (top-left pixels), for clicks; kept across frames.
    std::map<int, Vec2> fingerStart;
    std::vector<int> finished;   // fingers lifted last frame, forgotten at the next pass
    std::map<int, Drag> drags;   // per window id
    int window = -1;             // the window whose contents run
    Vec2 windowParentOffset;
    Rect windowRect;
    bool warned = false;
};

PassState& ps() {
    static PassState s;
    return s;
}

// Replaces the whole state, including the finger starts, drags and warning flag that beginPass
// leaves alone.
static bool registeredReset = registerStaticReset([] { ps() = PassState{}; });

// The gate in front of the drawing calls. It warns once and then stays quiet until the state is
// reset, so a misplaced call does not fill the log every frame.
bool usable() {
    if (ps().inPass) return true;
    if (!ps().warned) {
        ps().warned = true;
        log::warning("gui: drawing is only possible inside onGui");
    }
    return false;
}

// Each entry already includes the groups around it, so the top one alone is the full offset.
Vec2 offset() { return ps().offsets.empty() ? Vec2{} : ps().offsets.back(); }

/// A touch in top-left screen pixels.
Vec2 flip(Vec2 touch) { return {touch.x, float(ps().screen.height) - touch.y}; }

/// A screen point in the current group's coordinates (matrix undone).
Vec2 toLocal(Vec2 screenTopLeft) { return ps().matrix.inverse().apply(screenTopLeft) - offset(); }

// The right and bottom edges are excluded, so a point on the border shared by two adjoining
// rectangles hits only one of them.
bool inside(const Rect& r, Vec2 p) { return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height; }

Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Places an item on the screen and appends it. The group offset comes first and the matrix second,
// the reverse of what toLocal does for touches; change both together or clicks will miss what is
// drawn.
void emit(render::DrawItem item) {
    PassState& s = ps();
    Vec2 o = offset();
    item.x += o.x;
    item.y += o.y;
    const Matrix& m = s.matrix;
    // The angle is read from the image of the x axis. Without a rotation the matrix's translation
    // is simply added; with one, the translation is folded into the pivot instead.
    const float angle = std::atan2(m.b, m.a) * kRad2Deg;
    if (std::fabs(angle) > 1e-4f) {
        // A rotation about a fixed point: solve (I - M) p = t for the pivot.
        const float a = 1 - m.a, b = -m.c, c = -m.b, d = 1 - m.d;
        const float det = a * d - b * c;
        if (std::fabs(det) > 1e-8f) {
            // Cramer's rule. A 90 degree turn about (10, 0) has t = (10, -10) and a determinant of
            // 2, which gives back the pivot (10, 0).
            item.pivot = {(d * m.tx - b * m.ty) / det, (a * m.ty - c * m.tx) / det};
            item.rotation += angle;
        }
    } else {
        item.x += m.tx;
        item.y += m.ty;
    }
    item.depth = s.depth;
    // Rises by one with each item, so the order of calls within a pass is kept.
    item.order = s.order++;
    render::guiDrawList().items.push_back(std::move(item));
}

void quad(Rect r, const TextureRef& tex, Color c, Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1}) {
    render::DrawItem it;
    it.kind = render::DrawItem::Kind::Quad;
    it.x = r.x, it.y = r.y, it.width = r.width, it.height = r.height;
    it.texture = tex;
    it.color = mul(ps().color, c);
    it.uvMin = uvMin;
    it.uvMax = uvMax;
    emit(std::move(it));
}

// Empty text adds no item. Wrapping is a parameter of its own because text areas force it on and
// window titles force it off, whatever the style says.
void text(Rect r, std::string_view t, const Style& st, bool wrap) {
    if (t.empty()) return;
    render::DrawItem it;
    it.kind = render::DrawItem::Kind::Text;
    it.x = r.x, it.y = r.y, it.width = r.width, it.height = r.height;
    it.text = std::string(t);
    it.fontSize = st.fontSize > 0 ? st.fontSize : kDefaultFontSize;
    it.align = st.alignment;
    it.wrap = wrap;
    it.verticalCenter = st.verticalCenter;
    it.color = mul(ps().color, st.textColor);
    emit(std::move(it));
}

void background(Rect r, const Style& st, bool active) {
    // A pressed style without a pressed image keeps its normal image.
    const TextureRef& tex = active && st.activeBackground ? st.activeBackground : st.background;
    // Images are drawn in white so the style's colour does not tint them; that colour counts only
    // when there is no image.
    Color c = tex ? Color::white() : (active ? st.activeBackgroundColor : st.backgroundColor);
    // A fully transparent colour adds no item, which is how default labels go without a
    // background.
    if (tex) quad(r, tex, c);
    else if (c.a > 0) quad(r, {}, c);
}

/// Whether a finger that went down inside `r` is still down inside it (pressed look), and
/// whether one was lifted inside it in this frame (a click).
void pointerOn(Rect r, bool& pressed, bool& clicked) {
    pressed = clicked = false;
    for (const input::Touch& t : input::touches()) {
        // A finger with no recorded start cannot press anything.
        auto it = ps().fingerStart.find(t.fingerId);
        if (it == ps().fingerStart.end()) continue;
        // The start is kept in screen pixels and converted with the group and matrix in force now,
        // so both points are compared with the widget where it currently stands.
        const bool startIn = inside(r, toLocal(it->second));
        const bool nowIn = inside(r, toLocal(flip(t.position)));
        if (!startIn || !nowIn) continue;
        // A lifted finger still has its start point here, because beginPass forgets it only on the
        // following pass.
        if (t.phase == input::Touch::Ended) clicked = true;
        else if (t.phase != input::Touch::Canceled) pressed = true;
    }
}

// Touches are read before drawing, so the pressed look appears in the same frame. Background,
// image and label are added in that order, which their order numbers keep.
bool buttonImpl(Rect r, std::string_view label, const TextureRef* image, const Style& st) {
    if (!usable()) return false;
    bool pressed, clicked;
    pointerOn(r, pressed, clicked);
    background(r, st, pressed);
    if (image && *image) quad(r, *image, Color::white());
    text(r, label, st, st.wordWrap);
    return clicked;
}

}  // namespace

// ---- skins ------------------------------------------------------------------------------------

const Style* Skin::find(std::string_view name) const {
    // With duplicate names the first style in the list wins. The pointer leads into the skin's own
    // list, so changing that list can invalidate it.
    for (const Style& s : customStyles)
        if (s.name == name) return &s;
    return nullptr;
}

const Skin& defaultSkin() {
    static const Skin s = [] {
        Skin k;
        const Color panel{0.1f, 0.1f, 0.12f, 0.8f};
        k.box = makeStyle("box", TextAlign::Center, panel);
        k.label = makeStyle("label", TextAlign::Left, Color::clear());
        k.label.activeBackgroundColor = Color::clear();
        k.button = makeStyle("button", TextAlign::Center, Color{0.25f, 0.25f, 0.28f, 0.9f});
        k.textArea = makeStyle("textarea", TextAlign::Left, panel, true);
        k.window = makeStyle("window", TextAlign::Center, panel);
        // makeStyle centres vertically along with centred alignment; a window's title belongs at
        // the top, so that is undone here.
        k.window.verticalCenter = false;
        return k;
    }();
    return s;
}

const Skin& skin() { return ps().skin ? *ps().skin : defaultSkin(); }
// Only the pointer is kept, so the skin must live until another is set or the state is reset; null
// brings back the default skin.
void setSkin(const Skin* s) { ps().skin = s; }

// ---- pass state -------------------------------------------------------------------------------

bool inPass() { return ps().inPass; }
Color color() { return ps().color; }
void setColor(Color c) { ps().color = c; }
int depth() { return ps().depth; }
void setDepth(int d) { ps().depth = d; }
Matrix matrix() { return ps().matrix; }
void setMatrix(const Matrix& m) { ps().matrix = m; }

void rotateAroundPivot(float degrees, Vec2 pivot) {
    const float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    // Rotation about the pivot, in y-down space a positive angle turns clockwise on screen.
    Matrix rot;
    rot.a = cs, rot.b = sn, rot.c = -sn, rot.d = cs;
    // The translation is the pivot minus its rotated image, which makes the pivot map to itself.
    rot.tx = pivot.x - (cs * pivot.x - sn * pivot.y);
    rot.ty = pivot.y - (sn * pivot.x + cs * pivot.y);
    // Multiplies onto the current matrix, so successive calls add up instead of replacing each
    // other.
    ps().matrix = rot * ps().matrix;
}

// ---- drawing ----------------------------------------------------------------------------------

void drawTexture(Rect r, const TextureRef& tex, ScaleMode mode) {
    if (!usable() || !tex) return;
    const float tw = float(tex->width), th = float(tex->height);
    // Empty textures and rectangles are simply stretched, which keeps zeros out of the divisions
    // below.
    if (mode == ScaleMode::StretchToFill || tw <= 0 || th <= 0 || r.width <= 0 || r.height <= 0) {
        quad(r, tex, Color::white());
        return;
    }
    const float texAspect = tw / th, rectAspect = r.width / r.height;
    if (mode == ScaleMode::ScaleToFit) {
        Rect f = r;
        // The side that would overflow sets the scale and the other is centred: a 200 x 100
        // texture in a 100 x 100 rectangle is drawn 100 x 50, moved down by 25.
        if (texAspect > rectAspect) {
            f.height = r.width / texAspect;
            f.y = r.y + (r.height - f.height) / 2;
        } else {
            f.width = r.height * texAspect;
            f.x = r.x + (r.width - f.width) / 2;
        }
        quad(f, tex, Color::white());
    } else {
        Vec2 uvMin{0, 0}, uvMax{1, 1};
        // Here the rectangle stays full and the texture is cropped evenly: for the same 200 x 100
        // texture, keep is 0.5 and u runs from 0.25 to 0.75.
        if (texAspect > rectAspect) {
            const float keep = rectAspect / texAspect;
            uvMin.x = (1 - keep) / 2, uvMax.x = 1 - uvMin.x;
        } else {
            const float keep = texAspect / rectAspect;
            uvMin.y = (1 - keep) / 2, uvMax.y = 1 - uvMin.y;
        }
        quad(r, tex, Color::white(), uvMin, uvMax);
    }
}

void drawTextureWithTexCoords(Rect r, const TextureRef& tex, Rect uv) {
    if (!usable() || !tex) return;
    quad(r, tex, Color::white(), {uv.x, uv.y}, {uv.x + uv.width, uv.y + uv.height});
}

void drawRect(Rect r, Color c) {
    if (usable()) quad(r, {}, c);
}

void box(Rect r, std::string_view t) { box(r, t, skin().box); }
void box(Rect r, std::string_view t, const Style& st) {
    if (!usable()) return;
    background(r, st, false);
    text(r, t, st, st.wordWrap);
}

void label(Rect r, std::string_view t) { label(r, t, skin().label); }
void label(Rect r, std::string_view t, const Style& st) {
    if (!usable()) return;
    background(r, st, false);
    text(r, t, st, st.wordWrap);
}

std::string textArea(Rect r, std::string_view t) { return textArea(r, t, skin().textArea); }
// Displays the text and returns it unchanged, also outside a pass.
std::string textArea(Rect r, std::string_view t, const Style& st) {
    if (usable()) {
        background(r, st, false);
        text(r, t, st, true);
    }
    return std::string(t);
}

bool button(Rect r, std::string_view t) { return buttonImpl(r, t, nullptr, skin().button); }
bool button(Rect r, std::string_view t, const Style& st) { return buttonImpl(r, t, nullptr, st); }
bool button(Rect r, const TextureRef& image) { return buttonImpl(r, {}, &image, skin().button); }
bool button(Rect r, const TextureRef& image, const Style& st) { return buttonImpl(r, {}, &image, st); }

Rect window(int id, Rect r, const std::function<void(int)>& contents, std::string_view title) {
    return window(id, r, contents, title, skin().window);
}

// Draws a window, runs its contents in a group at its corner and returns where it now stands. The
// caller has to pass the returned rectangle in again next frame, or a dragged window goes back to
// its old place.
Rect window(int id, Rect r, const std::function<void(int)>& contents, std::string_view title, const Style& st) {
    if (!usable()) return r;
    PassState& s = ps();
    // A drag that began on an earlier frame moves the window with its finger.
    auto d = s.drags.find(id);
    if (d != s.drags.end() && d->second.finger >= 0) {
        bool found = false;
        for (const input::Touch& t : input::touches()) {
            if (t.fingerId != d->second.finger) continue;
            found = true;
            Vec2 p = toLocal(flip(t.position)) - d->second.grab;
            r.x = p.x, r.y = p.y;
            // The last position is applied before the drag ends, so the window stays where the
            // finger let go.
            if (t.phase == input::Touch::Ended || t.phase == input::Touch::Canceled) d->second.finger = -1;
        }
        // The finger is no longer among the touches, so the drag ends rather than waiting for a
        // lift that will not come.
        if (!found) d->second.finger = -1;
    }
    background(r, st, false);
    Style titleStyle = st;
    titleStyle.verticalCenter = false;
    text({r.x, r.y + 2, r.width, titleStyle.fontSize > 0 ? titleStyle.fontSize * 1.3f : 20}, title, titleStyle, false);

    // The surrounding window's values are put back after the contents have run, so windows can be
    // nested and dragWindow acts on the innermost one.
    const int outerWindow = s.window;
    const Vec2 outerParent = s.windowParentOffset;
    const Rect outerRect = s.windowRect;
    s.window = id;
    // Taken before this window's own offset is pushed, because drags are measured in the space
    // that holds the window.
    s.windowParentOffset = offset();
    s.windowRect = r;
    s.offsets.push_back(offset() + Vec2{r.x, r.y});
    if (contents) contents(id);
    s.offsets.pop_back();
    s.window = outerWindow;
    s.windowParentOffset = outerParent;
    s.windowRect = outerRect;
    return r;
}

// The handle starts at 0, 0 because the window's corner is the origin while its contents run.
void dragWindow() { dragWindow({0, 0, ps().windowRect.width, ps().windowRect.height}); }

void dragWindow(Rect handle) {
    if (!usable()) return;
    PassState& s = ps();
    // Outside a window's contents there is nothing to drag; a window with a negative id cannot be
    // dragged either.
    if (s.window < 0) return;
    for (const input::Touch& t : input::touches()) {
        if (t.phase != input::Touch::Began) continue;
        if (!inside(handle, toLocal(flip(t.position)))) continue;
        // The grab point in the window's parent space, so the window keeps its place under the finger.
        Vec2 parentLocal = ps().matrix.inverse().apply(flip(t.position)) - s.windowParentOffset;
        // A window at (100, 50) touched at (130, 60) stores a grab of (30, 10). When the finger is
        // at (150, 80) on a later frame, window() moves it to (120, 70).
        s.drags[s.window] = {t.fingerId, parentLocal - Vec2{s.windowRect.x, s.windowRect.y}};
        break;
    }
}

void beginGroup(Rect r) { ps().offsets.push_back(offset() + Vec2{r.x, r.y}); }
void endGroup() {
    // An extra endGroup is ignored.
    if (!ps().offsets.empty()) ps().offsets.pop_back();
}

Vec2 textSize(std::string_view t, const Style& st) {
    const float size = st.fontSize > 0 ? st.fontSize : kDefaultFontSize;
    // Measures the text as one unwrapped line, 1.2 times the font size high: 19.2 at size 16.
    return {render::measureText(t, size), size * 1.2f};
}

// ---- back end ---------------------------------------------------------------------------------

void beginPass(const Screen& screen) {
    PassState& s = ps();
    s.inPass = true;
    s.screen = screen;
    s.color = Color::white();
    s.depth = 0;
    s.matrix = {};
    s.skin = nullptr;
    s.offsets.clear();
    s.order = 0;
    s.window = -1;
    render::guiDrawList().clear();
    // Old fingers are forgotten before new touches are noted; the other way round, an id used
    // again at once would lose its fresh start point.
    for (int f : s.finished) s.fingerStart.erase(f);
    s.finished.clear();
    for (const input::Touch& t : input::touches()) {
        if (t.phase == input::Touch::Began) s.fingerStart[t.fingerId] = flip(t.position);
        if (t.phase == input::Touch::Ended || t.phase == input::Touch::Canceled) s.finished.push_back(t.fingerId);
    }
}

// Resets what drawing calls can change, but not the order counter or the draw list, so items added
// afterwards still follow the earlier ones.
void resetDrawState() {
    PassState& s = ps();
    s.color = Color::white();
    s.depth = 0;
    s.matrix = {};
    s.skin = nullptr;
    s.offsets.clear();
}

// Only closes the gate; the finished draw list stays in place until the next beginPass clears it.
void endPass() { ps().inPass = false; }

}  // namespace eng::gui
