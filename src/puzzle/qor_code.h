// Puzzle pieces and passwords: each game's nine-letter password cut into 36
// punch-card pieces (four per letter), and the working list of the pieces
// found so far.
#pragma once

#include <cstdint>

#include "engine/dd.h"

enum PasswordColourType : int { PASSWORD_CYAN = 0, PASSWORD_GREEN = 1, PASSWORD_YELLOW = 2 };

constexpr int QOR_CODE_PIECE_WIDTH = 96;
constexpr int QOR_CODE_PIECE_HEIGHT = 42;
constexpr int QOR_CODE_NUM_PIECES = 36;
constexpr int QOR_CODE_PASSWORD_LENGTH = 9;
constexpr int QOR_CODE_NUM_PASSWORDS = 26;

// The 26 passwords; entry i begins with the letter 'A' + i.
extern const char* const Passwords[QOR_CODE_NUM_PASSWORDS];

class TPuzzlePiece {
public:
    TPuzzlePiece() = default;

    void MakePiece(int letterPos, char letter, int templateA, int templateB, int templateC, int punchOffset,
                   int pieceNumber, PasswordColourType colour, PasswordColourType correctColour);
    void CreateImage();
    void DestroyImage();
    void CopyPiece(const TPuzzlePiece* source);
    void SetColour(PasswordColourType colour);
    void FlipVertical();
    void FlipHorizontal();
    bool CanMerge(const TPuzzlePiece* other) const;
    bool IsColourMatch(const TPuzzlePiece* other) const;
    void Merge(const TPuzzlePiece* other);
    // Draws the piece with its top-left corner at (x, y), clipped to the
    // module's clip rectangle, black transparent.
    void Draw(DDSurface* target, int x, int y);
    // True when this card, unmirrored and merged at least three times from
    // pieces of its letter, is that letter's whole card in this game.
    bool IsComplete() const;
    char GetLetter() const { return letter; }
    int GetLetterPos() const { return letterPos; }
    void CorrectPiece();
    bool IsCorrected() const { return corrected; }
    void RebuildImage();
    PasswordColourType GetColour() const { return colour; }

    DDSurface* image = nullptr;
    uint8_t pixels[QOR_CODE_PIECE_HEIGHT][QOR_CODE_PIECE_WIDTH] = {};
    int letterPos = 0;
    char letter = 0;
    bool mirroredVertically = false;
    bool mirroredHorizontally = false;
    bool corrected = false;
    PasswordColourType correctColour = PASSWORD_CYAN;
    PasswordColourType colour = PASSWORD_CYAN;
    int mergedCount = 0;
    int mergedLetters[3] = {};
};

constexpr int QOR_CODE_NUM_WORKING = 4;

extern TPuzzlePiece PuzzlePieces[QOR_CODE_NUM_PIECES];
extern TPuzzlePiece* QOR_CODE_WorkingList[QOR_CODE_NUM_PIECES];
extern int QOR_CODE_WorkingCount;
// The pocket computer's bench: four working slots, the copy the hand carries
// and a slot's state before its last merge.
extern TPuzzlePiece WorkingPieces[QOR_CODE_NUM_WORKING];
extern bool WorkingPieceExists[QOR_CODE_NUM_WORKING];
extern TPuzzlePiece DraggingPiece;
extern TPuzzlePiece UndoPiece;

bool QOR_CODE_Initialise();
void QOR_CODE_CleanUp();
void QOR_CODE_SetClip(int left, int top, int right, int bottom);
// Makes this game's 36 pieces from password `index` (0 to 25).
void QOR_CODE_MakePuzzlePieces(int index);
void QOR_CODE_ClearWorkingList();
void QOR_CODE_AddToWorkingList(TPuzzlePiece* piece);
void QOR_CODE_DeleteFromWorkingList(TPuzzlePiece* piece);

class TSaveWriter;
class TSaveReader;
// The pieces in a saved mission: this game's 36 cards as cut (and turned),
// the working list by piece number, the bench's four slots, the carried copy
// and the undo copy, each with its card.
void QOR_CODE_SaveMission(TSaveWriter& out);
bool QOR_CODE_LoadMission(TSaveReader& in);
