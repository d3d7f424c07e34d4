#include "platform/QtClipboard.h"

#include "base/CodePage.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>

namespace tarquel {

namespace {

const QString TextPlain = QStringLiteral("text/plain");

// The UTF-8 of document bytes in one set, built in one allocation of the
// exact size.
QByteArray DecodedUtf8(const std::string& bytes, bool oem) {
    char32_t points[256];
    qsizetype size = 0;
    for (int b = 0; b < 256; ++b) {
        auto byte = static_cast<unsigned char>(b);
        points[b] = oem ? OemToUnicode(byte) : AnsiToUnicode(byte);
    }
    for (char c : bytes) {
        char32_t u = points[static_cast<unsigned char>(c)];
        size += u < 0x80 ? 1 : u < 0x800 ? 2 : 3; // both sets lie in the basic plane
    }
    QByteArray out(size, Qt::Uninitialized);
    char* at = out.data();
    for (char c : bytes) {
        char32_t u = points[static_cast<unsigned char>(c)];
        if (u < 0x80) {
            *at++ = static_cast<char>(u);
        } else if (u < 0x800) {
            *at++ = static_cast<char>(0xC0 | (u >> 6));
            *at++ = static_cast<char>(0x80 | (u & 0x3F));
        } else {
            *at++ = static_cast<char>(0xE0 | (u >> 12));
            *at++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            *at++ = static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

// The clipboard's data object for a copy: it owns the bytes and makes the
// other forms only when someone asks for them, so a large block is held
// once, not once per form.
class DocumentText final : public QMimeData {
public:
    DocumentText(std::string text, bool oemSet) : bytes(std::move(text)), oem(oemSet) {}

    const std::string& Bytes() const { return bytes; }

    QStringList formats() const override {
        return {QString(QtClipboard::BytesMimeType), TextPlain};
    }
    bool hasFormat(const QString& mimeType) const override {
        return mimeType == QtClipboard::BytesMimeType || mimeType == TextPlain;
    }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType) const override {
        if (mimeType == QtClipboard::BytesMimeType)
            return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
        // UTF-8 bytes; Qt decodes them when a string is asked for.
        if (mimeType == TextPlain) return DecodedUtf8(bytes, oem);
        return {};
    }

private:
    std::string bytes;
    bool oem;
};

} // namespace

bool QtClipboard::SetText(std::string bytes, bool oem) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    // The clipboard owns the data object from here on.
    clipboard->setMimeData(new DocumentText(std::move(bytes), oem));
    return true;
}

bool QtClipboard::HasText() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && (data->hasFormat(BytesMimeType) || data->hasText());
}

bool QtClipboard::GetText(std::string& text, bool& exact) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data) return false;
    if (auto* own = dynamic_cast<const DocumentText*>(data)) {
        text = own->Bytes();
        exact = true;
        return true;
    }
    if (data->hasFormat(BytesMimeType)) { // from another copy of the program
        QByteArray raw = data->data(BytesMimeType);
        text.assign(raw.constData(), static_cast<size_t>(raw.size()));
        exact = true;
        return true;
    }
    if (!data->hasText()) return false;
    QByteArray utf8 = data->text().toUtf8();
    text.assign(utf8.constData(), static_cast<size_t>(utf8.size()));
    exact = false;
    return true;
}

} // namespace tarquel
