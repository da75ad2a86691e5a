/*
 * Render picks the font for the key's size, sets its alignment and has SDL_ttf draw the wrapped
 * text in white. Font opens whatever is still missing on the way: the library's functions, then
 * SDL_ttf itself, then the font file at that size, which stays open until destruction. A failure
 * at any of these steps is final for this object.
 */
#include "platform/sdl/SdlTextRasteriser.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <optional>
#include <type_traits>
#include <utility>

#include "engine/Log.h"
#include "platform/sdl/SdlCompanion.h"

namespace eg::sdl {

// decltype takes the signatures from SDL_ttf's header without referring to its symbols, so nothing
// here needs linking.
struct SdlTextRasteriser::Ttf {
  decltype(&TTF_Init) init = nullptr;
  decltype(&TTF_Quit) quit = nullptr;
  decltype(&TTF_OpenFont) openFont = nullptr;
  decltype(&TTF_CloseFont) closeFont = nullptr;
  decltype(&TTF_SetFontHinting) setFontHinting = nullptr;
  decltype(&TTF_SetFontWrappedAlign) setFontWrappedAlign = nullptr;
  decltype(&TTF_RenderUTF8_Blended_Wrapped) renderBlendedWrapped = nullptr;
};

const SdlTextRasteriser::Ttf* SdlTextRasteriser::LoadTtf() {
  // The static runs its initialiser once, so a failed load is remembered too. The library stays
  // open, as the pointers lead into it.
  static const std::optional<Ttf> ttf = []() -> std::optional<Ttf> {
    void* library = OpenSdlCompanion("SDL2_ttf");
    if (!library) return std::nullopt;
    Ttf t;
    bool all = true;
    auto load = [&](auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
          SDL_LoadFunction(library, name));
      all = all && function;
    };
    load(t.init, "TTF_Init");
    load(t.quit, "TTF_Quit");
    load(t.openFont, "TTF_OpenFont");
    load(t.closeFont, "TTF_CloseFont");
    load(t.setFontHinting, "TTF_SetFontHinting");
    load(t.setFontWrappedAlign, "TTF_SetFontWrappedAlign");
    load(t.renderBlendedWrapped, "TTF_RenderUTF8_Blended_Wrapped");
    // One missing function rejects the whole table, so callers need not check single pointers.
    if (!all) return std::nullopt;
    return t;
  }();
  return ttf ? &*ttf : nullptr;
}

SdlTextRasteriser::SdlTextRasteriser(std::string fontPath) : fontPath_(std::move(fontPath)) {}

SdlTextRasteriser::~SdlTextRasteriser() {
  // Fonts have to close before SDL_ttf quits. A held font implies that ttf_ is set.
  for (auto& [size, font] : fonts_) ttf_->closeFont(font);
  if (started_) ttf_->quit();
}

TTF_Font* SdlTextRasteriser::Font(int pixelSize) {
  // Checked before the lookup, so once one size fails to open, sizes already open are refused as
  // well.
  if (failed_) return nullptr;
  auto found = fonts_.find(pixelSize);
  if (found != fonts_.end()) return found->second;
  // One line, not one a frame: the game runs on without text.
  if (!started_) {
    ttf_ = LoadTtf();
    if (!ttf_) {
      eg::Warn(std::string("Text: no SDL_ttf: ") + SDL_GetError());
      failed_ = true;
      return nullptr;
    }
    if (ttf_->init() != 0) {
      eg::Warn(std::string("Text: SDL_ttf does not start: ") + SDL_GetError());
      failed_ = true;
      return nullptr;
    }
    started_ = true;
  }
  TTF_Font* font = ttf_->openFont(fontPath_.c_str(), pixelSize);
  if (!font) {
    eg::Warn("Text: no font " + fontPath_ + ": " + SDL_GetError());
    failed_ = true;
    return nullptr;
  }
  ttf_->setFontHinting(font, TTF_HINTING_LIGHT);
  return fonts_[pixelSize] = font;
}

SDL_Surface* SdlTextRasteriser::Render(const SdlTextKey& key) {
  TTF_Font* font = Font(key.pixelSize);
  if (!font) return nullptr;
  using Align = SdlTextKey::Align;
  // Alignment is a setting of the font, which all texts of this size share, so it is set again
  // before each drawing.
  ttf_->setFontWrappedAlign(font, key.align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : key.align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER);
  // A negative wrap width would become a huge unsigned one here; SdlTextCache raises it to 0
  // before building the key.
  return ttf_->renderBlendedWrapped(font, key.text.c_str(), {255, 255, 255, 255},
                                    static_cast<Uint32>(key.wrapWidth));
}

}  // namespace eg::sdl
