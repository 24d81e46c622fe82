// The window's picture: page 0 painted into the window's own surface by the
// scaler, only the changed rectangles between whole repaints.
#include "hosts/sdl/sdl_host.h"

#include <SDL.h>

#include "machine/graphics/screen_scaler.h"
#include "machine/graphics/vga_palette.h"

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
  placement_ = PlaceScreen(surface_->w, surface_->h);
  const SDL_PixelFormat& format = *surface_->format;
  if (format.palette != nullptr) {
    for (std::size_t colour = 0; colour < colours_.size(); ++colour) {
      const std::uint32_t rgb = kVgaPalette[colour];
      colours_[colour] = SDL_MapRGB(&format, rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
    }
  } else {
    colours_ = PaletteIn({format.BytesPerPixel, format.Rmask, format.Gmask, format.Bmask, format.Amask});
  }
  return true;
}

void SdlHost::Repaint() {
  RetakeSurface();
  if (surface_ == nullptr) return;
  if (SDL_LockSurface(surface_) != 0) return;
  PaintWholeTarget(shown_, placement_, colours_, TargetOf(*surface_));
  SDL_UnlockSurface(surface_);
  SDL_UpdateWindowSurface(window_);
}

void SdlHost::PaintChanged(std::span<const ScreenRect> changed) {
  if (surface_ == nullptr || SDL_LockSurface(surface_) != 0) return;
  updates_.clear();
  for (const ScreenRect& rect : changed) {
    const ScreenRect painted = PaintScreenArea(shown_, rect, placement_, colours_, TargetOf(*surface_));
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
