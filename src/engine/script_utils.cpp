// The line readers of the script format: integers, strings, points, rectangles,
// blank-line and token tests, and block markers.
#include "engine/script_utils.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine/dd.h"

namespace {

// Numbers are 32-bit in the file formats: a value out of range saturates
// rather than wrapping into a different number.
// Returns how many characters the conversion took: 0 when no digit was found.
size_t ConvertNumber(const char* text, int base, int* value) {
    // With no digits, strtol leaves stop at text, so the value is 0 and the count is 0, which
    // callers use to tell a missing number from a real zero.
    char* stop = nullptr;
    const long converted = std::strtol(text, &stop, base);
    // Where long has 64 bits, 3000000000 converts whole and is cut to 2147483647 here; where it
    // has 32, strtol has already saturated and neither test fires.
    if (converted > INT_MAX) {
        *value = INT_MAX;
    } else if (converted < INT_MIN) {
        *value = INT_MIN;
    } else {
        *value = static_cast<int>(converted);
    }
    // Leading white space and the sign are counted too: " -12," gives 4, so text plus the count
    // lands on the comma.
    return static_cast<size_t>(stop - text);
}

}  // namespace

bool SCRIPT_ReadLine(FILE* file, char (&line)[SCRIPT_LINE_SIZE]) {
    line[0] = '\0';
    if (file == nullptr) return false;
    if (std::fgets(line, SCRIPT_LINE_SIZE, file) == nullptr) {
        // After a read error fgets leaves the buffer's contents undefined, so it is emptied again.
        line[0] = '\0';
        return false;
    }
    return true;
}

void SCRIPT_LogLine(const char* line) {
    if (line == nullptr) return;
    char copy[SCRIPT_LINE_SIZE];
    std::strncpy(copy, line, SCRIPT_LINE_SIZE - 1);
    // strncpy adds no terminator when the source fills the space.
    copy[SCRIPT_LINE_SIZE - 1] = '\0';
    size_t length = std::strlen(copy);
    while (length > 0 && (copy[length - 1] == '\n' || copy[length - 1] == '\r')) copy[--length] = '\0';
    DDErrorLog(copy);
}

bool SCRIPT_ReadInt(FILE* file, int* value) {
    char line[SCRIPT_LINE_SIZE];
    if (!SCRIPT_ReadLine(file, line)) return false;
    int number = 0;
    bool found;
    // A "0x" anywhere on the line wins over a leading decimal: "12 0x1F" gives 31. Only the
    // lower-case x counts; "0X1F" is read as decimal and gives 0, with a digit found.
    if (const char* hex = std::strstr(line, "0x")) {
        found = ConvertNumber(hex + 2, 16, &number) > 0;
    } else {
        found = ConvertNumber(line, 10, &number) > 0;
    }
    // A null value still consumes the line and reports whether it held a number.
    if (value) *value = number;
    return found;
}

char* SCRIPT_ReadString(FILE* file) {
    char line[SCRIPT_LINE_SIZE];
    if (!SCRIPT_ReadLine(file, line)) return nullptr;
    const char* open = std::strchr(line, '"');
    if (open == nullptr) return nullptr;
    // Searching from the end keeps inner quotes: "a "b" c" gives a "b" c.
    const char* close = std::strrchr(open + 1, '"');
    if (close == nullptr || close == open + 1) return nullptr;
    const size_t length = static_cast<size_t>(close - open - 1);
    char* text = new char[length + 1];
    std::memcpy(text, open + 1, length);
    text[length] = '\0';
    return text;
}

// Text before the '(' and between a number and its delimiter is skipped. Point and cursor are
// written only once the ')' is found, so a failure leaves both unchanged. For "(12,-5)" each
// conversion uses 2 characters.
bool SCRIPT_GetPoint(const char** cursor, POINT* point) {
    if (cursor == nullptr || *cursor == nullptr || point == nullptr) return false;
    const char* open = std::strchr(*cursor, '(');
    if (open == nullptr) {
        DDErrorLog("SCRIPT_GetPoint: Failed to find '(' reading point.");
        return false;
    }
    int x = 0;
    size_t used = ConvertNumber(open + 1, 10, &x);
    // A missing number fails without a log line, unlike missing punctuation.
    if (used == 0) return false;
    const char* after = open + 1 + used;
    const char* comma = std::strchr(after, ',');
    if (comma == nullptr) {
        DDErrorLog("SCRIPT_GetPoint: Failed to find ',' reading point.");
        return false;
    }
    int y = 0;
    used = ConvertNumber(comma + 1, 10, &y);
    if (used == 0) return false;
    after = comma + 1 + used;
    const char* close = std::strchr(after, ')');
    if (close == nullptr) {
        DDErrorLog("SCRIPT_GetPoint: Failed to find ')' reading point.");
        return false;
    }
    point->x = x;
    point->y = y;
    *cursor = close + 1;
    return true;
}

bool SCRIPT_ReadPoint(FILE* file, POINT* point) {
    if (point == nullptr) {
        DDErrorLog("SCRIPT_ReadPoint: Null point pointer");
        return false;
    }
    char line[SCRIPT_LINE_SIZE];
    if (!SCRIPT_ReadLine(file, line)) return false;
    const char* cursor = line;
    return SCRIPT_GetPoint(&cursor, point);
}

bool SCRIPT_ReadRect(FILE* file, RECT* rect) {
    if (rect == nullptr) {
        DDErrorLog("SCRIPT_ReadRect: Null rect pointer");
        return false;
    }
    char line[SCRIPT_LINE_SIZE];
    if (!SCRIPT_ReadLine(file, line)) return false;
    const char* cursor = line;
    POINT corner;
    if (!SCRIPT_GetPoint(&cursor, &corner)) return false;
    // The first corner is stored before the second is parsed, so a false return can leave left and
    // top already changed.
    rect->left = corner.x;
    rect->top = corner.y;
    // The separator is looked for before the second point, so a negative
    // coordinate there is not mistaken for it.
    const char* dash = std::strchr(cursor, '-');
    if (dash == nullptr) return false;
    cursor = dash + 1;
    if (!SCRIPT_GetPoint(&cursor, &corner)) return false;
    rect->right = corner.x;
    rect->bottom = corner.y;
    return true;
}

bool SCRIPT_IsBlankLine(const char* text) {
    if (text == nullptr) return true;
    for (; *text != '\0'; ++text) {
        // The cast matters because isspace is undefined for negative values, which a plain char
        // above 127 may become.
        if (!std::isspace(static_cast<unsigned char>(*text))) return false;
    }
    return true;
}

int SCRIPT_IdentifyToken(const char* token, const char* const* table, int count) {
    if (token == nullptr || table == nullptr) return count;
    for (int i = 0; i < count; ++i) {
        if (table[i] != nullptr && std::strcmp(token, table[i]) == 0) return i;
    }
    // Index 0 is a valid match here, so count, not 0, means not found.
    return count;
}

int SCRIPT_GetBlockMarker(char* line, const char* const* table, int count) {
    if (line == nullptr || table == nullptr) return 0;
    char* open = std::strchr(line, '[');
    if (open == nullptr) return 0;
    char* close = std::strchr(open + 1, ']');
    if (close == nullptr) return 0;
    // Since close points at a ']', close[1] is at worst the existing terminator. The comparison
    // below includes both brackets, so "[FONT] text" matches a "[FONT]" entry. The caller's line
    // stays cut even when no entry matches.
    close[1] = '\0';
    for (int i = 0; i < count; ++i) {
        if (table[i] != nullptr && std::strcmp(open, table[i]) == 0) return i;
    }
    return 0;
}
