// A page surface for tests: every byte is 10 pixels wide, labels 10 pixels a
// character, and everything drawn is recorded by page. With utf8 set it reads
// UTF-8: a character takes 10 pixels a cell.
#pragma once

#include "base/Utf8.h"
#include "print/PageSurface.h"

#include <string>
#include <vector>

namespace tarquel {

struct DrawnText {
    int x = 0;
    int y = 0;
    std::string text;
    bool label = false;
};

class RecordingSurface final : public PageSurface {
public:
    RecordingSurface() {
        for (int& a : advances) a = 10;
    }
    void BeginPage() override {
        pages.emplace_back();
        open = true;
    }
    void EndPage() override {
        ++ended;
        open = false;
    }
    void DrawBytes(int x, int y, std::string_view bytes) override {
        pages.back().push_back({x, y, std::string(bytes), false});
    }
    const int* ByteAdvances() const override { return advances; }
    bool DecodesUtf8() const override { return utf8; }
    int CharAdvance(char32_t codePoint) const override { return 10 * CharCells(codePoint); }
    void DrawLabel(int x, int y, const std::string& utf8) override {
        pages.back().push_back({x, y, utf8, true});
    }
    int LabelWidth(const std::string& utf8) const override {
        return 10 * static_cast<int>(utf8.size());
    }

    // The texts of one page joined with "|" (labels in brackets).
    std::string PageText(size_t page) const {
        std::string out;
        for (const DrawnText& d : pages.at(page)) {
            if (!out.empty()) out += '|';
            out += d.label ? "[" + d.text + "]" : d.text;
        }
        return out;
    }

    int advances[256];
    bool utf8 = false;
    std::vector<std::vector<DrawnText>> pages;
    int ended = 0;
    bool open = false;
};

} // namespace tarquel
