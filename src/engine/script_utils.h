// The reader of the game's definition files: line-oriented text with block
// markers in square brackets ("[FONT]"), each followed by its value lines.
// Every SCRIPT_Read... function consumes exactly one line of the file.
#pragma once

#include <cstdio>

#include "platform/plat_types.h"

// A line is read into a buffer of this size, so one read takes at most 255
// characters including the line end; a longer line arrives in pieces.
constexpr int SCRIPT_LINE_SIZE = 256;

// Reads the next line (or the next 255-character piece of a long one), line
// end included, always null-terminated. False at end of file or on an error.
bool SCRIPT_ReadLine(FILE* file, char (&line)[SCRIPT_LINE_SIZE]);

// Logs a line that was read, without its line end, as one log line.
void SCRIPT_LogLine(const char* line);

// Integer line: decimal from the start, or hexadecimal after the first "0x".
// The value is stored whenever a line was read (0 when it held no digits);
// true when at least one digit was converted.
bool SCRIPT_ReadInt(FILE* file, int* value);

// The text between the first double quote and the last one after it, in a new
// array the caller releases with delete[]; null when there is none or it is empty.
char* SCRIPT_ReadString(FILE* file);

// "(x,y)" on one line.
bool SCRIPT_ReadPoint(FILE* file, POINT* point);

// "(left,top)-(right,bottom)" on one line; the corners are stored as written.
bool SCRIPT_ReadRect(FILE* file, RECT* rect);

// Reads "(x,y)" from text; on success the cursor stands just after the ')'.
bool SCRIPT_GetPoint(const char** cursor, POINT* point);

// True for an empty text or one of white space only.
bool SCRIPT_IsBlankLine(const char* text);

// Index of the first table entry equal to the token, or count when none is.
int SCRIPT_IdentifyToken(const char* token, const char* const* table, int count);

// Finds "[...]" on the line, cuts the line after the ']' and returns the index
// of the equal table entry; 0 (the table's empty entry) when there is no known marker.
int SCRIPT_GetBlockMarker(char* line, const char* const* table, int count);
