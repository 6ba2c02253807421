/*
 * Owns the window and its SDL renderer, passes SDL events to the engine's input, and paints frames
 * to the window or to an offscreen picture. `Deliver` reads the events and `Draw` shows a frame;
 * screenshots use a separate software renderer, so they need no window. Both outputs go through
 * the same `Paint`, which fixes the order of 3D cameras, extra passes and UI. Textures and camera
 * targets belong to one SDL renderer, so each renderer has its own cache and scene, and these must
 * be released before it.
 */
#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <map>

#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/graphics/GraphicsAssets.h"
#include "engine/render/detail/SceneRenderer3D.h"
#include "engine/render/detail/ScreenPainter.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Letters, digits and function keys are mapped by their distance from the first of the run, so
// `KeyCode` must keep those runs unbroken and in SDL's order: SDLK_c gives `A` + 2. Keys without a
// match give `NONE`, which `Deliver` ignores.
KeyCode MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::ALPHA_0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_UP: return KeyCode::UP_ARROW;
    case SDLK_DOWN: return KeyCode::DOWN_ARROW;
    case SDLK_LEFT: return KeyCode::LEFT_ARROW;
    case SDLK_RIGHT: return KeyCode::RIGHT_ARROW;
    case SDLK_SPACE: return KeyCode::SPACE;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::RETURN;
    case SDLK_BACKSPACE: return KeyCode::BACKSPACE;
    case SDLK_TAB: return KeyCode::TAB;
    case SDLK_DELETE: return KeyCode::DELETE;
    case SDLK_LSHIFT: return KeyCode::LEFT_SHIFT;
    case SDLK_RSHIFT: return KeyCode::RIGHT_SHIFT;
    case SDLK_LCTRL: return KeyCode::LEFT_CONTROL;
    case SDLK_RCTRL: return KeyCode::RIGHT_CONTROL;
    case SDLK_LALT: return KeyCode::LEFT_ALT;
    case SDLK_RALT: return KeyCode::RIGHT_ALT;
    case SDLK_HOME: return KeyCode::HOME;
    case SDLK_END: return KeyCode::END;
    case SDLK_PAGEUP: return KeyCode::PAGE_UP;
    case SDLK_PAGEDOWN: return KeyCode::PAGE_DOWN;
    default: return KeyCode::NONE;
    }
}

// The pass is not owned: whoever adds one must remove it before it is destroyed, or the next
// `Paint` calls through a dangling pointer.
struct PassEntry {
    RenderPass* pass;
    int order;
};

} // namespace

// The SDL handles and what hangs on them, in two independent sets: one for the window, one for
// screenshots. The window's set is released by `CloseWindow`, the other by `DropSoftware`.
struct RenderSystem::Impl {
    Engine& engine;
    GraphicsAssets& graphics;
    std::vector<PassEntry> passes;
    // The cameras' drawing, one per SDL renderer (it keeps that renderer's camera targets).
    std::map<SDL_Renderer*, std::unique_ptr<detail::SceneRenderer3D>> scenes;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Holds textures made by `renderer`, so it is reset before that renderer is destroyed.
    std::unique_ptr<TextureCache> windowCache;
    // The software renderer of screenshots, kept (with its texture cache) while the size holds.
    SDL_Surface* softSurface = nullptr;
    SDL_Renderer* softRenderer = nullptr;
    std::unique_ptr<TextureCache> softCache;
    bool videoStarted = false;
    // The screen version the window already matches; a different one in `Draw` means the size was
    // changed in code.
    std::uint64_t screenVersion = 0;
    bool windowFullScreen = false;
    int lastDrawCount = 0;

    Impl(Engine& e, GraphicsAssets& g) : engine(e), graphics(g) {}
    ~Impl() { DropSoftware(); }

    // Erasing a key that is not in the map does nothing, so callers may pass a renderer that was
    // never painted, or null.
    void DropScene(SDL_Renderer* r) { scenes.erase(r); }

