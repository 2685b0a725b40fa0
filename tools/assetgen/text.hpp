// Text for pictures: one-bit glyphs from DejaVu (no anti-aliasing, so colour
// keys stay exact) with a one-pixel shadow down and to the right.
#pragma once

#include <SDL_ttf.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "assetgen.hpp"

namespace qor::assetgen {

struct TextStyle {
    const char* file;
    int size;
    Rgb face;
    Rgb shadow;
};

// Holds SDL2_ttf (and its lock) for as long as it lives.
class TextWriter {
public:
    explicit TextWriter(const Options& opt) : opt_(opt), lock_(ttf_mutex()) {
        if (TTF_Init() != 0) throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
    }
    ~TextWriter() { TTF_Quit(); }
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    // The text as ink, its width and height.
    std::vector<bool> ink(const TextStyle& s, const std::string& text, int& w, int& h) const {
        using FontPtr = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;
        const std::string path = (opt_.font_dir / s.file).string();
        FontPtr font(TTF_OpenFont(path.c_str(), s.size), &TTF_CloseFont);
        if (!font) throw std::runtime_error("cannot open font " + path + ": " + TTF_GetError());
        TTF_SetFontHinting(font.get(), TTF_HINTING_MONO);
        SDL_Surface* surf = TTF_RenderUTF8_Solid(font.get(), text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surf) throw std::runtime_error(std::string("TTF_RenderUTF8_Solid: ") + TTF_GetError());
        w = surf->w;
        h = surf->h;
        std::vector<bool> out(static_cast<size_t>(w * h));
        SDL_LockSurface(surf);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                out[static_cast<size_t>(y * w + x)] = static_cast<const Uint8*>(surf->pixels)[y * surf->pitch + x] != 0;
        SDL_UnlockSurface(surf);
        SDL_FreeSurface(surf);
        return out;
    }

    // Draws the text with its box's top-left at (x, y), centred on x when
    // `centre`, right-aligned on x when `right`; returns the width drawn.
    int draw(Image& img, const TextStyle& s, const std::string& text, int x, int y, bool centre = false,
             bool right = false) const {
        int w = 0, h = 0;
        const std::vector<bool> bits = ink(s, text, w, h);
        if (centre) x -= w / 2;
        if (right) x -= w;
        // A style whose shadow is its face draws flat (the caller makes its own shadow).
        for (int pass = s.shadow == s.face ? 1 : 0; pass < 2; ++pass) {
            const int off = pass == 0 ? 1 : 0;
            const Rgb c = pass == 0 ? s.shadow : s.face;
            for (int yy = 0; yy < h; ++yy)
                for (int xx = 0; xx < w; ++xx)
                    if (bits[static_cast<size_t>(yy * w + xx)] && img.contains(x + xx + off, y + yy + off))
                        img.at(x + xx + off, y + yy + off) = c;
        }
        return w;
    }

    // The top and bottom rows of ink (for vertical centring).
    void ink_rows(const TextStyle& s, const std::string& text, int& top, int& bottom) const {
        int w = 0, h = 0;
        const std::vector<bool> bits = ink(s, text, w, h);
        top = h;
        bottom = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (bits[static_cast<size_t>(y * w + x)]) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
    }

private:
    const Options& opt_;
    std::lock_guard<std::mutex> lock_;
};

}  // namespace qor::assetgen
