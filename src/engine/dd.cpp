// The display device: the primary surface and back buffer, colour values in the
// display's format, colour fills and the clock.
#include "engine/dd.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/dd_internal.h"
#include "platform/plat_clock.h"
#include "platform/plat_display.h"
#include "platform/plat_files.h"
#include "platform/plat_quote.h"

DDSurface* g_pDDSPrimary = nullptr;
DDSurface* g_pDDSBack = nullptr;
int g_ScreenWidth = 0;
int g_ScreenHeight = 0;
int g_ScreenDepth = 0;
int PixelFormat = -1;

namespace {

FILE* ErrorLog = nullptr;
// A log line shows at most this many bytes of what it is given (a formatted
// line is shorter still).
constexpr size_t kLogLineLimit = 1024;
// A flip that keeps failing for a reason other than a lost surface is given up
// after this many tries, so the frame loop can never hang in it.
constexpr int kMaxFlipTries = 50;

}  // namespace

void DDOpenErrorLog() {
    if (ErrorLog == nullptr) ErrorLog = PLAT_OpenUser("dderrors.log", "w");
    // The platform's word on a file it refused comes here too.
    PLAT_SetFileLog(DDErrorLog);
}

void DDErrorLog(const char* text) {
    if (ErrorLog == nullptr) return;
    // Log lines carry names and lines of files from outside: their control
    // bytes are shown escaped, so reading the log in a terminal is safe. Line
    // ends at the end stay, as some of the design's lines have one.
    const char* whole = text != nullptr ? text : "";
    size_t length = std::strlen(whole);
    size_t ends = 0;
    while (ends < length && whole[length - 1 - ends] == '\n') ++ends;
    length -= ends;
    char shown[4 * kLogLineLimit + 4];
    PLAT_QuoteInto(std::string_view(whole, length), kLogLineLimit, shown, sizeof shown);
    std::fprintf(ErrorLog, "ErrorLog: %s\n", shown);
    for (size_t k = 0; k < ends; ++k) std::fputc('\n', ErrorLog);
    std::fflush(ErrorLog);
}

void DDErrorLogf(const char* format, ...) {
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    DDErrorLog(line);
}

bool DDFailCheck(HRESULT result, const char* text) {
    if (!Failed(result)) return false;
    if (ErrorLog != nullptr) {
        std::fprintf(ErrorLog, "%s (%s)\n", text ? text : "", DDErrorString(result));
        std::fflush(ErrorLog);
    }
    return true;
}

void DDCloseErrorLog() {
    if (ErrorLog != nullptr) std::fclose(ErrorLog);
    ErrorLog = nullptr;
}

bool DDErrorLogIsOpen() { return ErrorLog != nullptr; }

bool DDInit() {
    DDOpenErrorLog();
    // The display object is the platform's window layer, already up; the
    // clock's resolution needs no request on this platform.
    return true;
}

bool DDCreateSurfaces(int width, int height, int bpp) {
    g_ScreenDepth = bpp;
    HRESULT hr = PLAT_SetDisplayMode(width, height, bpp);
    if (DDFailCheck(hr, "SetDisplayMode")) {
        if (bpp == 32 || bpp == 24) {
            const int other = bpp == 32 ? 24 : 32;
            DDErrorLog(bpp == 32 ? "32 BPP unsupported, trying 24 BPP" : "24 BPP unsupported, trying 32 BPP");
            hr = PLAT_SetDisplayMode(width, height, other);
            if (DDFailCheck(hr, "SetDisplayMode")) return false;
            g_ScreenDepth = other;
        } else {
            return false;
        }
    }
    g_ScreenWidth = width;
    g_ScreenHeight = height;
    PixelFormat = -1;

    g_pDDSPrimary = PLAT_CreateSurface(width, height, PLAT_DisplayFormat(), false);
    if (g_pDDSPrimary == nullptr) {
        DDFailCheck(DDERR_OUTOFVIDEOMEMORY, "Create primary surface");
        return false;
    }
    g_pDDSBack = PLAT_CreateSurface(width, height, PLAT_DisplayFormat(), false);
    if (g_pDDSBack == nullptr) {
        DDFailCheck(DDERR_OUTOFVIDEOMEMORY, "Get Attached Surface");
        return false;
    }
    DDFillSurface(g_pDDSPrimary, 0);
    DDFillSurface(g_pDDSBack, 0);
    return true;
}

void DDReleaseSurface(DDSurface*& surface) {
    PLAT_ReleaseSurface(surface);
    surface = nullptr;
}

void DDClose() {
    DDReleaseSurface(pDDSBlendSrc);
    DDReleaseSurface(pDDSBlendDest);
    DDReleaseSurface(g_pDDSBack);
    DDReleaseSurface(g_pDDSPrimary);
    DDCloseErrorLog();
}

