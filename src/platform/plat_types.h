// Plain types shared by the platform layer and the engine: result codes in the
// style the engine was designed around, and the rectangle/point layouts that the
// definition files use. No system headers here.
#pragma once

#include <cstdint>

using HRESULT = int32_t;

struct POINT {
    int32_t x = 0;
    int32_t y = 0;
};

struct RECT {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// A GDI colour: red in the low byte, then green, then blue.
using COLORREF = uint32_t;

constexpr COLORREF MakeColorRef(uint32_t r, uint32_t g, uint32_t b) {
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}

constexpr HRESULT S_OK = 0;

constexpr bool Failed(HRESULT hr) { return hr < 0; }
