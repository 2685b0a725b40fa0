// The puzzle sheet: one game's 36 pieces as found, each letter's four pieces
// turned the right way and fitted together, and the pocket computer in each
// mode with pieces placed, all drawn by the game's own code.

#include "core/qor_game_world.h"
#include "core/qor_random.h"
#include "engine/dd_bitmap.h"
#include "preview.h"
#include "puzzle/qor_code.h"
#include "puzzle/qor_palmcomp.h"
#include "puzzle/qor_palmcomp_internal.h"
#include "world/qor_complex.h"
#include "world/qor_rooms.h"

namespace {

constexpr int kPanelTop = 292;
constexpr int kPanelH = 187;

// A map for the sheet when no complex could be generated (no room set in the
// data folder): rooms in every column, each shaft with doors on its sides.
// Most of the map counts as seen, a corner not, to show both.
void FillMapIfEmpty() {
    bool any = false;
    for (auto& column : QOR_COMPLEX_Complex)
        for (int v : column) any = any || v != 0;
    if (!any)
        for (int j = 0; j < QOR_COMPLEX_CELLS; ++j)
            for (int i = 0; i < QOR_COMPLEX_FLOORS; ++i)
                QOR_COMPLEX_Complex[j][i] = j % 2 == 0 ? ((i + j) % 5 == 0 ? 0 : 1) : 2 + ((i * 7 + j * 3) % 16);
    for (auto& column : QOR_COMPLEX_ComplexMapKnown)
        for (bool& k : column) k = true;
    for (int i = 3; i < QOR_COMPLEX_FLOORS; ++i)
        for (int j = 10; j < QOR_COMPLEX_CELLS; ++j) QOR_COMPLEX_ComplexMapKnown[j][i] = false;
}

void Unmirror(TPuzzlePiece& p) {
    if (p.mirroredVertically) p.FlipVertical();
    if (p.mirroredHorizontally) p.FlipHorizontal();
}

void DrawPieces(TPreviewSheet& sheet) {
    char text[64];
    for (int l = 0; l < QOR_CODE_PASSWORD_LENGTH; ++l) {
        const int y = 40 + 50 * l;
        DDFillSurface(g_pDDSBack, 0);
        DDFillRect(g_pDDSBack, RGBToColourValue(24, 30, 40), 0, 0, 640, 50);
        QOR_CODE_SetClip(0, 0, 640, 480);
        for (int k = 0; k < 4; ++k) PuzzlePieces[4 * l + k].Draw(g_pDDSBack, 4 + 104 * k, 4);
        // The letter fitted: the pieces unmirrored, in the letter's colour, merged.
        TPuzzlePiece part;
        UndoPiece.CopyPiece(&PuzzlePieces[4 * l]);
        Unmirror(UndoPiece);
        for (int k = 1; k < 4; ++k) {
            part.CopyPiece(&PuzzlePieces[4 * l + k]);
            Unmirror(part);
            UndoPiece.Merge(&part);
        }
        UndoPiece.SetColour(PuzzlePieces[4 * l].correctColour);
        UndoPiece.Draw(g_pDDSBack, 4 + 104 * 4 + 16, 4);
        sheet.Paste(g_pDDSBack, 0, 0, 560, 50, 10, y);
        std::snprintf(text, sizeof text, "%c %s", UndoPiece.GetLetter(),
                      UndoPiece.IsComplete() ? "complete" : "NOT COMPLETE");
        sheet.Label(text, 580, y + 14);
    }
}

void PastePanel(TPreviewSheet& sheet, const char* label, int y) {
    sheet.Label(label, 10, y);
    sheet.Paste(g_pDDSBack, 0, kPanelTop, 640, kPanelH, 10, y + 22);
}

bool DrawPuzzleSheet(TPreviewContext&) {
    TPreviewSheet sheet(1300, 1650);
    QOR_RANDOM_Seed(2024);
    const int index = QOR_RANDOM_Next() % QOR_CODE_NUM_PASSWORDS;
    QOR_CODE_ClearWorkingList();
    QOR_CODE_MakePuzzlePieces(index);
    char title[96];
    std::snprintf(title, sizeof title, "The 36 pieces of one game (password %s), each letter fitted", Passwords[index]);
    sheet.Label(title, 10, 10);
    DrawPieces(sheet);

    // The panel, in each mode.
    QOR_PALMCOMP_StartGame();
    if (NumRooms >= QOR_COMPLEX_COLUMNS) QOR_COMPLEX_Generate();
    FillMapIfEmpty();
    MissionTimeLeft = 4 * 3600000 + 17 * 60000 + 42000;
    NumRoboSnoozes = 3;
    NumLiftInits = 1;
    ElevatorShaft = 2;
    ElevatorPos = 2 * 640 + 272;
    for (int i = 0; i < 12; ++i) QOR_CODE_AddToWorkingList(&PuzzlePieces[(i * 7) % 36]);
    PuzzlePieces[0].CorrectPiece();
    PalmcompPassword[2] = Passwords[index][2];
    PalmcompPassword[6] = Passwords[index][6];
    int now = 10000;
    QOR_PALMCOMP_SetMode(PALMCOMP_MODE_MAP);
    QOR_PALMCOMP_Update(now);
    QOR_PALMCOMP_Draw(now);
    PastePanel(sheet, "Map mode (car in shaft 2, lower stop of floor 2)", 500);

    QOR_PALMCOMP_SetMode(PALMCOMP_MODE_PUZZLE);
    for (int s = 0; s < 4; ++s) {
        WorkingPieces[s].CopyPiece(&PuzzlePieces[4 + s]);
        WorkingPieceExists[s] = true;
    }
    PalmcompWorkingPiece = 1;
    WorkingHilightFrame = 4;
    PalmcompHandX = 300;
    PalmcompHandY = 400;
    QOR_PALMCOMP_Update(now);
    QOR_PALMCOMP_Draw(now);
    PastePanel(sheet, "Puzzle mode: four slots, slot 1 selected, first list piece corrected", 730);
    // The same panel twice as large, for a close look at keys, text and pieces.
    TPreviewSheet zoom(1280, 374);
    zoom.Paste(g_pDDSBack, 0, kPanelTop, 640, kPanelH, 0, 0, 2);
    zoom.Save("puzzle_panel_zoom");

    PalmcompState = PALMCOMP_CARRYING;
    DraggingPiece.CopyPiece(&PuzzlePieces[14]);
    PalmcompButtonDown = BUTTON_FLIP_HORIZONTAL;
    PalmcompHandX = 530;
    PalmcompHandY = 340;
    QOR_PALMCOMP_Update(now);
    QOR_PALMCOMP_Draw(now);
    PastePanel(sheet, "Puzzle mode: carrying a piece, jump held over a key", 960);
    PalmcompState = PALMCOMP_IDLE;
    PalmcompButtonDown = BUTTON_NONE;

    QOR_PALMCOMP_SetMode(PALMCOMP_MODE_MODEM);
    PalmcompState = PALMCOMP_CALL_CHECK;
    ModemPhase = 0;
    ModemTime = 0;
    now = static_cast<int>(GetClock());
    QOR_PALMCOMP_Update(now);
    QOR_PALMCOMP_Draw(now);
    PastePanel(sheet, "Modem mode, dialling (line LED lit)", 1190);
    PalmcompState = PALMCOMP_IDLE;

    // The eight message strips, each fully unrolled over the puzzle screen.
    QOR_PALMCOMP_SetMode(PALMCOMP_MODE_PUZZLE);
    for (int id = 0; id < PALMCOMP_NUM_MESSAGES; ++id) {
        PalmcompShowMsg = true;
        PalmcompMsgId = id;
        PalmcompMsgTime = now - 1000;
        QOR_PALMCOMP_Update(now);
        QOR_PALMCOMP_Draw(now);
        sheet.Paste(g_pDDSBack, 91, 413, 364, 40, 680 + 0, 500 + 50 * id);
    }
    PalmcompShowMsg = false;
    PalmcompMsgTime = now;
    PalmcompShowMsg = true;
    PalmcompMsgId = MSG_NO_FIT;
    QOR_PALMCOMP_Update(now + 250);
    QOR_PALMCOMP_Draw(now + 250);
    PastePanel(sheet, "A message half unrolled", 1420);
    QOR_PALMCOMP_StartGame();
    QOR_CODE_ClearWorkingList();
    return sheet.Save("puzzle");
}

}  // namespace

QOR_PREVIEW_SHEET("puzzle", DrawPuzzleSheet);
