#include "render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "render/ViewStretch.h"

namespace render {

namespace {

const Rgba kBars{0, 0, 0, 1};
const Rgba kNoSceneBackground{0.06f, 0.07f, 0.09f, 1};
const Rgba kSliderFill{0.35f, 0.85f, 0.4f, 1};
const Rgba kSliderTrack{0.1f, 0.1f, 0.1f, 0.7f};
const Rgba kCrosshair{1, 1, 1, 0.85f};
const Rgba kHitMarker{1, 1, 1, 1};
const Rgba kHeadHitMarker{1, 0.8f, 0.2f, 1};
const Rgba kKillMarker{1, 0.25f, 0.2f, 1};
const Rgba kScopeBlack{0, 0, 0, 1};
const Rgba kReticle{0.05f, 0.05f, 0.05f, 1};
constexpr float kScopeRadius = 330;  // reference units
constexpr float kTextEdge = 1.0f;    // how far the dark edge of a text over the view reaches
constexpr Rgba kTextEdgeColour{0.02f, 0.02f, 0.03f, 0.8f};

// Hover moves a channel 18% of the way to white (0.5 becomes 0.59), Pressed takes a quarter off it
// (0.5 becomes 0.375), and Disabled washes out most of the hue and nearly halves the alpha.
Rgba buttonColour(const Rgba& base, ButtonLook look) {
    switch (look) {
        case ButtonLook::Hover:
            return base.shaded(0.18f);
        case ButtonLook::Pressed:
            return base.shaded(-0.25f);
        case ButtonLook::Disabled:
            return base.greyed(0.85f).scaledAlpha(0.55f);
        default:
            return base;
    }
}

}  // namespace

// Stops at the first part that fails, so the error is that part's and the later ones are not
// started.
bool Renderer::init(const std::string& fontPath, std::string& error) {
    return canvas_.init(error) && text_.init(fontPath, error) && scene_.init(error);
}

void Renderer::drawScene(const FrameView& frame, const FramePlan& plan) {
    if (!frame.scene.hasCamera) return;
    // Fewer pixels to shade, stretched back over the view as they are copied across. It is
    // drawn before the frame's own pass begins, so that software OpenGL goes over the
    // frame's pixels once, in one pass with the 2D drawing.
    ViewStretch stretch = ViewStretch::of(plan.viewW, plan.viewH, frame.renderScale);
    viewPicture_.resize(stretch.width, stretch.height, true);
    // Pixels stretched by a whole number each way are taken as they are: as sharp as
    // filtering them, and software OpenGL copies them in a fraction of the time.
    viewPicture_.setFilter(stretch.wholePixels ? GL_NEAREST : GL_LINEAR);
    viewStretchedWhole_ = stretch.wholePixels;
    glBindFramebuffer(GL_FRAMEBUFFER, viewPicture_.framebuffer());
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, stretch.width, stretch.height);
    glClearColor(kBars.r, kBars.g, kBars.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    stats_ = scene_.draw(frame.scene, {frame.pixelLights, frame.shadowSize});
}

void Renderer::beginFrame(const FrameView& frame, const FramePlan& plan) {
    const int width = plan.width, height = plan.height;
    const GLint viewX = plan.viewX, viewY = plan.viewY;
    const GLsizei viewW = plan.viewW, viewH = plan.viewH;
    // The frame itself has no depth (the window neither): all that needs depth is drawn
    // off it. Software OpenGL copies a picture into such a frame many times faster.
    targetBuffer_ = 0;
    if (plan.target == DrawTarget::Picture) {
        picture_.resize(width, height, false);
        targetBuffer_ = picture_.framebuffer();
        width_ = width, height_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, targetBuffer_);

    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    // The view covers its part of the frame in its copy: only the bars beside it are
    // cleared, if any. Software OpenGL pays for every pixel of a clear.
    const bool viewFillsWindow = viewX == 0 && viewY == 0 && viewW == width && viewH == height;
    glClearColor(kBars.r, kBars.g, kBars.b, 1);
    if (!viewFillsWindow) glClear(GL_COLOR_BUFFER_BIT);
    canvas_.begin(width, height);
    if (frame.scene.hasCamera) {
        canvas_.copy(viewPicture_.colour(),
                     {static_cast<float>(viewX), static_cast<float>(height - viewY - viewH),
                      static_cast<float>(viewW), static_cast<float>(viewH)},
                     !viewStretchedWhole_);
    }

    // Everything after stays inside the letterboxed view.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewX, viewY, viewW, viewH);
    targetWidth_ = width, targetHeight_ = height;
    viewScissor_[0] = viewX, viewScissor_[1] = viewY, viewScissor_[2] = viewW,
    viewScissor_[3] = viewH;
    if (!frame.scene.hasCamera) {
        stats_ = {};
        glClearColor(kNoSceneBackground.r, kNoSceneBackground.g, kNoSceneBackground.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

void Renderer::drawOverlayPass(const FrameView& frame, const FramePlan& plan) {
    if (frame.scene.hasCamera) drawOverlay(frame.overlay, plan.box);
}

void Renderer::drawUiPass(const FrameView& frame, const FramePlan& plan) {
    drawUi(frame.ui, plan.box, frame.textureLimit);
}

void Renderer::drawAdsPass(const FrameView& frame, const FramePlan& plan) {
    drawAds(frame.ads, plan.box, frame.textureLimit);
}

void Renderer::drawVeilPass(const FrameView& frame, const FramePlan& plan) {
    for (const auto& item : frame.veil)
        drawItem(item, plan.box, frame.textureLimit);
}

void Renderer::endFrame(const FrameView&, const FramePlan&) {
    canvas_.end();
    glDisable(GL_SCISSOR_TEST);
    text_.endFrame();
}

// A frame's passes, in the order they are drawn.
const std::array<Renderer::Pass, 7> Renderer::kPasses = {{
    {"scene", &Renderer::drawScene},          // the 3D view, into its own picture
    {"frame", &Renderer::beginFrame},         // the target, its bars, the view copied over
    {"overlay", &Renderer::drawOverlayPass},  // the scope, the crosshair, the hit marks
    {"ui", &Renderer::drawUiPass},
    {"ads", &Renderer::drawAdsPass},    // over the game: the ads are not the game's
    {"veil", &Renderer::drawVeilPass},  // over everything: the window's word while suspended
    {"end", &Renderer::endFrame},
}};

void Renderer::draw(const FrameView& frame, int width, int height, DrawTarget target) {
    FramePlan plan;
    plan.width = std::max(width, 1);
    plan.height = std::max(height, 1);
    plan.target = target;
    plan.box = Letterbox::fit(plan.width, plan.height);
    plan.viewX = static_cast<GLint>(std::lround(plan.box.view.x));
    plan.viewW = static_cast<GLsizei>(std::lround(plan.box.view.w));
    plan.viewH = static_cast<GLsizei>(std::lround(plan.box.view.h));
    plan.viewY = static_cast<GLint>(plan.height - std::lround(plan.box.view.y) - plan.viewH);
    for (const Pass& pass : kPasses)
        (this->*pass.draw)(frame, plan);
}

std::vector<uint8_t> Renderer::readPixels() const {
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 3);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture_.framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    const size_t row = static_cast<size_t>(width_) * 3;
    for (int y = 0; y < height_; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row),
                    row,
                    topDown.begin() +
                        static_cast<std::ptrdiff_t>(static_cast<size_t>(height_ - 1 - y) * row));
    return topDown;
}

void Renderer::drawUi(const UiFrame& ui, const Letterbox& box, int textureLimit) {
    for (const auto& item : ui.items) {
        bool shown = item.model >= 0 && static_cast<size_t>(item.model) < ui.models.size();
        drawItem(item, box, textureLimit,
                 shown ? &ui.models[static_cast<size_t>(item.model)] : nullptr);
    }
}

void Renderer::drawAds(const AdFrame& ads, const Letterbox& box, int textureLimit) {
    for (const auto& piece : AdLayout::pieces(ads))
        drawItem(piece.item, box, textureLimit);
}

void Renderer::drawItem(const UiItem& item, const Letterbox& box, int textureLimit,
                        const ShownModel* model) {
    Rect rect = box.toWindow(item.rect);
    if (item.outline > 0) {
        drawOutline(rect, item.outline * box.scale, item.imageColour);
        return;
    }
    if (item.button == ButtonLook::Pressed) rect = rect.inset(rect.w * 0.02f, rect.h * 0.02f);
    if (item.turned) canvas_.setTransform({rect.centreX(), rect.centreY()}, item.axes);
    if (item.hasSlider) {
        Rgba bar = item.hasImage ? item.imageColour : kSliderFill;
        canvas_.rect(rect, item.hasImage ? bar.shaded(-0.6f).withAlpha(std::max(bar.a, 0.6f))
                                         : kSliderTrack);
        canvas_.rect({rect.x, rect.y, rect.w * item.sliderFraction, rect.h}, bar);
    } else if (model) {
        drawModelItem(rect, *model);
    } else if (item.hasImage) {
        Rgba colour = item.button == ButtonLook::None ? item.imageColour
                                                      : buttonColour(item.imageColour, item.button);
        if (item.sprite.empty() || !pictures_ ||
            !pictures_->paint(canvas_, item.sprite, rect, colour))
            canvas_.rect(rect, colour);
    } else if (item.button == ButtonLook::Hover) {
        canvas_.rect(rect, Rgba{1, 1, 1, 0.12f});
    }
    if (item.hasText) drawText(item, rect, box.scale, textureLimit);
    canvas_.resetTransform();
}

void Renderer::drawOutline(const Rect& rect, float width, const Rgba& colour) {
    canvas_.rect({rect.x, rect.y, rect.w, width}, colour);
    canvas_.rect({rect.x, rect.y + rect.h - width, rect.w, width}, colour);
    canvas_.rect({rect.x, rect.y + width, width, rect.h - 2 * width}, colour);
    canvas_.rect({rect.x + rect.w - width, rect.y + width, width, rect.h - 2 * width}, colour);
}

void Renderer::drawText(const UiItem& item, const Rect& rect, float scale, int textureLimit) {
    int pixelSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(item.fontSize) * scale)));
    const auto* label = text_.get(item.text, pixelSize, static_cast<int>(rect.w), textureLimit);
    if (!label) return;
    // A label rasterised smaller (the texture limit) is drawn back at its full size.
    float grow = static_cast<float>(pixelSize) / static_cast<float>(label->rasterSize);
    float w = static_cast<float>(label->width) * grow, h = static_cast<float>(label->height) * grow;
    float x = rect.x;
    if (item.align == TextAlign::Centre)
        x = rect.centreX() - w / 2;
    else if (item.align == TextAlign::Right)
        x = rect.x + rect.w - w;
    float y = rect.centreY() - h / 2;
    // A label at the size it was rasterised at, not turned, lays each texel on one pixel:
    // taken as they are, they are what filtering would give, and cheaper to draw in
    // software OpenGL.
    const GLint filter = grow == 1 && !item.turned ? GL_NEAREST : GL_LINEAR;
    const Point uv0{label->u0, label->v0}, uv1{label->u1, label->v1};
    if (label->page >= 0) canvas_.addSolidSource(label->texture, TextCache::kWhiteUv);
    if (item.textEdged) {
        // The letters drawn dark a little way round first: an edge that holds on any ground.
        const float d = std::max(1.0f, std::round(kTextEdge * scale));
        const Rgba edge = kTextEdgeColour.withAlpha(kTextEdgeColour.a * item.textColour.a);
        for (float dx : {-d, 0.0f, d})
            for (float dy : {-d, 0.0f, d})
                if (dx != 0 || dy != 0)
                    canvas_.image(label->texture, {std::round(x) + dx, std::round(y) + dy, w, h},
                                  edge, uv0, uv1, filter);
    }
    canvas_.image(label->texture, {std::round(x), std::round(y), w, h}, item.textColour, uv0, uv1,
                  filter);
}

