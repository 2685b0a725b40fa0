// A sheet that shows the preview tool works: the system font's characters.
#include "engine/dd_bitmap.h"
#include "preview.h"

namespace {

bool DrawFontSheet(TPreviewContext&) {
    TPreviewSheet sheet(660, 120);
    sheet.Label(" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ", 10, 10);
    sheet.Label("[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~", 10, 40);
    return sheet.Save("system_font");
}

}  // namespace

QOR_PREVIEW_SHEET("system_font", DrawFontSheet);
