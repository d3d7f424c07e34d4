// The German test text of the UTF-8 benchmarks, in UTF-8 and in
// Windows-1252, so that a UTF-8 window and an ANSI window are timed on the
// same words. Every line starts "Zeile NNNNNNNN\täöü: " (byte columns: the
// tab at 14, "ä" at 15, two bytes in UTF-8 and one in Windows-1252), then a
// sentence with umlauts and a tag; every sixteenth line (n % 16 == 7, so the
// middle line of ten million is German) is Japanese, which Windows-1252
// cannot hold: there every such character is a "?", as a conversion gives.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace tarquel::bench {

// Byte column just after the "ä" of every line.
inline int AfterFirstUmlaut(bool utf8) {
    return utf8 ? 17 : 16;
}

inline std::string GermanLine(uint32_t n, bool utf8) {
    // UTF-8 forms; the Windows-1252 ones are made from them below.
    static constexpr std::string_view sentences[] = {
        "Gr\xC3\xB6\xC3\x9F"
        "ere \xC3\x84nderungen \xC3\xBC"
        "bernehmen wir f\xC3\xBCr <b>M\xC3\xBCller</b>",
        "Die S\xC3\xA4tze enthalten \xC3\xB6"
        "fter Umlaute und <i>Stra\xC3\x9F"
        "en</i>",
        "Fr\xC3\xBCh am Morgen l\xC3\xA4uft der B\xC3\xA4r <b>\xC3\xBC"
        "ber</b> die Br\xC3\xBC"
        "cke",
        "Zw\xC3\xB6lf Boxk\xC3\xA4mpfer jagen Viktor quer \xC3\xBC"
        "ber den <u>Sylter</u> Deich",
    };
    static constexpr std::string_view Japanese =
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9"
        "\xE3\x83\x88\xE3\x81\xA7\xE3\x81\x99\xE3\x80\x82<b>\xE6\x9D\xB1\xE4\xBA\xAC</b>";
    char head[32];
    std::snprintf(head, sizeof head, "Zeile %08u\t\xC3\xA4\xC3\xB6\xC3\xBC: ", n);
    std::string source = head;
    source += n % 16 == 7 ? Japanese : sentences[n % 4];
    source.append((n * 2654435761u) % 23, 'x');
    if (utf8) return source;
    // Two-byte forms (U+0080..U+07FF) are the Latin-1 letters above; the
    // three-byte ones are Japanese.
    std::string ansi;
    ansi.reserve(source.size());
    for (size_t i = 0; i < source.size();) {
        auto c = static_cast<unsigned char>(source[i]);
        if (c < 0x80) {
            ansi += source[i++];
        } else if (c < 0xE0) {
            ansi += static_cast<char>(((c & 0x1F) << 6) | (source[i + 1] & 0x3F));
            i += 2;
        } else {
            ansi += '?';
            i += 3;
        }
    }
    return ansi;
}

} // namespace tarquel::bench