void Renderer::drawModelItem(const Rect& rect, const ShownModel& model) {
    canvas_.end();
    SceneFrame frame;
    frame.hasCamera = true;
    frame.look = EnvironmentLook::studio();
    frame.look.sunDirection = engine::Vec3{0.4f, -0.7f, 0.5f}.normalized();
    // Seen from its left side.
    frame.camera.eye = {-model.distance, 0.15f, 0};
    frame.camera.rotation =
        engine::Quat::axisAngle({0, 1, 0}, 90) * engine::Quat::axisAngle({1, 0, 0}, 3);
    frame.camera.aspect = rect.w / std::max(rect.h, 1.0f);
    frame.camera.fieldOfView = model.fieldOfView;
    frame.meshes = model.meshes;

    auto x = static_cast<GLint>(std::lround(rect.x));
    auto w = static_cast<GLsizei>(std::lround(rect.w));
    auto h = static_cast<GLsizei>(std::lround(rect.h));
    auto y = static_cast<GLint>(targetHeight_ - std::lround(rect.y) - h);
    // The frame has no depth: the model is drawn with its own over a copy of what lies under
    // it, in the same place of a picture of the frame's size, and copied back.
    modelPicture_.resize(targetWidth_, targetHeight_, true);
    glScissor(x, y, w, h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, targetBuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, modelPicture_.framebuffer());
    glBlitFramebuffer(x, y, x + w, y + h, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, modelPicture_.framebuffer());
    glViewport(x, y, w, h);
    glClear(GL_DEPTH_BUFFER_BIT);
    scene_.draw(frame, {0, 0, false});
    glBindFramebuffer(GL_READ_FRAMEBUFFER, modelPicture_.framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, targetBuffer_);
    glBlitFramebuffer(x, y, x + w, y + h, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, targetBuffer_);
    glViewport(0, 0, targetWidth_, targetHeight_);
    glScissor(viewScissor_[0], viewScissor_[1], viewScissor_[2], viewScissor_[3]);
    canvas_.begin(targetWidth_, targetHeight_);
}