    // Releases in order of dependence: scene and cache use the renderer, and the renderer draws on
    // the surface. It can be called with nothing or just the surface made, and leaves the pointers
    // null for the next attempt.
    void DropSoftware() {
        DropScene(softRenderer);
        softCache.reset();
        if (softRenderer) SDL_DestroyRenderer(softRenderer);
        softRenderer = nullptr;
        if (softSurface) SDL_FreeSurface(softSurface);
        softSurface = nullptr;
    }

    // Makes sure a software renderer of exactly this size exists. Failures leave no surface
    // behind, so finding one of the right size means the renderer and cache are there as well.
    bool Software(int w, int h) {
        if (softSurface && softSurface->w == w && softSurface->h == h) return true;
        DropSoftware();
        softSurface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!softSurface) {
            LogError(std::string("screenshot: no surface: ") + SDL_GetError());
            return false;
        }
        softRenderer = SDL_CreateSoftwareRenderer(softSurface);
        if (!softRenderer) {
            LogError(std::string("screenshot: no software renderer: ") + SDL_GetError());
            DropSoftware();
            return false;
        }
        softCache = std::make_unique<TextureCache>(softRenderer);
        return true;
    }

    /// Clear, the cameras (their targets, then those that draw to the screen), passes below 0,
    /// the screen tree, the other passes.
    int Paint(SdlRenderFrame& frame, Color clear) {
        SDL_Renderer* r = frame.Renderer();
        SDL_SetRenderTarget(r, nullptr);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, clear.R8(), clear.G8(), clear.B8(), clear.A8());
        SDL_RenderClear(r);
        // The scene renderer is made on the first paint with this SDL renderer and reused later,
        // which keeps its camera targets between frames.
        auto& scene = scenes[r];
        if (!scene) scene = std::make_unique<detail::SceneRenderer3D>(r);
        frame.SetScene3D(scene.get());
        try {
            // Cameras that draw into textures go first, so this frame's pictures are ready when
            // the screen cameras, passes and UI are drawn.
            scene->RenderTargets();
            SDL_SetRenderTarget(r, nullptr);
            scene->DrawScreenCameras(frame.Width(), frame.Height());
        } catch (const std::exception& e) {
            // A failure in the 3D part costs just that part; the passes and the UI are still
            // painted.
            LogError(std::string("3D drawing failed: ") + e.what());
        }
        // The 3D drawing may have stopped midway with a texture as target or a clip set, so both
        // are reset before anything else is drawn.
        SDL_SetRenderTarget(r, nullptr);
        SDL_RenderSetClipRect(r, nullptr);
        // Sorting a copy leaves `passes` in the order of adding, and a pass that adds or removes
        // passes while rendering does not disturb the loops below; the change counts from the next
        // paint.
        std::vector<PassEntry> ordered = passes;
        // Stable, so equal orders keep the order of adding: passes added with 5, -1, 5 run as -1,
        // then the UI, then the two 5s as added.
        std::stable_sort(ordered.begin(), ordered.end(), [](const PassEntry& a, const PassEntry& b) { return a.order < b.order; });
        // Runs one pass on its own terms: an exception is logged and the others still run, and the
        // target and clip are reset so that nothing leaks into the next drawing.
        auto runPass = [&](const PassEntry& p) {
            try {
                p.pass->Render(frame);
            } catch (const std::exception& e) {
                LogError(std::string("render pass failed: ") + e.what());
            }
            SDL_SetRenderTarget(r, nullptr);
            SDL_RenderSetClipRect(r, nullptr);
        };
        for (const PassEntry& p : ordered)
            if (p.order < 0) runPass(p);
        // The count covers the UI alone, not the cameras or passes, and stays 0 without a UI
        // system.
        int count = 0;
        if (UiSystem* ui = engine.GetSystem<UiSystem>()) count = PaintScreens(frame, *ui);
        for (const PassEntry& p : ordered)
            if (p.order >= 0) runPass(p);
        return count;
    }
};

RenderSystem::RenderSystem(Engine& engine, GraphicsAssets& graphics) : impl(std::make_unique<Impl>(engine, graphics)) {}

