// The threaded reader of text files against a plain split of the same bytes:
// whatever the file, its size (up to several read-ahead slices) and a wrong
// size hint, the lines read must be exactly the lines the line-end rule
// gives, and a zero byte or an overlong line must be refused as no text.
//
// Input: byte 0 = how often the rest is repeated (so that files cross the
// 256 KB slices of the helper thread), byte 1 = flags (bit 0: CR-LF-only
// mode; bits 1-2: size hint right, none, too small, too large), the rest =
// the bytes.
#include "text/HugeStringCollection.h"
#include "text/LineStore.h"
#include "text/TextFileReader.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

using namespace tarquel;

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// Byte by byte, straight from the line-end rule; false for no text.
bool PlainSplit(const std::string& text, bool crlfOnly, std::vector<std::string>& lines) {
    std::string line;
    bool isText = true;
    auto end = [&] {
        if (line.size() > static_cast<size_t>(LineStore::MaxLineLength)) isText = false;
        lines.push_back(line);
        line.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\0') return false;
        if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            end();
            ++i;
        } else if (!crlfOnly && (ch == '\r' || ch == '\n')) {
            end();
        } else {
            line += ch;
        }
    }
    end();
    return isText;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t repeats = 1 + data[0] % 160;
    const bool crlfOnly = data[1] & 1;
    const int hintKind = (data[1] >> 1) & 3;
    const std::string piece(reinterpret_cast<const char*>(data) + 2, size - 2);
    std::string text;
    text.reserve(piece.size() * repeats);
    for (size_t i = 0; i < repeats; ++i) text += piece;

    char path[] = "/tmp/tq-fuzz-chunk-XXXXXX";
    const int fd = ::mkstemp(path);
    Check(fd >= 0);
    ::unlink(path);
    Check(::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()));
    Check(::lseek(fd, 0, SEEK_SET) == 0);
    const int64_t real = static_cast<int64_t>(text.size());
    const int64_t hint = hintKind == 0   ? real
                         : hintKind == 1 ? -1
                         : hintKind == 2 ? real / 3
                                         : real * 2 + 1000;

    HugeStringCollection lines(16, 16);
    int32_t longest = 0;
    const LoadStatus status = TextFileReader::Read(fd, hint, crlfOnly, lines, longest);
    ::close(fd);

    std::vector<std::string> expected;
    const bool isText = PlainSplit(text, crlfOnly, expected);
    if (!isText) {
        Check(status == LoadStatus::NotText);
        Check(lines.itemCount() == 0); // a refused load leaves nothing behind
        return 0;
    }
    Check(status == LoadStatus::Ok);
    Check(lines.itemCount() == static_cast<int32_t>(expected.size()));
    int32_t longestExpected = 0;
    for (int32_t i = 0; i < lines.itemCount(); ++i) {
        const std::string& want = expected[static_cast<size_t>(i)];
        Check(lines.StringAt(i) == want);
        if (want.empty()) Check(!lines.ItemAt(i)); // an empty line is no string
        longestExpected = std::max(longestExpected, static_cast<int32_t>(want.size()));
    }
    Check(longest == longestExpected);
    return 0;
}