// Four short bars round a dot, in the square centred in the rect.
void Renderer::drawCrosshair(const Rect& rect) {
    const float cx = rect.centreX(), cy = rect.centreY(), side = std::min(rect.w, rect.h);
    auto bar = [&](float u, float v, float w, float h) {
        canvas_.rect({cx + (u - 0.5f) * side, cy + (v - 0.5f) * side, w * side, h * side},
                     kCrosshair);
    };
    bar(0.47f, 0.05f, 0.06f, 0.3f);
    bar(0.47f, 0.65f, 0.06f, 0.3f);
    bar(0.05f, 0.47f, 0.3f, 0.06f);
    bar(0.65f, 0.47f, 0.3f, 0.06f);
    canvas_.circle({cx, cy}, 0.04f * side, kCrosshair, 8);
}

void Renderer::drawOverlay(const Overlay& overlay, const Letterbox& box) {
    const Rect view = box.view;
    const float cx = view.centreX(), cy = view.centreY();
    const float s = box.scale;
    if (overlay.scope) {
        // Black all round a round lens, with a thin reticle across it.
        float radius = kScopeRadius * s;
        canvas_.rect({view.x, view.y, cx - radius - view.x, view.h}, kScopeBlack);
        canvas_.rect({cx + radius, view.y, view.x + view.w - cx - radius, view.h}, kScopeBlack);
        canvas_.ring({cx, cy}, radius, radius * 1.5f, kScopeBlack, 0, 6.2831853f, 64);
        canvas_.ring({cx, cy}, radius * 0.985f, radius, kReticle, 0, 6.2831853f, 64);
        canvas_.rect({cx - radius, cy - 1.0f * s, 2 * radius, 2.0f * s}, kReticle);
        canvas_.rect({cx - 1.0f * s, cy - radius, 2.0f * s, 2 * radius}, kReticle);
        canvas_.rect({cx - radius * 0.5f, cy - 3 * s, radius * 0.5f - 20 * s, 6 * s}, kReticle);
        canvas_.rect({cx + 20 * s, cy - 3 * s, radius * 0.5f - 20 * s, 6 * s}, kReticle);
    } else if (overlay.crosshair) {
        drawCrosshair({cx - 14 * s, cy - 14 * s, 28 * s, 28 * s});
    }
    if (overlay.muzzleFlash > 0 && !overlay.scope) {
        // The flash at the muzzle, low on the right where the gun is held.
        Point muzzle{cx + 150 * s, cy + 170 * s};
        float a = overlay.muzzleFlash;
        canvas_.circle(muzzle, 60 * s * a, Rgba{1, 0.85f, 0.4f, 0.55f * a}, 20);
        canvas_.circle(muzzle, 28 * s * a, Rgba{1, 1, 0.85f, 0.9f * a}, 16);
    }
    if (overlay.hitMarker > 0) {
        // A body hit's small white cross, a head's gold one, a kill's larger red one.
        const Rgba& kind = overlay.killHit   ? kKillMarker
                           : overlay.headHit ? kHeadHitMarker
                                             : kHitMarker;
        Rgba c = kind.scaledAlpha(overlay.hitMarker);
        float reach = overlay.killHit ? 26.0f : overlay.headHit ? 22.0f : 18.0f;
        float width = overlay.killHit ? 4.0f : 3.0f;
        for (float dx : {-1.0f, 1.0f})
            for (float dy : {-1.0f, 1.0f})
                canvas_.line({cx + dx * 8 * s, cy + dy * 8 * s},
                             {cx + dx * reach * s, cy + dy * reach * s}, width * s, c);
    }
    if (overlay.hurt > 0) {
        Rgba red{0.8f, 0.05f, 0.05f, 0.45f * overlay.hurt};
        float edge = 70 * s;
        canvas_.rect({view.x, view.y, view.w, edge}, red);
        canvas_.rect({view.x, view.y + view.h - edge, view.w, edge}, red);
        canvas_.rect({view.x, view.y + edge, edge, view.h - 2 * edge}, red);
        canvas_.rect({view.x + view.w - edge, view.y + edge, edge, view.h - 2 * edge}, red);
    }
}

}  // namespace render
