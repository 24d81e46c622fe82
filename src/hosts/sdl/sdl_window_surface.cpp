// The window's picture: page 0 painted into the window's own surface by the
// scaler, only the changed rectangles between whole repaints. The surface
// is asked for before every picture, so that the picture fits the window
// at the size it has now, whatever became of a resize or full screen.
#include "hosts/sdl/sdl_host.h"

#include <SDL.h>

#include "machine/graphics/screen_scaler.h"

namespace tharn {

namespace {

PixelTarget TargetOf(SDL_Surface& surface) {
  return {static_cast<std::uint8_t*>(surface.pixels), surface.pitch, surface.w, surface.h,
          surface.format->BytesPerPixel};
}

}  // namespace

// SDL makes a new surface whenever the window's size in pixels changed:
// after a resize, full screen, or a move to a display of another density.
bool SdlHost::RetakeSurface() {
  SDL_Surface* surface = window_ != nullptr ? SDL_GetWindowSurface(window_) : nullptr;
  if (surface == surface_ && surface != nullptr && surface->w == surfaceWidth_ && surface->h == surfaceHeight_)
    return false;
  surface_ = surface;
  if (surface_ == nullptr) return false;
  surfaceWidth_ = surface_->w;
  surfaceHeight_ = surface_->h;
  const SDL_PixelFormat& format = *surface_->format;
  const ScreenFit fit = options_.wholeFactors ? ScreenFit::Whole : ScreenFit::Any;
  scaling_ = ScalingFor(PlaceScreen(surface_->w, surface_->h, fit),
                        {format.BytesPerPixel, format.Rmask, format.Gmask, format.Bmask, format.Amask});
  return true;
}

void SdlHost::Repaint() {
  RetakeSurface();
  if (surface_ == nullptr) return;
  if (SDL_LockSurface(surface_) != 0) return;
  PaintWholeTarget(shown_, scaling_, TargetOf(*surface_));
  SDL_UnlockSurface(surface_);
  SDL_UpdateWindowSurface(window_);
}

void SdlHost::PaintChanged(std::span<const ScreenRect> changed) {
  if (surface_ == nullptr || SDL_LockSurface(surface_) != 0) return;
  updates_.clear();
  for (const ScreenRect& rect : changed) {
    const ScreenRect painted = PaintScreenArea(shown_, rect, scaling_, TargetOf(*surface_));
    if (painted.width > 0) updates_.push_back({painted.x, painted.y, painted.width, painted.height});
  }
  SDL_UnlockSurface(surface_);
  if (!updates_.empty()) SDL_UpdateWindowSurfaceRects(window_, updates_.data(), static_cast<int>(updates_.size()));
}

void SdlHost::Show(const Page& visible, std::span<const ScreenRect> changed) {
  for (const ScreenRect& rect : changed) CopyRect(visible, rect, shown_);
  // All of it when the surface is new: the old one's pixels are gone.
  if (RetakeSurface())
    Repaint();
  else
    PaintChanged(changed);
}

}  // namespace tharn
