#include "Engine/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Engine/BackgroundLayer.h"
#include "Engine/Camera.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Engine/KeptCopies.h"
#include "Engine/Screen.h"
#include "Engine/SpriteRenderer.h"
#include "Engine/TextRenderer.h"
#include "Engine/UI.h"
#include "Engine/UiLayer.h"

namespace eng {

namespace {
// The headless frame has the textures' own pixel format, so copies take SDL's fast stretch
// path instead of converting every pixel.
const Uint32 kFramePixelFormat = Texture::PixelFormat();
// The largest side of a turned or mirrored draw, in screen pixels.
constexpr float kMaxTurnedSide = 16384;
}  // namespace

std::unique_ptr<Renderer> Renderer::ForWindow(SDL_Window* window, bool preferAccelerated) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->kind_ = Kind::Window;
    r->window_ = window;
    if (preferAccelerated) r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (r->renderer_) {
        r->accelerated_ = true;
    } else {
        if (preferAccelerated) Log::Info(std::string("RENDER: no accelerated renderer (") + SDL_GetError() + "), drawing in software");
        r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r->renderer_) {
        Log::Error(std::string("RENDER: cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    r->text_ = std::make_unique<TextRenderer>(r->renderer_);
    r->MakeCaches();
    return r;
}

std::unique_ptr<Renderer> Renderer::Headless(int width, int height) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->kind_ = Kind::Headless;
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFramePixelFormat);
    if (!r->surface_) {
        Log::Error(std::string("RENDER: cannot create the frame surface: ") + SDL_GetError());
        return nullptr;
    }
    r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    if (!r->renderer_) {
        Log::Error(std::string("RENDER: cannot create the software renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    r->text_ = std::make_unique<TextRenderer>(r->renderer_);
    r->MakeCaches();
    return r;
}

void Renderer::MakeCaches() {
    // Software drawing keeps what it scaled; a GPU scales faster than it could copy.
    const bool software = kind_ == Kind::Headless || !accelerated_;
    keepsScaled_ = software;
    // Software draws the opaque pictures under everything through its own layer, which reads
    // them at 3 bytes a pixel as well as 4.
    Texture::PackOpaquePictures(software);
    copies_ = std::make_unique<KeptCopies>(renderer_);
    layer_ = software ? std::make_unique<BackgroundLayer>() : nullptr;
}

Renderer::~Renderer() {
    uiLayers_.clear();
    copies_.reset();
    text_.reset();
    Texture::ForgetRenderer(renderer_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (layer_) Texture::PackOpaquePictures(false);  // what decodes after it goes as a GPU takes it
}

void Renderer::Resize(int width, int height) {
    if (kind_ != Kind::Headless || (surface_ && surface_->w == width && surface_->h == height)) return;
    uiLayers_.clear();
    copies_.reset();
    text_.reset();
    Texture::ForgetRenderer(renderer_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFramePixelFormat);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    text_ = std::make_unique<TextRenderer>(renderer_);
    MakeCaches();
    Invalidate();
}

namespace {
// Rounds to nearest, so 0.5 gives 128; clamping first keeps the cast within 0 to 255.
Uint8 U8(float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); }

// Walks depth first, parents before children, which sets the draw order among equal sorting
// orders. An inactive object cuts off its whole subtree.
void Collect(GameObject* o, std::vector<SpriteRenderer*>& out) {
    if (!o->activeInHierarchy()) return;
    for (auto& c : o->components())
        if (auto* sr = dynamic_cast<SpriteRenderer*>(c.get()); sr && sr->enabled() && !sr->isDestroyed() && sr->sprite)
            out.push_back(sr);
    for (auto& ch : o->children()) Collect(ch.get(), out);
}

// Copies src to dst with whatever lies outside the frame cut off. SDL's software renderer scales
// a copy that reaches past the frame into a temporary of the destination's size (hundreds of
// megabytes for a zoomed-in background), and one that stays inside it straight into the frame.
// Source rectangles are whole pixels, so the cut keeps whole source pixels (the picture does not
// shimmer as it pans): the whole pixels inside the frame are one copy, and the cut pixels at the
// edges, which overlap the border, are thin copies of their own.
void CopyInsideFrame(SDL_Renderer* r, SDL_Texture* t, const Rect& src, const SDL_FRect& dst, int ow, int oh) {
    const bool inside = dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= ow && dst.y + dst.h <= oh;
    if (inside || dst.w <= 0 || dst.h <= 0 || src.width <= 0 || src.height <= 0) {
        SDL_Rect s{static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.width), static_cast<int>(src.height)};
        SDL_RenderCopyF(r, t, &s, &dst);
        return;
    }
    const float kx = src.width / dst.w, ky = src.height / dst.h;  // source pixels per screen pixel
    const float x0 = std::max(0.0f, -dst.x), y0 = std::max(0.0f, -dst.y);
    const float x1 = std::min(dst.w, ow - dst.x), y1 = std::min(dst.h, oh - dst.y);
    if (x1 <= x0 || y1 <= y0) return;  // wholly off screen
    // Source edges: [e0, e1) cut by the frame's near side, [e1, e2) wholly inside, [e2, e3) cut by
    // its far side; each edge also in whole screen pixels, so the pieces meet without a seam.
    struct Edges {
        float source[4], screen[4];
    };
    auto edges = [](float s0, float sMax, float d0, float lo, float hi, float k) {
        Edges e;
        e.source[0] = std::max(s0, std::floor(s0 + lo * k));
        e.source[3] = std::min(sMax, std::ceil(s0 + hi * k));
        e.source[1] = std::clamp(std::ceil(s0 + lo * k - 1e-3f), e.source[0], e.source[3]);
        e.source[2] = std::clamp(std::floor(s0 + hi * k + 1e-3f), e.source[1], e.source[3]);
        for (int i = 0; i < 4; ++i) e.screen[i] = std::round(d0 + (e.source[i] - s0) / k);
        return e;
    };
    const Edges ex = edges(src.x, src.xMax(), dst.x, x0, x1, kx), ey = edges(src.y, src.yMax(), dst.y, y0, y1, ky);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            SDL_Rect s{static_cast<int>(ex.source[i]), static_cast<int>(ey.source[j]),
                       static_cast<int>(ex.source[i + 1] - ex.source[i]), static_cast<int>(ey.source[j + 1] - ey.source[j])};
            SDL_FRect d{ex.screen[i], ey.screen[j], ex.screen[i + 1] - ex.screen[i], ey.screen[j + 1] - ey.screen[j]};
            if (s.w > 0 && s.h > 0 && d.w > 0 && d.h > 0) SDL_RenderCopyF(r, t, &s, &d);
        }
}

}  // namespace

namespace {
// Where a sprite lands on the screen (before turning); false when it is too small to draw.
bool ScreenRect(const SpriteRenderer& sr, const Camera& cam, float screenHeight, SDL_FRect& dst) {
    const Sprite& sp = *sr.sprite;
    const GameObject& go = sr.gameObject();
    Vec2 scale = go.lossyScale();
    Vec2 size = sp.size();
    float ppu = cam.pixelsPerUnit();
    float w = std::fabs(size.x * scale.x) * ppu, h = std::fabs(size.y * scale.y) * ppu;
    if (w < 0.5f || h < 0.5f) return false;
    Vec2 sc = cam.WorldToScreenPoint(Vec3(go.TransformPoint(sp.localBounds().center.xy())));
    dst = {sc.x - w * 0.5f, (screenHeight - sc.y) - h * 0.5f, w, h};
    return true;
}

// The bottom sprite hides the whole screen (an opaque picture, unturned, covering it): no clear.
bool CoversScreen(const SpriteRenderer& sr, const Camera& cam, float W, float H) {
    const GameObject& go = sr.gameObject();
    SDL_FRect d;
    return sr.sprite->texture && !sr.sprite->texture->hasAlpha() && sr.color.a >= 1.0f && go.worldOpacity() >= 1.0f &&
           go.worldRotationZ() == 0 && ScreenRect(sr, cam, H, d) && d.x <= 0 && d.y <= 0 && d.x + d.w >= W && d.y + d.h >= H;
}
}  // namespace

void Renderer::AddCopy(Texture& tex, const Rect& src, const SDL_FRect& dst, Color c, float opacity, bool world,
                       double angle, int flip) {
    // SDL's software renderer writes outside the frame for a rectangle that is not finite,
    // and a turned copy is made in a temporary the size of its rectangle.
    if (!std::isfinite(dst.x) || !std::isfinite(dst.y) || !std::isfinite(dst.w) || !std::isfinite(dst.h) ||
        !std::isfinite(src.x) || !std::isfinite(src.y) || !std::isfinite(src.width) || !std::isfinite(src.height))
        return;
    if ((angle != 0 || flip != SDL_FLIP_NONE) && (std::fabs(dst.w) > kMaxTurnedSide || std::fabs(dst.h) > kMaxTurnedSide))
        return;
    DrawCommand& cmd = recording_->Add(DrawCommand::Kind::Copy);
    cmd.world = world;
    cmd.texture = &tex;
    cmd.serial = tex.serial();
    cmd.src = src;
    cmd.dst = {dst.x, dst.y, dst.w, dst.h};
    cmd.color = {c.r, c.g, c.b, c.a * opacity};
    cmd.angle = angle;
    cmd.flip = flip;
}

// A sprite's picture at dst: from its fine tiles where it has them and the view is close enough,
// over the coarse picture until every tile in view has arrived; otherwise the texture alone.
void Renderer::AddSpritePicture(const Sprite& sp, const SDL_FRect& dst, Color c, float opacity, double angle, int flip) {
    int ow = 0, oh = 0;
    bool covered = false;
    // At rest the layer keeps what the tiles showed, when it is what draws the picture under them.
    const bool rest = resting_ && sp.texture && !sp.texture->hasAlpha() && sp.texture->pixelsKept();
    if (sp.fine && rest) sp.fine->LetGoAll();
    if (sp.fine && !rest && angle == 0 && flip == SDL_FLIP_NONE && c.a * opacity >= 1.0f &&
        SDL_GetRendererOutputSize(renderer_, &ow, &oh) == 0 &&
        sp.fine->Prepare(sp.rect, {dst.x, dst.y, dst.w, dst.h}, static_cast<float>(ow), static_cast<float>(oh), pieces_,
                         covered)) {
        if (!covered) AddCopy(*sp.texture, sp.rect, dst, c, opacity, true);
        for (const TiledPicture::Piece& p : pieces_)
            AddCopy(*p.texture, p.source, {p.target.x, p.target.y, p.target.width, p.target.height}, c, opacity, true);
        return;
    }
    AddCopy(*sp.texture, sp.rect, dst, c, opacity, true, angle, flip);
}

void Renderer::RecordWorld() {
    Camera* cam = Camera::main();
    const float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
    std::vector<SpriteRenderer*>& list = sprites_;
    list.clear();
    if (cam) {
        for (Scene* s : SceneManager::loadedScenes())
            for (auto& root : s->roots()) Collect(root.get(), list);
        std::stable_sort(list.begin(), list.end(),
                         [](SpriteRenderer* a, SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });
    }
    // A view at rest is the one the layer holds; a view that moved ends the rest.
    const bool wasResting = resting_;
    view_ = {};
    if (cam) {
        const Vec3 p = cam->gameObject().position();
        view_ = {cam, p.x, p.y, cam->orthographicSize, W, H};
    }
    if (cam && cam->resting && wasResting && !(view_ == layerView_)) cam->resting = false;
    resting_ = layer_ && cam && cam->resting && layer_->holdsPicture() && view_ == layerView_;
    if (cam && !resting_) cam->restShown = false;
    if (list.empty() || !CoversScreen(*list.front(), *cam, W, H)) {
        const Color bg = cam ? cam->backgroundColor : Color{20 / 255.0f, 20 / 255.0f, 24 / 255.0f, 1};
        frame_.Add(DrawCommand::Kind::Clear).color = {bg.r, bg.g, bg.b, 1};
    }
    for (SpriteRenderer* sr : list) {
        const Sprite& sp = *sr->sprite;
        if (!sp.texture) continue;
        GameObject& go = sr->gameObject();
        SDL_FRect dst;
        if (!ScreenRect(*sr, *cam, H, dst)) continue;
        const float w = dst.w, h = dst.h;
        // Skip what lies wholly off screen (rotation can only widen the box by sqrt 2).
        float margin = std::max(w, h) * 0.5f;
        if (dst.x > W + margin || dst.y > H + margin || dst.x + w < -margin || dst.y + h < -margin) continue;
        Vec2 scale = go.lossyScale();
        int flip = SDL_FLIP_NONE;
        if (scale.x < 0) flip |= SDL_FLIP_HORIZONTAL;
        if (scale.y < 0) flip |= SDL_FLIP_VERTICAL;
        double angle = -go.worldRotationZ();
        AddSpritePicture(sp, dst, sr->color, go.worldOpacity(), angle, flip);
    }
}

void Renderer::RecordUi() {
    const float H = static_cast<float>(Screen::height());
    EventSystem::GraphicsInDrawOrder(graphics_);
    // Widgets under a mask draw only inside it; the clip is set only when it changes.
    bool clipping = false;
    SDL_Rect clip{};
    auto setClip = [&](const Rect* c) {
        if (!c) {
            if (clipping) recording_->Add(DrawCommand::Kind::NoClip);
            clipping = false;
            return;
        }
        SDL_Rect want{static_cast<int>(std::floor(c->x)), static_cast<int>(std::floor(H - c->yMax())),
                      static_cast<int>(std::ceil(c->width)), static_cast<int>(std::ceil(c->height))};
        if (clipping && SDL_RectEquals(&want, &clip)) return;
        clip = want;
        clipping = true;
        recording_->Add(DrawCommand::Kind::Clip).src = {static_cast<float>(clip.x), static_cast<float>(clip.y),
                                                    static_cast<float>(clip.w), static_cast<float>(clip.h)};
    };
    // A cached part's widgets go to its own list, the frame gets one command that copies its
    // picture (a part met a second time in a frame is drawn as it is there).
    const CachedLayer* cached = nullptr;
    for (Graphic* g : graphics_) {
        const CachedLayer* owner = nullptr;
        for (GameObject* o = &g->gameObject(); o && !owner; o = o->parent())
            if (auto* c = o->GetComponent<CachedLayer>(); c && c->enabled()) owner = c;
        if (owner != cached) {
            setClip(nullptr);
            recording_ = &frame_;
            cached = owner;
            if (owner && layer_) {  // software only (see UiLayer.h)
                UiLayer& layer = UiLayerFor(owner);
                if (layer.lastUsed != frameCount_) {
                    layer.lastUsed = frameCount_;
                    frame_.Add(DrawCommand::Kind::Layer).layer = &layer;
                    recording_ = &layer.commands();
                }
            }
        }
        RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        Rect r = rt->screenRect();
        Rect mask;
        if (EventSystem::ClipRect(*g, mask)) {
            if (mask.width <= 0 || mask.height <= 0 || r.x > mask.xMax() || r.xMax() < mask.x || r.y > mask.yMax() ||
                r.yMax() < mask.y)
                continue;
            setClip(&mask);
        } else {
            setClip(nullptr);
        }
        SDL_FRect dst{r.x, H - r.y - r.height, r.width, r.height};
        float opacity = g->gameObject().worldOpacity();
        if (opacity <= 0.0f) continue;
        Canvas* canvas = rt->canvas();
        float scale = canvas ? canvas->scaleFactor() : 1.0f;
        if (g->kind() == Graphic::Kind::Image) {
            auto* img = static_cast<Image*>(g);
            Color c = img->color;
            if (auto* b = img->GetComponent<Button>()) {
                Color t = b->tint();
                c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
            }
            if (c.a <= 0.0f) continue;
            if (!img->sprite || !img->sprite->texture) {
                DrawCommand& fill = recording_->Add(DrawCommand::Kind::Fill);
                fill.dst = {dst.x, dst.y, dst.w, dst.h};
                fill.color = {c.r, c.g, c.b, c.a * opacity};
                continue;
            }
            const Sprite& sp = *img->sprite;
            if (img->type == Image::Type::Sliced &&
                (sp.borderLeft > 0 || sp.borderRight > 0 || sp.borderTop > 0 || sp.borderBottom > 0)) {
                // Nine-slice: corners keep their size (in canvas units), edges and middle stretch.
                float k = scale * (r.height > 0 ? r.height / (rt->canvasRect().height * scale) : 1.0f);
                float l = sp.borderLeft * k, rr = sp.borderRight * k, t = sp.borderTop * k, b = sp.borderBottom * k;
                float fit = std::min({1.0f, dst.w / std::max(1.0f, l + rr), dst.h / std::max(1.0f, t + b)});
                l *= fit; rr *= fit; t *= fit; b *= fit;
                float sx[4] = {sp.rect.x, sp.rect.x + sp.borderLeft, sp.rect.xMax() - sp.borderRight, sp.rect.xMax()};
                float sy[4] = {sp.rect.y, sp.rect.y + sp.borderTop, sp.rect.yMax() - sp.borderBottom, sp.rect.yMax()};
                // Whole pixels, so neighbouring slices meet without a seam.
                float dx[4] = {std::round(dst.x), std::round(dst.x + l), std::round(dst.x + dst.w - rr), std::round(dst.x + dst.w)};
                float dy[4] = {std::round(dst.y), std::round(dst.y + t), std::round(dst.y + dst.h - b), std::round(dst.y + dst.h)};
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j) {
                        Rect src{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
                        SDL_FRect d{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
                        if (src.width <= 0 || src.height <= 0 || d.w <= 0 || d.h <= 0) continue;
                        // A middle of one colour (a panel's) is a fill: no screen-sized scaled copy.
                        if (i == 1 && j == 1)
                            if (auto one = sp.texture->OneColourIn(src)) {
                                DrawCommand& fill = recording_->Add(DrawCommand::Kind::Fill);
                                fill.dst = {d.x, d.y, d.w, d.h};
                                fill.color = {c.r * one->r, c.g * one->g, c.b * one->b, c.a * one->a * opacity};
                                continue;
                            }
                        AddCopy(*sp.texture, src, d, c, opacity, false);
                    }
                continue;
            }
            if (img->preserveAspect && sp.rect.width > 0 && sp.rect.height > 0) {
                float k = std::min(dst.w / sp.rect.width, dst.h / sp.rect.height);
                float w = sp.rect.width * k, h = sp.rect.height * k;
                dst = {dst.x + (dst.w - w) * 0.5f, dst.y + (dst.h - h) * 0.5f, w, h};
            }
            AddCopy(*sp.texture, sp.rect, dst, c, opacity, false);
        } else {
            auto* txt = static_cast<Text*>(g);
            float objScale = r.height > 0 && rt->canvasRect().height > 0 ? r.height / (rt->canvasRect().height * scale) : 1.0f;
            const float pixelSize = txt->fontSize * scale * objScale;
            if (txt->text.empty() || pixelSize < 1) continue;
            TextDraw& t = recording_->Add(DrawCommand::Kind::Text).text;
            t.text = txt->text;
            t.pixelSize = static_cast<int>(pixelSize + 0.5f);
            t.outline = txt->outlineColor.a > 0 ? static_cast<int>(txt->outlineWidth * scale * objScale + 0.5f) : 0;
            t.bold = txt->bold;
            t.alignment = txt->alignment;
            t.lineSpacing = txt->lineSpacing;
            t.color = txt->color;
            t.outlineColor = txt->outlineColor;
            t.rect = {dst.x, dst.y, dst.w, dst.h};
            t.opacity = opacity;
        }
    }
    setClip(nullptr);
    recording_ = &frame_;
    // What each cached part shows this frame.
    for (size_t i = 0; i < frame_.size(); ++i)
        if (frame_[i].kind == DrawCommand::Kind::Layer) frame_.At(i).serial = frame_[i].layer->EndRecording();
}

size_t Renderer::DrawBackgroundLayer() {
    // The leading opaque world pictures, drawn as they are (unturned, untinted), after the clear.
    size_t n = 0;
    const DrawCommand* clear = nullptr;
    if (frame_.size() > 0 && frame_[0].kind == DrawCommand::Kind::Clear) clear = &frame_[n++];
    auto leading = [](const DrawCommand& c) {
        return c.kind == DrawCommand::Kind::Copy && c.world && c.angle == 0 && c.flip == 0 && c.color == Color::White() &&
               !c.texture->hasAlpha();
    };
    SDL_Surface* frame = FramePixels();
    if (!frame || frame->format->format != Texture::PixelFormat()) return 0;
    if (resting_) {
        // At rest the layer shows what it holds: the pictures under it are not read, and their
        // decoded pixels go (they are decoded again should the view move after all).
        const size_t first = n;
        for (; n < frame_.size() && leading(frame_[n]); ++n) frame_[n].texture->LetGoOfPixels();
        if (n == first) return 0;
        SDL_RenderFlush(renderer_);
        layer_->Show(frame);
        if (Camera* cam = Camera::main()) cam->restShown = true;
        return n;
    }
    layerPieces_.clear();
    for (; n < frame_.size() && leading(frame_[n]); ++n) {
        const DrawCommand& c = frame_[n];
        const SDL_Surface* pixels = c.texture->KeepPixels();
        if (!Texture::ReadsAsFrame(pixels)) break;
        layerPieces_.push_back({pixels, c.serial, c.src, c.dst});
    }
    if (layerPieces_.empty()) return 0;
    SDL_RenderFlush(renderer_);  // the layer goes straight into the frame's pixels
    const Color bg = clear ? clear->color : Color::Black();
    layer_->Draw(layerPieces_, SDL_MapRGBA(frame->format, U8(bg.r), U8(bg.g), U8(bg.b), 255), frame, finishLayer_);
    layerView_ = view_;
    return n;
}

void Renderer::Execute() {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    const size_t first = layer_ ? DrawBackgroundLayer() : 0;
    for (size_t i = first; i < frame_.size(); ++i) ExecuteCommand(frame_[i], ow, oh);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::ExecuteCommand(const DrawCommand& c, int ow, int oh) {
    switch (c.kind) {
        case DrawCommand::Kind::Clear:
            SDL_SetRenderDrawColor(renderer_, U8(c.color.r), U8(c.color.g), U8(c.color.b), 255);
            SDL_RenderClear(renderer_);
            break;
        case DrawCommand::Kind::Fill: {
            const Uint8 a = U8(c.color.a);
            SDL_SetRenderDrawColor(renderer_, U8(c.color.r), U8(c.color.g), U8(c.color.b), a);
            // An opaque fill is a plain fill: blending it goes pixel by pixel in software.
            SDL_SetRenderDrawBlendMode(renderer_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_FRect d{c.dst.x, c.dst.y, c.dst.width, c.dst.height};
            SDL_RenderFillRectF(renderer_, &d);
            break;
        }
        case DrawCommand::Kind::Clip: {
            SDL_Rect clip{static_cast<int>(c.src.x), static_cast<int>(c.src.y), static_cast<int>(c.src.width),
                          static_cast<int>(c.src.height)};
            SDL_RenderSetClipRect(renderer_, &clip);
            break;
        }
        case DrawCommand::Kind::NoClip: SDL_RenderSetClipRect(renderer_, nullptr); break;
        case DrawCommand::Kind::Text: text_->Draw(c.text); break;
        case DrawCommand::Kind::Copy: ExecuteCopy(c, ow, oh); break;
        case DrawCommand::Kind::Layer: DrawUiLayer(*c.layer, c.serial, ow, oh); break;
    }
}

UiLayer& Renderer::UiLayerFor(const CachedLayer* owner) {
    std::unique_ptr<UiLayer>& layer = uiLayers_[owner];
    if (!layer) layer = std::make_unique<UiLayer>(renderer_);
    return *layer;
}

SDL_Surface* Renderer::FramePixels() const {
    if (kind_ == Kind::Headless) return surface_;
    return accelerated_ ? nullptr : SDL_GetWindowSurface(window_);
}

void Renderer::DrawUiLayer(UiLayer& layer, std::uint64_t revision, int ow, int oh) {
    const DrawList& commands = layer.recorded();
    SDL_Surface* frame = FramePixels();
    auto drawParts = [&] {
        for (const DrawCommand& c : commands) ExecuteCommand(c, ow, oh);
        SDL_RenderSetClipRect(renderer_, nullptr);
    };
    if (!frame || frame->format->format != Texture::PixelFormat()) return drawParts();
    if (!layer.Holds(revision)) {
        // Its picture covers what its parts draw, in whole pixels, within the frame.
        float x0 = static_cast<float>(ow), y0 = static_cast<float>(oh), x1 = 0, y1 = 0;
        for (const DrawCommand& c : commands) {
            const bool drawn = c.kind == DrawCommand::Kind::Copy || c.kind == DrawCommand::Kind::Fill;
            const Rect r = c.kind == DrawCommand::Kind::Text ? text_->Extent(c.text) : drawn ? c.dst : Rect{};
            if (r.width <= 0 || r.height <= 0) continue;
            x0 = std::min(x0, r.x), y0 = std::min(y0, r.y), x1 = std::max(x1, r.xMax()), y1 = std::max(y1, r.yMax());
        }
        const int lx = std::max(0, static_cast<int>(std::floor(x0))), ly = std::max(0, static_cast<int>(std::floor(y0)));
        const int lw = std::min(ow, static_cast<int>(std::ceil(x1))) - lx;
        const int lh = std::min(oh, static_cast<int>(std::ceil(y1))) - ly;
        if (lw <= 0 || lh <= 0) return;  // nothing it draws is on screen
        if (!layer.BeginBuild(lx, ly, lw, lh)) return drawParts();
        // The parts as they are drawn on the frame, moved by the picture's corner (whole pixels,
        // so every part is rounded as it would be there).
        const float dx = static_cast<float>(lx), dy = static_cast<float>(ly);
        for (const DrawCommand& c : commands) {
            DrawCommand moved = c;
            if (c.kind == DrawCommand::Kind::Clip) moved.src.x -= dx, moved.src.y -= dy;
            moved.dst.x -= dx, moved.dst.y -= dy;
            moved.text.rect.x -= dx, moved.text.rect.y -= dy;
            ExecuteCommand(moved, lw, lh);
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
        if (!layer.EndBuild(revision)) return drawParts();
    }
    SDL_RenderFlush(renderer_);  // the picture goes straight into the frame's pixels
    layer.DrawOnto(frame);
}

void Renderer::ExecuteCopy(const DrawCommand& c, int ow, int oh) {
    SDL_Texture* t = c.texture->ForRenderer(renderer_);
    if (!t) return;
    SDL_SetTextureColorMod(t, U8(c.color.r), U8(c.color.g), U8(c.color.b));
    SDL_SetTextureAlphaMod(t, U8(c.color.a));
    const SDL_FRect dst{c.dst.x, c.dst.y, c.dst.width, c.dst.height};
    // Software: a scaled or mirrored picture no bigger than the frame goes 1:1 from a kept copy
    // at its size (SDL cuts its position and size to whole pixels alike).
    // Sizes are compared as floats first: a huge (finite) draw must not reach an int cast.
    const double frameArea = static_cast<double>(ow) * oh;
    const bool fitsFrame = dst.w >= 0 && dst.h >= 0 && dst.w <= frameArea && dst.h <= frameArea &&
                           static_cast<double>(dst.w) * dst.h <= frameArea;
    const int w = fitsFrame ? static_cast<int>(dst.w) : 0, h = fitsFrame ? static_cast<int>(dst.h) : 0;
    if (keepsScaled_ && fitsFrame && c.angle == 0 &&
        (c.flip != SDL_FLIP_NONE || w != static_cast<int>(c.src.width) || h != static_cast<int>(c.src.height))) {
        if (SDL_Texture* copy = copies_->Scaled(t, c.serial, c.src, w, h, c.flip)) {
            SDL_SetTextureColorMod(copy, U8(c.color.r), U8(c.color.g), U8(c.color.b));
            SDL_SetTextureAlphaMod(copy, U8(c.color.a));
            const SDL_Rect s{0, 0, w, h};
            const SDL_FRect d{dst.x, dst.y, static_cast<float>(w), static_cast<float>(h)};
            SDL_RenderCopyF(renderer_, copy, &s, &d);
            return;
        }
    }
    // Drawn by SDL's own scaling (a GPU, a turned picture): at well under its size, from a copy
    // halved beforehand, so it is not aliased.
    Rect src = c.src;
    if (const KeptCopies::Reduced r = copies_->Reduce(t, c.serial, c.src, std::fabs(dst.w), std::fabs(dst.h)); r.texture) {
        t = r.texture;
        src = r.part;
        SDL_SetTextureColorMod(t, U8(c.color.r), U8(c.color.g), U8(c.color.b));
        SDL_SetTextureAlphaMod(t, U8(c.color.a));
    }
    if (c.angle == 0 && c.flip == SDL_FLIP_NONE) {
        CopyInsideFrame(renderer_, t, src, dst, ow, oh);
        return;
    }
    SDL_Rect s{static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.width),
               static_cast<int>(src.height)};
    SDL_RenderCopyExF(renderer_, t, &s, &dst, c.angle, nullptr, static_cast<SDL_RendererFlip>(c.flip));
}

bool Renderer::DrawFrame(bool force) {
    if (!renderer_) return false;
    frame_.Clear();
    ++frameCount_;
    RecordWorld();
    RecordUi();
    // Cached parts of the interface no longer drawn go.
    for (auto it = uiLayers_.begin(); it != uiLayers_.end();)
        it = frameCount_ - it->second->lastUsed > 2 ? uiLayers_.erase(it) : std::next(it);
    // The same commands as the picture on screen draw the same pixels.
    // (The background layer may still be sharpening a zoom that came to rest.)
    if (!force && shownValid_ && frame_ == shown_ && !(layer_ && layer_->refining())) return false;
    Execute();
    text_->EndFrame();
    copies_->EndFrame();
    std::swap(frame_, shown_);
    shownValid_ = true;
    return true;
}

void Renderer::Settle() {
    if (!layer_ || !layer_->refining()) return;
    finishLayer_ = true;
    DrawFrame(true);
    finishLayer_ = false;
}

void Renderer::Invalidate() {
    shownValid_ = false;
    uiLayers_.clear();
    if (copies_) copies_->Clear();  // target textures may have lost their pixels with the screen's
}

// Asks SDL what the renderer really has, since the software fallback is created without vsync.
bool Renderer::vsync() const {
    SDL_RendererInfo info;
    return renderer_ && kind_ == Kind::Window && SDL_GetRendererInfo(renderer_, &info) == 0 &&
           (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

// A headless frame is already in its surface, so there is nothing to show.
void Renderer::Present() {
    if (renderer_ && kind_ == Kind::Window) SDL_RenderPresent(renderer_);
}

// For a window, call this after DrawFrame and before Present, because SDL does not keep the drawn
// frame valid once it is presented.
bool Renderer::SavePng(const std::string& path) {
    if (!renderer_) return false;
    SDL_Surface* shot = surface_;
    // Set only for the temporary window copy, so that surface_ is not freed here.
    SDL_Surface* owned = nullptr;
    if (kind_ == Kind::Window) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        owned = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!owned || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, owned->pixels, owned->pitch) != 0) {
            Log::Error(std::string("RENDER: cannot read the frame: ") + SDL_GetError());
            if (owned) SDL_FreeSurface(owned);
            return false;
        }
        shot = owned;
    } else {
        // SDL may queue draw calls; flushing puts them into the surface before it is written.
        SDL_RenderFlush(renderer_);
    }
    bool ok = IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) Log::Error("RENDER: cannot write \"" + path + "\": " + IMG_GetError());
    if (owned) SDL_FreeSurface(owned);
    return ok;
}

}  // namespace eng
