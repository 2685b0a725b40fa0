// The preview tool's sheets: pictures of the game's content drawn with the
// game's own code (items, rooms, actors, panels), for people to look at.
//
// A sheet draws frames into the game's back buffer (640 by 480) and pastes
// them onto a contact sheet of any size, which it saves as a PNG. Each sheet
// lives in its own *_sheet.cpp and registers itself with QOR_PREVIEW_SHEET.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/dd.h"

// A picture in 0x00RRGGBB pixels, built up from back-buffer frames.
class TPreviewSheet {
public:
    TPreviewSheet(int width, int height, uint32_t background = 0x303038);
    // Copies a rectangle of a surface (at the game's depth) to (x, y), scaled
    // up by a whole factor.
    void Paste(const DDSurface* source, int sx, int sy, int w, int h, int x, int y, int scale = 1);
    // A line of text in the game's system font, drawn through the back buffer.
    void Label(const char* text, int x, int y);
    void Fill(int x, int y, int w, int h, uint32_t rgb);
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Writes <out>/<name>.png; false when it cannot.
    bool Save(const std::string& name) const;

private:
    int width_;
    int height_;
    std::vector<uint32_t> pixels_;
};

// What every sheet gets: where pictures go.
struct TPreviewContext {
    std::string outDir;
};

using QOR_PreviewSheetFn = bool (*)(TPreviewContext& context);
bool QOR_PREVIEW_Register(const char* name, QOR_PreviewSheetFn fn);

// Registers a sheet function under a name (the tool's --only argument).
#define QOR_PREVIEW_SHEET(name, fn) static const bool fn##_registered = QOR_PREVIEW_Register(name, fn)