int DDCheckSurfaces() {
    int result = 0;
    if (g_pDDSPrimary != nullptr && g_pDDSPrimary->IsLost()) {
        g_pDDSPrimary->Restore();
        result |= 1;
    }
    if (g_pDDSBack != nullptr && g_pDDSBack->IsLost()) {
        g_pDDSBack->Restore();
        result |= 2;
    }
    return result;
}

void DDFlip() {
    if (g_pDDSPrimary == nullptr || g_pDDSBack == nullptr) return;
    for (int tries = 0; tries < kMaxFlipTries; ++tries) {
        if (g_pDDSPrimary->IsLost() || g_pDDSBack->IsLost()) {
            DDCheckSurfaces();
            continue;
        }
        // The back buffer keeps its picture after the flip; the primary holds
        // a copy of what is on screen.
        const RECT all{0, 0, g_pDDSBack->Width(), g_pDDSBack->Height()};
        if (Failed(g_pDDSPrimary->BltFast(0, 0, g_pDDSBack, all, false))) continue;
        PLAT_Present(g_pDDSBack);
        return;
    }
    DDErrorLog("DDFlip: giving up on a flip that keeps failing");
}

int RGBToColourValue(int r, int g, int b) {
    if (g_ScreenDepth == 24 || g_ScreenDepth == 32) return (r << 16) | (g << 8) | b;
    if (PixelFormat == -1) {
        if (g_pDDSPrimary == nullptr) {
            DDFailCheck(DDERR_NOTINITIALIZED, "GetPixelFormat");
            return 0;
        }
        const uint32_t green = g_pDDSPrimary->Format().GreenMask() >> 5;
        if (green == 0x1F) PixelFormat = 1;
        else if (green == 0x3F) PixelFormat = 2;
    }
    if (PixelFormat == 1) return ((r & 0xF8) << 7) | ((g & 0xF8) << 2) | ((b & 0xF8) >> 3);
    return ((r & 0xF8) << 8) | ((g & 0xFC) << 3) | ((b & 0xF8) >> 3);
}

int ColourValueToRGB(int value, int* r, int* g, int* b) {
    if (g_ScreenDepth == 24 || g_ScreenDepth == 32) {
        *r = (value >> 16) & 0xFF;
        *g = (value >> 8) & 0xFF;
        *b = value & 0xFF;
        return 1;
    }
    if (PixelFormat == -1) {
        if (g_pDDSPrimary == nullptr) {
            DDFailCheck(DDERR_NOTINITIALIZED, "GetPixelFormat");
            return 0;
        }
        RGBToColourValue(0, 0, 0);
    }
    if (PixelFormat == 1) {
        *r = (value >> 7) & 0xF8;
        *g = (value >> 2) & 0xF8;
        *b = (value << 3) & 0xF8;
    } else {
        *r = (value >> 8) & 0xF8;
        *g = (value >> 3) & 0xFC;
        *b = (value << 3) & 0xF8;
    }
    return 1;
}

uint32_t DDGDIColorMatch(DDSurface* surface, COLORREF colour) {
    if (surface == nullptr || surface->IsLost()) {
        DDFailCheck(surface == nullptr ? DDERR_INVALIDOBJECT : DDERR_SURFACELOST, "DDGDIColorMatch: ");
        return 0xFFFFFFFFu;
    }
    const bool changed = colour != 0xFFFFFFFFu;
    COLORREF saved = 0;
    if (changed) {
        saved = surface->GdiGetPixel(0, 0);
        surface->GdiSetPixel(0, 0, colour);
    }
    uint32_t result = 0xFFFFFFFFu;
    uint8_t* bits = nullptr;
    int pitch = 0;
    if (!Failed(surface->Lock(&bits, &pitch))) {
        result = static_cast<uint32_t>(bits[0]) | (static_cast<uint32_t>(bits[1]) << 8) |
                 (static_cast<uint32_t>(bits[2]) << 16) | (static_cast<uint32_t>(bits[3]) << 24);
        const int bpp = surface->Format().bpp;
        if (bpp < 32) result &= (1u << bpp) - 1u;
        surface->Unlock();
    }
    if (changed) surface->GdiSetPixel(0, 0, saved);
    return result;
}

void DDFillSurface(DDSurface* surface, int colourValue) {
    if (surface != nullptr) surface->Fill(nullptr, static_cast<uint32_t>(colourValue));
}

void DDFillRect(DDSurface* surface, int colourValue, int left, int top, int right, int bottom) {
    if (surface == nullptr) return;
    const RECT r{left, top, right, bottom};
    surface->Fill(&r, static_cast<uint32_t>(colourValue));
}

uint32_t GetClock() { return PLAT_GetClock(); }

DDSurface* DDCreateOffscreen(int width, int height, bool systemMemory) {
    return PLAT_CreateSurface(width, height, PLAT_DisplayFormat(), systemMemory);
}