// The window's resources go first, while `impl` still exists; destroying `impl` then releases the
// screenshot renderer.
RenderSystem::~RenderSystem() { CloseWindow(); }

RenderSystem* RenderSystem::Current() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<RenderSystem>() : nullptr;
}

TextEngine& RenderSystem::Text() { return impl->graphics.Text(); }
SpriteCatalog& RenderSystem::Sprites() { return impl->graphics.Sprites(); }
TextureStore& RenderSystem::Textures() { return impl->graphics.Textures(); }
int RenderSystem::LastDrawCount() const { return impl->lastDrawCount; }

// Opens the window at the screen's current size, or does nothing and succeeds when one is open. A
// failure is a warning, not an error, and undoes what was started, so the program can go on
// without a window and may try again.
bool RenderSystem::OpenWindow(const std::string& title) {
    if (impl->window) return true;
    // Stops SDL from inventing mouse events for touches and touches for the mouse; otherwise
    // `Deliver` would inject the same press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        LogWarning(std::string("no window: ") + SDL_GetError());
        return false;
    }
    // Set as soon as SDL has started, so that `CloseWindow` on the failure paths below balances
    // the start with a quit.
    impl->videoStarted = true;
    const Screen& screen = impl->engine.GetScreen();
    impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen.Width(),
                                    screen.Height(), SDL_WINDOW_RESIZABLE);
    if (!impl->window) {
        LogWarning(std::string("no window: ") + SDL_GetError());
        CloseWindow();
        return false;
    }
    impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    // Without an accelerated renderer that supports render targets, SDL's software one is tried
    // before giving up.
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) {
        LogWarning(std::string("no renderer for the window: ") + SDL_GetError());
        CloseWindow();
        return false;
    }
    impl->windowCache = std::make_unique<TextureCache>(impl->renderer);
    impl->screenVersion = screen.Version();
    // SDL sends typed text as separate events once this is on, and `Deliver` feeds them to the
    // input.
    SDL_StartTextInput();
    LogInfo("window opened at " + std::to_string(screen.Width()) + "x" + std::to_string(screen.Height()));
    return true;
}

bool RenderSystem::HasWindow() const { return impl->window != nullptr; }

