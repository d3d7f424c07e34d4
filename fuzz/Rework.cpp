// Runs the bytes as a document through reformatting and sorting and checks
// what must hold whatever the text: reformatting keeps every byte that is not
// a blank in its order and breaks no line beyond the limit but at a word that
// does not fit; sorting keeps the lines and orders them as CompareLines does.
#include "fakes/FakeEditingView.h"

#include "text/LineSort.h"
#include "text/Reformat.h"
#include "text/TextEditing.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace tarquel;

void Check(bool condition) {
    if (!condition) std::abort();
}

std::string Ink(const std::vector<std::string>& lines) {
    std::string ink;
    for (const std::string& line : lines)
        for (char c : line)
            if (c != ' ' && c != '\t') ink += c;
    return ink;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    int columns = data[0] % 40;
    bool join = data[1] & 1;
    LineOrder order;
    order.descending = data[1] & 2;
    order.matchCase = data[1] & 4;
    order.oem = data[1] & 8;
    order.keyColumn = (data[1] & 16) ? data[2] % 5 : 0;
    order.keyLength = (data[1] & 32) ? data[2] % 7 : -1;
    std::vector<std::string> text(1);
    for (size_t i = 3; i < size && text.size() < 200; ++i) {
        char c = static_cast<char>(data[i]);
        if (c == '\n')
            text.emplace_back();
        else if (c != '\0' && text.back().size() < 300)
            text.back() += c;
    }

    FakeEditingView view(text);
    TextEditing edit(view);
    WrapLimit limit;
    limit.columns = columns;
    ReformatOutcome outcome = Reformat(edit, view, 0, view.store->LineCount() - 1, limit, join);
    std::vector<std::string> wrapped = view.Text();
    Check(Ink(wrapped) == Ink(text));
    if (outcome == ReformatOutcome::Done && columns > 0) {
        for (const std::string& line : wrapped) {
            // A line beyond the limit holds one word (and the blanks after it).
            if (limit.FitsUpTo(line) >= static_cast<int>(line.size())) continue;
            size_t end = line.find_last_not_of(" \t");
            std::string word = line.substr(0, end == std::string::npos ? 0 : end + 1);
            size_t start = word.find_first_not_of(" \t");
            Check(start == std::string::npos ||
                  word.find_first_of(" \t", start) == std::string::npos ||
                  limit.FitsUpTo(word) >= static_cast<int>(word.size()));
        }
    }

    HugeStringCollection items(4, 4);
    for (const std::string& line : text) items.AddString(line);
    Check(SortItems(items, 0, items.itemCount() - 1, order));
    std::vector<std::string> sorted;
    for (int32_t i = 0; i < items.itemCount(); ++i)
        sorted.emplace_back(HugeStringCollection::StringOf(items.At(i)));
    for (size_t i = 1; i < sorted.size(); ++i)
        Check(CompareLines(sorted[i - 1], sorted[i], order) <= 0);
    std::sort(sorted.begin(), sorted.end());
    std::sort(text.begin(), text.end());
    Check(sorted == text);
    return 0;
}
