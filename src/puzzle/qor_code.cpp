// Placeholder: this module arrives with its own work; start-up and shut-down
// already call it in its place, and the other modules link against it.
#include "puzzle/qor_code.h"

const char* const Passwords[QOR_CODE_NUM_PASSWORDS] = {};
TPuzzlePiece PuzzlePieces[QOR_CODE_NUM_PIECES];
TPuzzlePiece* QOR_CODE_WorkingList[QOR_CODE_NUM_PIECES] = {};
int QOR_CODE_WorkingCount = 0;

void TPuzzlePiece::MakePiece(int, char, int, int, int, int, int, PasswordColourType, PasswordColourType) {}
void TPuzzlePiece::CreateImage() {}
void TPuzzlePiece::DestroyImage() {}
void TPuzzlePiece::CopyPiece(const TPuzzlePiece*) {}
void TPuzzlePiece::SetColour(PasswordColourType c) { colour = c; }
void TPuzzlePiece::FlipVertical() {}
void TPuzzlePiece::FlipHorizontal() {}
bool TPuzzlePiece::CanMerge(const TPuzzlePiece*) const { return false; }
bool TPuzzlePiece::IsColourMatch(const TPuzzlePiece* other) const { return colour == other->colour; }
void TPuzzlePiece::Merge(const TPuzzlePiece*) {}
void TPuzzlePiece::Draw(DDSurface*, int, int) {}
bool TPuzzlePiece::IsComplete() const { return false; }
void TPuzzlePiece::CorrectPiece() {}
void TPuzzlePiece::RebuildImage() {}

bool QOR_CODE_Initialise() { return true; }
void QOR_CODE_CleanUp() {}
void QOR_CODE_SetClip(int, int, int, int) {}
void QOR_CODE_MakePuzzlePieces(int) {}
void QOR_CODE_ClearWorkingList() { QOR_CODE_WorkingCount = 0; }
void QOR_CODE_AddToWorkingList(TPuzzlePiece*) {}
void QOR_CODE_DeleteFromWorkingList(TPuzzlePiece*) {}