// Works from any stage of opening and can be called twice, since each step tests or clears its own
// state. The order matters: scene and texture cache, then their renderer, then the window, and
// SDL's video last.
void RenderSystem::CloseWindow() {
    impl->DropScene(impl->renderer);
    impl->windowCache.reset();
    if (impl->renderer) SDL_DestroyRenderer(impl->renderer);
    impl->renderer = nullptr;
    if (impl->window) SDL_DestroyWindow(impl->window);
    impl->window = nullptr;
    // SDL counts starts and quits per subsystem, so a quit without a start of our own could end
    // video for another user of SDL.
    if (impl->videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    impl->videoStarted = false;
}

void RenderSystem::AddPass(RenderPass& pass, int order) {
    // Removing first keeps a pass listed once: adding it again changes its order and puts it
    // behind others of equal order.
    RemovePass(pass);
    impl->passes.push_back({&pass, order});
}

void RenderSystem::RemovePass(RenderPass& pass) {
    std::erase_if(impl->passes, [&](const PassEntry& p) { return p.pass == &pass; });
}

// Empties SDL's event queue into the input, screen and engine. Without a window nothing is polled,
// so input injected by other means is left alone.
void RenderSystem::Deliver() {
    if (!impl->window) return;
    Engine& engine = impl->engine;
    Input& input = engine.GetInput();
    Screen& screen = engine.GetScreen();
    const float h = static_cast<float>(screen.Height());
    auto at = [](float x, float y) { return glm::vec2(x, y); };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: engine.RequestQuit(); break;
        case SDL_WINDOWEVENT:
            // The event carries the new width and height; sizes of 0 or less are not passed on to
            // the screen.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && e.window.data1 > 0 && e.window.data2 > 0) {
                screen.SetResolution(e.window.data1, e.window.data2);
                // This change came from the window, so its version is marked as seen; otherwise
                // `Draw` would set the window's size again in answer to it.
                impl->screenVersion = screen.Version();
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                engine.SendApplicationFocus(true);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                engine.SendApplicationFocus(false);
            } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                engine.SendApplicationPause(true);
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                engine.SendApplicationPause(false);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keycode k = e.key.keysym.sym;
            // Both keys stop here on press and release alike, so neither reaches the key mapping.
            // Holding one down sends a single back, as repeats are dropped.
            if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) {
                // The desktop's Escape is the device back key.
                if (e.type == SDL_KEYDOWN && !e.key.repeat) input.InjectBackKey();
                break;
            }
            const KeyCode key = MapKey(k);
            if (key == KeyCode::NONE) break;
            if (e.type == SDL_KEYDOWN) input.InjectKeyDown(key);
            else input.InjectKeyUp(key);
            break;
        }
        // Text comes apart from the key events because layouts, dead keys and input methods decide
        // the characters, which `MapKey` cannot know.
        case SDL_TEXTINPUT: input.InjectText(e.text.text); break;
        case SDL_MOUSEMOTION:
            // Motion also carries whether the left button is down, so one call serves for both
            // hovering and dragging.
            input.InjectPointer(at(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                                (e.motion.state & SDL_BUTTON_LMASK) != 0);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const glm::vec2 p = at(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            // The left button shares the pointer path with motion; right and middle go in as
            // buttons 1 and 2.
            if (e.button.button == SDL_BUTTON_LEFT) input.InjectPointer(p, down);
            else if (e.button.button == SDL_BUTTON_RIGHT) input.InjectMouseButton(1, down);
            else if (e.button.button == SDL_BUTTON_MIDDLE) input.InjectMouseButton(2, down);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const TouchPhase phase = e.type == SDL_FINGERDOWN   ? TouchPhase::BEGAN
                                     : e.type == SDL_FINGERUP ? TouchPhase::ENDED
                                                              : TouchPhase::MOVED;
            // SDL gives finger positions as fractions of the window, so they are scaled to screen
            // pixels: 0.5 across a width of 1080 is 540.
            const glm::vec2 p = at(e.tfinger.x * static_cast<float>(screen.Width()), e.tfinger.y * h);
            // SDL's finger ids are 64 bits wide; the mask keeps the low 31, so the id fits an int
            // and is never negative. A finger keeps its number from down to up.
            input.InjectTouch(static_cast<int>(e.tfinger.fingerId & 0x7fffffff), phase, p);
            break;
        }
        default: break;
        }
    }
}

