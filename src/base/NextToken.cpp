#include "base/NextToken.h"

#include <cstring>

namespace tarquel {
namespace {
// Where the current scan goes on; nullptr once its last piece was returned.
char* scanPosition = nullptr;
} // namespace

char* NextToken(char* text, const char* delimiters, bool skipBlanks) {
    if (text) scanPosition = text;
    char* piece = scanPosition;
    if (!piece) return nullptr;
    size_t length = std::strcspn(piece, delimiters ? delimiters : "");
    if (piece[length] == '\0') {
        scanPosition = nullptr;
        return piece;
    }
    piece[length] = '\0';
    char* rest = piece + length + 1;
    if (skipBlanks)
        while (*rest == ' ') ++rest;
    scanPosition = rest;
    return piece;
}

} // namespace tarquel