// Brings the window in line with the screen's settings, then paints and shows one frame. Full
// screen and size are compared with what was last applied, so SDL is asked to change the window
// just when something differs.
void RenderSystem::Draw() {
    if (!impl->window || !impl->renderer) {
        // Nothing is drawn, but the screens are laid out (text measured) as if they were.
        if (UiSystem* ui = impl->engine.GetSystem<UiSystem>()) ui->LayoutAll();
        return;
    }
    Screen& screen = impl->engine.GetScreen();
    if (screen.FullScreen() != impl->windowFullScreen) {
        // Full screen on a desktop covers the display at its own size; the screens keep their
        // logical size below.
        impl->windowFullScreen = screen.FullScreen();
        // The new state was recorded before this attempt, so a failure is warned about once and
        // not tried again on each frame.
        if (SDL_SetWindowFullscreen(impl->window, impl->windowFullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
            LogWarning(std::string("full screen could not be changed: ") + SDL_GetError());
    }
    if (screen.Version() != impl->screenVersion) {
        // Orientation or resolution changed in code: the window follows.
        SDL_SetWindowSize(impl->window, screen.Width(), screen.Height());
        // Recorded at once, so the request is made once for each change seen here.
        impl->screenVersion = screen.Version();
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl->renderer, &w, &h);
    // When the output has another size than the screen, SDL scales the drawing: a 1280x720 screen
    // on a 2560x1440 output is drawn at twice its size, while coordinates stay in screen pixels.
    if (w > 0 && h > 0 && (w != screen.Width() || h != screen.Height()))
        SDL_RenderSetLogicalSize(impl->renderer, screen.Width(), screen.Height());
    SdlRenderFrame frame(impl->renderer, screen.Width(), screen.Height(), *impl->windowCache, Text(), Sprites(),
                         Textures());
    impl->lastDrawCount = impl->Paint(frame, clearColor);
    SDL_RenderPresent(impl->renderer);
}

// Paints a frame offscreen at the screen's size and copies it out as RGBA rows without padding,
// top row first. The capture methods below build on it. It also replaces the last draw count, just
// as `Draw` does. False means no surface or renderer could be made, and `out` is then unchanged.
bool RenderSystem::RenderToPixels(Pixels& out) {
    const Screen& screen = impl->engine.GetScreen();
    const int w = screen.Width();
    const int h = screen.Height();
    if (!impl->Software(w, h)) return false;
    // Fetched after `Software`, which may have replaced the surface because the size changed.
    SDL_Surface* surface = impl->softSurface;
    SdlRenderFrame frame(impl->softRenderer, w, h, *impl->softCache, Text(), Sprites(), Textures());
    impl->lastDrawCount = impl->Paint(frame, clearColor);
    // SDL queues drawing commands, and nothing is presented here, so they must be flushed before
    // the surface's pixels are read.
    SDL_RenderFlush(impl->softRenderer);
    out.width = w;
    out.height = h;
    out.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u);
    SDL_LockSurface(surface);
    for (int y = 0; y < h; ++y) {
        // Rows are found by `pitch`, which may include padding; the output offset uses width * 4
        // alone.
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch;
        std::copy(row, row + static_cast<std::size_t>(w) * 4u, out.rgba.begin() + static_cast<std::ptrdiff_t>(y) * w * 4);
    }
    SDL_UnlockSurface(surface);
    // The picture is what is shown: opaque.
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return true;
}

// Success means the file was written in full; painting, encoding and writing can each fail, and
// each failure is logged.
bool RenderSystem::SaveScreenshot(const std::string& pngPath) {
    Pixels pixels;
    if (!RenderToPixels(pixels)) return false;
    const std::vector<std::uint8_t> png = EncodePng(pixels);
    if (png.empty()) {
        LogError("screenshot: PNG encoding failed");
        return false;
    }
    const FileWriteResult written =
        WriteFileAtomically(pngPath, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    if (!written) {
        LogError("screenshot: cannot write " + pngPath + ": " + written.error);
        return false;
    }
    LogInfo("screenshot written to " + pngPath);
    return true;
}

// An empty result means the frame could not be painted or, depending on the encoder, not encoded;
// no file is involved.
std::vector<std::uint8_t> RenderSystem::CaptureJpeg(int quality) {
    Pixels pixels;
    if (!RenderToPixels(pixels)) return {};
    return EncodeJpeg(pixels, quality);
}

// Each successful call asks the texture store for a new texture, so the picture stays as it was
// while later frames change. The pixels are moved, which avoids copying a whole frame.
TextureHandle RenderSystem::CaptureFrameTexture() {
    Pixels pixels;
    if (!RenderToPixels(pixels)) return {};
    return Textures().CreateFromPixels(std::move(pixels));
}

// Decodes an image into a texture and, given a name, also registers it as a sprite at its full
// pixel size. A failed decode registers nothing and returns the null handle; an empty name skips
// the sprite but still returns the texture.
TextureHandle RenderSystem::LoadTexture(const std::vector<std::uint8_t>& bytes, const std::string& spriteName) {
    const TextureHandle handle = Textures().CreateFromImageBytes(bytes);
    if (!handle.IsNull() && !spriteName.empty()) {
        const glm::ivec2 size = Textures().Size(handle);
        Sprites().RegisterTexture(spriteName, handle, glm::vec2(size));
    }
    return handle;
}

} // namespace engine
